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

namespace uxbridge::platform {

void ignore_interrupts_and_broken_pipes() {
  // Ctrl-C is ignored (the engine, heading a group of its own, never sees
  // the bridge's); a broken pipe only makes the write fail, as wanted.
  SetConsoleCtrlHandler(nullptr, TRUE);
}

long read_some(int fd, char* buffer, unsigned long capacity, int& error) {
  HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE) {
    error = ERROR_INVALID_HANDLE;
    return -1;
  }
  for (;;) {
    DWORD count = 0;
    if (ReadFile(handle, buffer, capacity, &count, nullptr)) {
      // A writer's empty write wakes a pipe's reader with nothing; only a
      // file or a console says "end" that way.
      if (count == 0 && GetFileType(handle) == FILE_TYPE_PIPE) continue;
      return static_cast<long>(count);
    }
    DWORD code = GetLastError();
    if (code == ERROR_BROKEN_PIPE || code == ERROR_NO_DATA) return 0;
    error = static_cast<int>(code);
    return -1;
  }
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

int create_file(const std::string& path) {
  return _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_NOINHERIT | _O_TEXT,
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
