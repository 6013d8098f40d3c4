// The end of the engine process on Windows, through the process handle kept
// since its start (so that a reused process id never names it) and its job;
// and the console's requests to end the bridge.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include "platform/platform.h"

namespace uxbridge::platform {
namespace {

HANDLE handle_of(intptr_t value) {
  return value == -1 ? nullptr : reinterpret_cast<HANDLE>(value);
}

void (*end_handler)() = nullptr; // set once, before the console can call

BOOL WINAPI on_console_event(DWORD event) {
  if (event == CTRL_C_EVENT) return TRUE; // ignored, as on POSIX
  end_handler();
  // The main thread ends the process; returning would let the system end it
  // at once for the console's close, log-off or shut-down.
  Sleep(INFINITE);
  return TRUE;
}

} // namespace

void on_end_request(void (*handler)()) {
  end_handler = handler;
  SetConsoleCtrlHandler(on_console_event, TRUE);
}

bool wait_for_child(const Child& child, std::chrono::milliseconds timeout) {
  HANDLE process = handle_of(child.process);
  if (process == nullptr) return true;
  return WaitForSingleObject(process, static_cast<DWORD>(timeout.count())) != WAIT_TIMEOUT;
}

bool ask_child_to_end(const Child&) {
  return false; // a process without a console takes no polite request
}

void kill_child(const Child& child) {
  if (HANDLE job = handle_of(child.guard))
    TerminateJobObject(job, 1);
  else if (HANDLE process = handle_of(child.process))
    TerminateProcess(process, 1);
}

int release_child(Child& child) {
  int status = -1;
  DWORD code = 0;
  HANDLE process = handle_of(child.process);
  if (process != nullptr && GetExitCodeProcess(process, &code) && code != STILL_ACTIVE)
    status = static_cast<int>(code);
  if (process != nullptr) CloseHandle(process);
  if (HANDLE job = handle_of(child.guard)) CloseHandle(job);
  child.process = child.guard = -1;
  return status;
}

} // namespace uxbridge::platform
