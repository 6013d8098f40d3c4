// An anonymous pipe as two C runtime descriptors, for the tests of the code
// that reads and writes them: POSIX pipe(), or on Windows the runtime's pipe
// over a Win32 pipe, in binary mode. Also a temporary file opened twice, for
// writing and for reading.
#pragma once

#include <cerrno>
#include <filesystem>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <csignal>
#include <fcntl.h>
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

// A new file in the temporary folder: fds[1] writes it, fds[0] reads it from
// the start. The file is removed when this goes (the descriptors are the
// caller's to close).
class TempFile {
public:
  TempFile() = default;
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() {
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }

  bool open(int fds[2]) {
    static int count = 0;
#ifdef _WIN32
    path_ = (std::filesystem::temp_directory_path() /
             ("uxbridge-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++count)))
                .string();
    fds[1] = _open(path_.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
    fds[0] = fds[1] < 0 ? -1 : _open(path_.c_str(), _O_RDONLY | _O_BINARY);
#else
    path_ = (std::filesystem::temp_directory_path() /
             ("uxbridge-" + std::to_string(::getpid()) + "-" + std::to_string(++count)))
                .string();
    fds[1] = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    fds[0] = fds[1] < 0 ? -1 : ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
#endif
    return fds[0] >= 0;
  }

private:
  std::string path_;
};

} // namespace uxbridge
