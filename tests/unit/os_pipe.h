// An anonymous pipe as two C runtime descriptors, for the tests of the code
// that reads and writes them: POSIX pipe(), or on Windows the runtime's pipe
// over a Win32 pipe, in binary mode.
#pragma once

#include <cerrno>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <csignal>
#include <unistd.h>
#endif

namespace uxbridge {

#ifdef _WIN32
inline int make_pipe(int fds[2]) {
  return _pipe(fds, 65536, _O_BINARY);
}
// A write to a pipe whose reader has gone fails with ERROR_NO_DATA.
constexpr int kNoReaderError = 232;
inline void ignore_broken_pipe_signal() {}
#else
inline int make_pipe(int fds[2]) {
  return ::pipe(fds);
}
constexpr int kNoReaderError = EPIPE;
inline void ignore_broken_pipe_signal() {
  std::signal(SIGPIPE, SIG_IGN);
}
#endif

} // namespace uxbridge
