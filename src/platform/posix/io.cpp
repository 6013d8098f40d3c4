#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <pthread.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "platform/platform.h"

namespace uxbridge::platform {

void ignore_interrupts_and_broken_pipes() {
  std::signal(SIGINT, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
}

void on_end_request(void (*handler)()) {
  // Blocked here, the signals stay blocked in every thread started later and
  // are taken by the waiting thread alone; the engine gets an empty mask.
  static sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  std::thread([handler] {
    for (;;) {
      int signal = 0;
      if (sigwait(&signals, &signal) == 0) handler();
    }
  }).detach();
}

bool reads_input_during_engine_start() {
  return true;
}

long read_some(int fd, char* buffer, unsigned long capacity, int& error) {
  for (;;) {
    ssize_t n = ::read(fd, buffer, capacity);
    if (n >= 0) return static_cast<long>(n);
    if (errno == EINTR) continue;
    error = errno;
    return -1;
  }
}

bool write_all(int fd, std::string_view bytes, int& error) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// A pipe opened anew through /proc is a description of its own: its
// non-blocking mode touches neither the GUI's end nor that of a second engine
// that shares our standard output.
int nonblocking_pipe_writer(int fd) {
  struct stat info {};
  if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISFIFO(info.st_mode)) return -1;
  std::string path = "/proc/self/fd/" + std::to_string(fd);
  return ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
}

long write_nonblocking(int fd, std::string_view bytes, int& error) {
  for (;;) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n >= 0) return static_cast<long>(n);
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
    error = errno;
    return -1;
  }
}

int end_of_stream_error() {
  return EPIPE;
}

std::vector<std::string> arguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

std::filesystem::path file_path(const std::string& name) {
  return name; // the system takes the bytes as they are
}

int create_file(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

void close_fd(int fd) {
  if (fd >= 0) ::close(fd);
}

int standard_input() {
  return STDIN_FILENO;
}
int standard_output() {
  return STDOUT_FILENO;
}

std::string thread_handle_text(unsigned long long handle) {
  char text[32];
  std::snprintf(text, sizeof text, "%p", reinterpret_cast<void*>(static_cast<uintptr_t>(handle)));
  return text;
}

void end_process(int status) {
  std::fflush(nullptr);
  ::_exit(status);
}

} // namespace uxbridge::platform
