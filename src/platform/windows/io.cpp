// Descriptors on Windows are the C runtime's: reads go to the handle beneath
// so that a pipe's end and Win32 error codes show as they are; writes go
// through _write so that a descriptor opened as text (standard output, the
// log) turns each line feed into a carriage return and a line feed, like the
// text streams WinBoard users know, while the engine's pipes stay binary.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#if __has_include(<pthread.h>)
#include <pthread.h>
#endif

#include "platform/platform.h"
#include "platform/windows/unicode.h"

namespace uxbridge::platform {

namespace {

BOOL WINAPI ignore_ctrl_c(DWORD event) {
  return event == CTRL_C_EVENT ? TRUE : FALSE;
}

} // namespace

void ignore_interrupts_and_broken_pipes() {
  // Ctrl-C is ignored (the engine, heading a group of its own, never sees
  // the bridge's); a broken pipe only makes the write fail, as wanted. A
  // handler, not SetConsoleCtrlHandler(nullptr, TRUE): under Wine that turns
  // away Ctrl-Break and the console's close as well.
  SetConsoleCtrlHandler(ignore_ctrl_c, TRUE);
}

bool reads_input_during_engine_start() {
  return false;
}

long read_some(int fd, char* buffer, unsigned long capacity, int& error) {
  HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE) {
    error = ERROR_INVALID_HANDLE;
    return -1;
  }
  // A successful read of nothing is the end as well: a Unix pipe under Wine
  // (a Linux GUI running the bridge) ends that way, for ever after.
  DWORD count = 0;
  if (ReadFile(handle, buffer, capacity, &count, nullptr)) return static_cast<long>(count);
  DWORD code = GetLastError();
  if (code == ERROR_BROKEN_PIPE || code == ERROR_NO_DATA) return 0;
  error = static_cast<int>(code);
  return -1;
}

bool write_all(int fd, std::string_view bytes, int& error) {
  while (!bytes.empty()) {
    unsigned part = bytes.size() > INT_MAX ? INT_MAX : static_cast<unsigned>(bytes.size());
    _doserrno = 0;
    int n = _write(fd, bytes.data(), part);
    if (n <= 0) {
      error = _doserrno != 0 ? static_cast<int>(_doserrno) : ERROR_WRITE_FAULT;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Anonymous pipes here have no write that never blocks: every line goes
// through the channel's writer thread.
int nonblocking_pipe_writer(int) {
  return -1;
}

long write_nonblocking(int, std::string_view, int&) {
  return 0;
}

int end_of_stream_error() {
  return ERROR_BROKEN_PIPE;
}

// The C runtime's own parse of the command line, as for argv, in UTF-16.
extern "C" int __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** environment, int expand,
                              int* new_mode);

std::vector<std::string> arguments(int argc, char** argv) {
  int count = 0;
  wchar_t** words = nullptr;
  wchar_t** environment = nullptr;
  int new_mode = 0;
  if (__wgetmainargs(&count, &words, &environment, 0, &new_mode) < 0 || count != argc)
    return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> result;
  for (int i = 0; i < count; ++i)
    result.push_back(utf8(words[i]));
  return result;
}

std::filesystem::path file_path(const std::string& name) {
  return wide(name);
}

int create_file(const std::string& path) {
  return _wopen(wide(path).c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_NOINHERIT | _O_TEXT,
                _S_IREAD | _S_IWRITE);
}

void close_fd(int fd) {
  if (fd >= 0) _close(fd);
}

int standard_input() {
  return _fileno(stdin);
}
int standard_output() {
  return _fileno(stdout);
}

// Shown the way the system's "%p" shows a handle: all hex digits of a pointer,
// upper case. With POSIX threads over Win32 the thread's own handle is shown.
std::string thread_handle_text(unsigned long long handle) {
  unsigned long long shown = handle;
#if defined(__WINPTHREADS_VERSION)
  if (void* native = pthread_gethandle(static_cast<pthread_t>(handle)))
    shown = reinterpret_cast<uintptr_t>(native);
#endif
  char text[32];
  std::snprintf(text, sizeof text, "%0*llX", static_cast<int>(2 * sizeof(void*)), shown);
  return text;
}

void end_process(int status) {
  std::fflush(nullptr);
  // Like _exit: no destructor, no exit handler, no library clean-up may run
  // while the other threads still hold what they hold.
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(status));
  ExitProcess(static_cast<UINT>(status));
}

} // namespace uxbridge::platform
