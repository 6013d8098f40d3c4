#include "fd_io.hpp"

#include <cerrno>
#include <csignal>
#include <fcntl.h>

#ifdef _WIN32
#include <chrono>
#include <cstdlib>
#include <io.h>
#include <sys/stat.h>
#include <thread>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace fake_engine {

#ifdef _WIN32

// The C runtime's own parse of the command line, as for argv, in UTF-16.
extern "C" int __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** environment, int expand,
                              int* new_mode);

std::vector<std::string> utf8_arguments(int argc, char** argv) {
  int count = 0;
  wchar_t** words = nullptr;
  wchar_t** environment = nullptr;
  int new_mode = 0;
  if (__wgetmainargs(&count, &words, &environment, 0, &new_mode) < 0 || count != argc)
    return {argv, argv + argc};
  std::vector<std::string> result;
  for (int i = 0; i < count; ++i) {
    int size = WideCharToMultiByte(CP_UTF8, 0, words[i], -1, nullptr, 0, nullptr, nullptr);
    std::string word(size > 0 ? static_cast<size_t>(size) : 1, '\0');
    WideCharToMultiByte(CP_UTF8, 0, words[i], -1, word.data(), size, nullptr, nullptr);
    word.pop_back(); // the terminating zero
    result.push_back(std::move(word));
  }
  return result;
}

void prepare_standard_streams() {
  // The C runtime opens them as text, which would turn "\n" into "\r\n" and
  // read "\r\n" as "\n": the bridge's bytes must be recorded as they come.
  for (int fd : {kStdin, kStdout, kStderr})
    _setmode(fd, _O_BINARY);
}

void limit_lifetime(unsigned seconds) {
  std::thread([seconds] {
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    std::_Exit(0);
  }).detach();
}

bool write_all(int fd, std::string_view data) {
  while (!data.empty()) {
    unsigned part = data.size() > (1u << 30) ? 1u << 30 : static_cast<unsigned>(data.size());
    int n = _write(fd, data.data(), part);
    if (n <= 0) return false;
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

long read_some(int fd, char* buffer, size_t size) {
  unsigned part = size > (1u << 30) ? 1u << 30 : static_cast<unsigned>(size);
  return _read(fd, buffer, part);
}

int open_for_append(const std::string& path) {
  return _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_APPEND | _O_BINARY | _O_NOINHERIT,
               _S_IREAD | _S_IWRITE);
}

void close_fd(int fd) {
  _close(fd);
}

void close_output() {
  int null_fd = _open("NUL", _O_WRONLY | _O_BINARY | _O_NOINHERIT);
  if (null_fd < 0) {
    _close(kStdout);
    _close(kStderr);
    return;
  }
  _dup2(null_fd, kStdout);
  _dup2(null_fd, kStderr);
  _close(null_fd);
}

#else

std::vector<std::string> utf8_arguments(int argc, char** argv) {
  return {argv, argv + argc};
}

extern "C" void end_of_lifetime(int) {
  _exit(0);
}

void prepare_standard_streams() {
  std::signal(SIGPIPE, SIG_IGN);
}

void limit_lifetime(unsigned seconds) {
  std::signal(SIGALRM, end_of_lifetime);
  alarm(seconds);
}

bool write_all(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

long read_some(int fd, char* buffer, size_t size) {
  for (;;) {
    ssize_t n = ::read(fd, buffer, size);
    if (n >= 0 || errno != EINTR) return static_cast<long>(n);
  }
}

int open_for_append(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

void close_fd(int fd) {
  ::close(fd);
}

void close_output() {
  int null_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null_fd < 0) {
    ::close(kStdout);
    ::close(kStderr);
    return;
  }
  ::dup2(null_fd, kStdout);
  ::dup2(null_fd, kStderr);
  ::close(null_fd);
}

#endif

void ErrorLog::add(std::string_view line) {
  std::lock_guard lock(mutex_);
  int fd = open_for_append(path_);
  if (fd < 0) return;
  std::string text(line);
  text += '\n';
  write_all(fd, text);
  close_fd(fd);
}

} // namespace fake_engine
