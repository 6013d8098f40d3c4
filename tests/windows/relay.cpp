// relay [--pid-file FILE] PROGRAM [ARGUMENTS...]
//   Runs PROGRAM as WinBoard runs an engine: its standard input and output are
//   Win32 pipes (its standard error is the relay's). The relay copies its own
//   standard input into the program and the program's output to its own
//   standard output, closes each when its source ends, and exits with the
//   program's exit code. FILE receives the program's process id.
// relay --running PID
//   Exit code 0 while process PID runs, 1 once it has ended.
// relay --event PID EVENT
//   Raises console control event EVENT (0 Ctrl-C, 1 Ctrl-Break, 2 close) in
//   process PID, as a console does, and waits until its handlers have run.
// relay --kill PID STATUS
//   Ends process PID at once with exit code STATUS, as WinBoard ends an engine
//   that does not obey "quit" in time (TerminateProcess).
//
// The Linux process tests start the Windows programs under Wine through this
// relay: a Linux pipe handed to a Windows program directly behaves as no
// Windows pipe does (its end reads as an endless run of empty reads).
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

// The command line after its first `skip` words, as the C runtime splits the
// program name: quotes group, nothing else is special.
const wchar_t* after_words(const wchar_t* line, int skip) {
  for (int word = 0; word < skip; ++word) {
    bool quoted = false;
    for (; *line != L'\0' && (quoted || (*line != L' ' && *line != L'\t')); ++line)
      if (*line == L'"') quoted = !quoted;
    while (*line == L' ' || *line == L'\t')
      ++line;
  }
  return line;
}

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "relay: %s failed: error %lu\n", what, GetLastError());
  ExitProcess(125);
}

struct Copy {
  HANDLE from;
  HANDLE to;
};

// Copies until the source ends (a Linux pipe's end is an empty read), then
// closes the destination so that its reader sees the end. When the
// destination's reader has gone, the source is closed as well, so that its
// writer sees its reader gone too.
DWORD WINAPI copy(void* argument) {
  Copy* c = static_cast<Copy*>(argument);
  char buffer[65536];
  DWORD count = 0;
  while (ReadFile(c->from, buffer, sizeof buffer, &count, nullptr) && count > 0) {
    DWORD written = 0;
    for (DWORD done = 0; done < count; done += written) {
      if (!WriteFile(c->to, buffer + done, count - done, &written, nullptr)) {
        CloseHandle(c->from);
        goto end;
      }
    }
  }
end:
  CloseHandle(c->to);
  return 0;
}

int kill(DWORD pid, UINT status) {
  HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid);
  if (process == nullptr) fail("OpenProcess");
  if (!TerminateProcess(process, status)) fail("TerminateProcess");
  WaitForSingleObject(process, 10000);
  CloseHandle(process);
  return 0;
}

int running(DWORD pid) {
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
  if (process == nullptr) return 1;
  bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
  CloseHandle(process);
  return ended ? 1 : 0;
}

// What a console does for a control event: a new thread in the process runs
// the system's control routine, which calls the process's handlers in turn.
int raise_event(DWORD pid, DWORD event) {
  HANDLE process = OpenProcess(PROCESS_ALL_ACCESS, FALSE, pid);
  if (process == nullptr) fail("OpenProcess");
  auto routine = reinterpret_cast<LPTHREAD_START_ROUTINE>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernelbase.dll"), "CtrlRoutine")));
  if (routine == nullptr) fail("GetProcAddress(CtrlRoutine)");
  HANDLE thread =
      CreateRemoteThread(process, nullptr, 0, routine,
                         reinterpret_cast<void*>(static_cast<ULONG_PTR>(event)), 0, nullptr);
  if (thread == nullptr) fail("CreateRemoteThread");
  WaitForSingleObject(thread, 10000);
  return 0;
}

HANDLE inheritable(HANDLE handle) {
  HANDLE copy = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy, 0, TRUE,
                       DUPLICATE_SAME_ACCESS))
    fail("DuplicateHandle");
  return copy;
}

int relay(const wchar_t* command_line, const wchar_t* pid_file) {
  HANDLE own_in = GetStdHandle(STD_INPUT_HANDLE);
  HANDLE own_out = GetStdHandle(STD_OUTPUT_HANDLE);
  // The program gets only the pipes and standard error, none of the relay's
  // other handles, so that its ends are the only ones.
  SetHandleInformation(own_in, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(own_out, HANDLE_FLAG_INHERIT, 0);
  SECURITY_ATTRIBUTES security{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE child_in = nullptr, to_child = nullptr, from_child = nullptr, child_out = nullptr;
  if (!CreatePipe(&child_in, &to_child, &security, 0) ||
      !CreatePipe(&from_child, &child_out, &security, 0))
    fail("CreatePipe");
  SetHandleInformation(to_child, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(from_child, HANDLE_FLAG_INHERIT, 0);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = child_in;
  startup.hStdOutput = child_out;
  startup.hStdError = inheritable(GetStdHandle(STD_ERROR_HANDLE));
  std::wstring line = command_line;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &process))
    fail("CreateProcessW");
  CloseHandle(child_in);
  CloseHandle(child_out);
  CloseHandle(startup.hStdError);
  if (pid_file != nullptr) {
    FILE* file = _wfopen(pid_file, L"w");
    if (file == nullptr) fail("writing the process id");
    std::fprintf(file, "%lu\n", process.dwProcessId);
    std::fclose(file);
  }

  Copy input{own_in, to_child};
  Copy output{from_child, own_out};
  HANDLE input_thread = CreateThread(nullptr, 0, copy, &input, 0, nullptr);
  if (input_thread == nullptr) fail("CreateThread");
  copy(&output);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  ExitProcess(status);
}

// A Ctrl-C that Wine makes of a SIGINT aimed at the tests' process group is
// for the program; the relay stays. (A handler, not the ignore flag, which
// the program would inherit.)
BOOL WINAPI stay(DWORD) {
  return TRUE;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
  SetConsoleCtrlHandler(stay, TRUE);
  if (argc == 3 && std::wcscmp(argv[1], L"--running") == 0)
    return running(std::wcstoul(argv[2], nullptr, 10));
  if (argc == 4 && std::wcscmp(argv[1], L"--event") == 0)
    return raise_event(std::wcstoul(argv[2], nullptr, 10), std::wcstoul(argv[3], nullptr, 10));
  if (argc == 4 && std::wcscmp(argv[1], L"--kill") == 0)
    return kill(std::wcstoul(argv[2], nullptr, 10), std::wcstoul(argv[3], nullptr, 10));
  if (argc >= 4 && std::wcscmp(argv[1], L"--pid-file") == 0)
    return relay(after_words(GetCommandLineW(), 3), argv[2]);
  if (argc >= 2) return relay(after_words(GetCommandLineW(), 1), nullptr);
  std::fprintf(stderr, "usage: relay [--pid-file FILE] PROGRAM [ARGUMENTS...]\n"
                       "       relay --running PID | --event PID EVENT | --kill PID STATUS\n");
  return 2;
}
