/*
 * Runs a child with its standard streams connected to the test and gives timed access to them. The
 * constructor takes the pid and the three descriptors from spawn_process. send and send_line write
 * to stdin until a deadline. read_line and the other readers pull stdout through stdout_buffer_,
 * which keeps bytes read but not yet handed out, so a line split across reads comes back whole.
 * stderr is treated as a file: its size comes from fstat and its bytes from pread at offset 0.
 * wait_exit reaps the child and caches its status in exit_status_; the destructor checks that
 * cache and reaps only a child not yet reaped.
 */
#include "child_process.hpp"

#include <cerrno>
#include <climits>
#include <csignal>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

#include "spawn.hpp"

namespace uxtest {
namespace {

using Clock = std::chrono::steady_clock;

// Rounding up makes a remainder of 0.3 ms wait 1 ms rather than 0. A passed deadline gives 0, so
// poll only checks, and the value is clamped to INT_MAX because poll takes an int.
int ms_until(Clock::time_point deadline) {
  auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left <= 0 ? 0 : left > INT_MAX ? INT_MAX : static_cast<int>(left);
}

// True when fd is ready (or in error, for the next read/write to report);
// false when the deadline passed first.
bool wait_ready(int fd, short events, Clock::time_point deadline) {
  // After EINTR the loop polls again, and the remaining time is recomputed from the same deadline.
  for (;;) {
    pollfd p{fd, events, 0};
    int ready = ::poll(&p, 1, ms_until(deadline));
    if (ready > 0) return true;
    if (ready == 0) return false;
    // Any other poll error counts as ready, so the caller's read or write runs and reports the
    // error itself.
    if (errno != EINTR) return true;
  }
}

// Follows the shell's convention for a signal: a child killed by SIGKILL (9) reports 128 + 9 =
// 137. A status that is neither an exit nor a signal gives -1.
int status_code(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

// Without this, a write to the stdin of a child that has died would raise SIGPIPE and end the test
// process; ignored, the write fails with EPIPE instead. The static makes this happen once per
// process.
void ignore_sigpipe() {
  static const bool done = [] {
    std::signal(SIGPIPE, SIG_IGN);
    return true;
  }();
  (void)done;
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::string& working_dir,
                           const std::vector<std::string>& environment) {
  ignore_sigpipe();
  SpawnedProcess p = spawn_process(argv, working_dir, environment);
  pid_ = p.pid;
  stdin_fd_ = p.stdin_fd;
  stdout_fd_ = p.stdout_fd;
  stderr_fd_ = p.stderr_fd;
}

// stdin is closed first. The negative pid sends SIGKILL to the process group whose id is pid_. The
// blocking waitpid runs only when wait_exit has not already reaped the child, and it is retried
// after EINTR. stdout and stderr are closed only after that.
ChildProcess::~ChildProcess() {
  close_fd(stdin_fd_);
  ::kill(-pid_, SIGKILL); // also takes any grandchildren left in the group
  if (!exit_status_) {
    while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  close_fd(stdout_fd_);
  close_fd(stderr_fd_);
}

// Setting fd to -1 makes a second close harmless, and the fd >= 0 checks elsewhere then see the
// stream as closed.
void ChildProcess::close_fd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// A write may take only part of the bytes, so the loop drops what was written and writes the rest.
// EAGAIN waits until the pipe can take more, against one deadline for the whole text. The result
// is true only when every byte went out; a stdin already closed gives false at once for non-empty
// text.
bool ChildProcess::send(std::string_view bytes, std::chrono::milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  while (!bytes.empty() && stdin_fd_ >= 0) {
    ssize_t n = ::write(stdin_fd_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
    } else if (n < 0 && errno == EAGAIN) {
      if (!wait_ready(stdin_fd_, POLLOUT, deadline)) return false;
    } else if (n == 0 || errno != EINTR) {
      return false; // EPIPE: the child has closed its stdin or died
    }
  }
  return bytes.empty();
}

bool ChildProcess::send_line(std::string_view line, std::chrono::milliseconds timeout) {
  std::string text(line);
  // The newline is appended to one string so that the whole line goes through a single send call
  // and shares one deadline.
  text += '\n';
  return send(text, timeout);
}

void ChildProcess::close_stdin() {
  close_fd(stdin_fd_);
}

void ChildProcess::close_stdout() {
  close_fd(stdout_fd_);
}

// Each call does at most one read of up to 4096 bytes and returns true when bytes were appended.
// EAGAIN returns true while time is left, so callers that loop keep trying until the deadline. End
// of output closes the descriptor, so every later call returns false at once.
bool ChildProcess::fill_stdout(Clock::time_point deadline) {
  if (stdout_fd_ < 0 || !wait_ready(stdout_fd_, POLLIN, deadline)) return false;
  char buffer[4096];
  for (;;) {
    ssize_t n = ::read(stdout_fd_, buffer, sizeof buffer);
    if (n > 0) {
      stdout_buffer_.append(buffer, static_cast<size_t>(n));
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) return Clock::now() < deadline;
    close_fd(stdout_fd_); // end of output (or a broken pipe, which reads the same)
    return false;
  }
}

// The newline is stripped from the line returned. Text after the last newline stays in
// stdout_buffer_ when output ends; read_available_stdout and drain_stdout return it.
std::optional<std::string> ChildProcess::read_line(std::chrono::milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  for (;;) {
    size_t newline = stdout_buffer_.find('\n');
    if (newline != std::string::npos) {
      std::string line = stdout_buffer_.substr(0, newline);
      stdout_buffer_.erase(0, newline + 1);
      return line;
    }
    if (!fill_stdout(deadline)) return std::nullopt;
  }
}

// All lines share one deadline, so a stream of lines that do not match cannot stretch the wait.
// Those lines go to `skipped` when it is given and are discarded otherwise.
std::optional<std::string>
ChildProcess::read_line_matching(const std::function<bool(const std::string&)>& match,
                                 std::chrono::milliseconds timeout,
                                 std::vector<std::string>* skipped) {
  auto deadline = Clock::now() + timeout;
  while (auto line = read_line(std::chrono::milliseconds(ms_until(deadline)))) {
    if (match(*line)) return line;
    if (skipped != nullptr) skipped->push_back(std::move(*line));
  }
  return std::nullopt;
}

std::string ChildProcess::read_available_stdout(std::chrono::milliseconds timeout) {
  // The timeout is spent only when nothing is buffered yet; buffered text is returned without
  // waiting.
  if (stdout_buffer_.empty()) fill_stdout(Clock::now() + timeout);
  // Take what is readable right now; the bound keeps a chatty child from holding us.
  for (int reads = 0; reads < 256 && fill_stdout(Clock::now()); ++reads) {
  }
  return std::exchange(stdout_buffer_, {});
}

// Reads until output ends or the deadline passes, then returns everything buffered, including a
// last line that has no newline.
std::string ChildProcess::drain_stdout(std::chrono::milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  while (fill_stdout(deadline)) {
  }
  return std::exchange(stdout_buffer_, {});
}

std::string ChildProcess::stderr_text() const {
  // The method can be const because pread reads at an explicit offset and leaves the descriptor's
  // own offset alone. A failed fstat gives "".
  struct stat info {};
  if (::fstat(stderr_fd_, &info) != 0) return {};
  std::string text(static_cast<size_t>(info.st_size), '\0');
  size_t got = 0;
  while (got < text.size()) {
    // Reads from offset 0 up to the size fstat reported. A short read or an error stops the loop,
    // and the text is cut to the bytes actually read.
    ssize_t n = ::pread(stderr_fd_, text.data() + got, text.size() - got, static_cast<off_t>(got));
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  text.resize(got);
  return text;
}

// Rereads the whole stderr text every 5 ms until `needle` appears anywhere in it; the text is
// checked once more before the deadline test, so a zero timeout still makes one check.
bool ChildProcess::wait_for_stderr(std::string_view needle,
                                   std::chrono::milliseconds timeout) const {
  auto deadline = Clock::now() + timeout;
  for (;;) {
    if (stderr_text().find(needle) != std::string::npos) return true;
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Polls with WNOHANG every 2 ms. Once the status is cached, later calls return it without calling
// waitpid again. A timeout, or a waitpid error other than EINTR, gives nullopt.
std::optional<int> ChildProcess::wait_exit(std::chrono::milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  while (!exit_status_) {
    int status = 0;
    pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_)
      exit_status_ = status_code(status);
    else if ((done < 0 && errno != EINTR) || Clock::now() >= deadline)
      return std::nullopt;
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return exit_status_;
}

bool ChildProcess::signal_group(int sig) {
  // A negative pid addresses the whole process group whose id is pid_, not just the child.
  return ::kill(-pid_, sig) == 0;
}

} // namespace uxtest
