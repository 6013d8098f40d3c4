/*
 * Runs a program as a child process with its standard input and output on pipes, and reads what
 * the system counts for processes from /proc. The constructor spawns the child and keeps the
 * parent's ends of both pipes. read_line collects output in buffer_ and hands out whole lines,
 * waiting at most 10 seconds for each read. wait reaps the child and clears pid_, so the
 * destructor kills only a child that is still running. BusyLoops forks processes that spin until
 * it is destroyed.
 */
#include "child.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bench {
namespace {

constexpr int kDeadlineMs = 10000;

[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error(what + (errno ? std::string(": ") + std::strerror(errno) : ""));
}

} // namespace

Child::Child(const std::vector<std::string>& argv) {
  int input[2], output[2];
  // O_CLOEXEC keeps stray pipe ends out of the child, which gets only the dup2 copies on its
  // standard input and output, since dup2 clears close-on-exec on the copy.
  if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0) fail("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  std::vector<char*> args;
  for (const std::string& arg : argv)
    args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  // posix_spawn, not posix_spawnp, so args[0] must be a path and is not looked up in PATH.
  int rc = posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(input[0]);
  ::close(output[1]);
  to_child_ = input[1];
  from_child_ = output[0];
  // posix_spawn returns its error code instead of setting errno; it is copied into errno so that
  // fail appends its text.
  if (rc != 0) {
    errno = rc;
    fail("cannot start " + argv[0]);
  }
}

// After wait, pid_ is -1 and the reaped child is left alone; otherwise it is killed and reaped, so
// no zombie remains.
Child::~Child() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  if (to_child_ >= 0) ::close(to_child_);
  if (from_child_ >= 0) ::close(from_child_);
}

// Retries after EINTR and resumes after a partial write until every byte is written.
void Child::write(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(to_child_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail("write to the child");
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

// Lines are views into buffer_, which is compacted only when no whole line is left. For example,
// with "a\nb" the call returns "a" and sets start_ to 2; the next call erases those 2 bytes, keeps
// "b" and polls for more.
std::string_view Child::read_line() {
  for (;;) {
    size_t end = buffer_.find('\n', start_);
    if (end != std::string::npos) {
      std::string_view line(buffer_.data() + start_, end - start_);
      start_ = end + 1;
      return line;
    }
    buffer_.erase(0, start_);
    start_ = 0;
    pollfd ready{from_child_, POLLIN, 0};
    if (::poll(&ready, 1, kDeadlineMs) <= 0) {
      // Clearing errno keeps a stale system error out of the message, because fail appends
      // strerror only when errno is nonzero.
      errno = 0;
      fail("no line from the child within 10 s (so far: " + buffer_ + ")");
    }
    char block[65536];
    ssize_t n = ::read(from_child_, block, sizeof block);
    // A read of 0 means the child closed its output.
    if (n <= 0) {
      errno = 0;
      fail("the child's output ended (so far: " + buffer_ + ")");
    }
    buffer_.append(block, static_cast<size_t>(n));
  }
}

std::string_view Child::read_until(std::string_view prefix) {
  for (;;) {
    std::string_view line = read_line();
    if (line.starts_with(prefix)) return line;
  }
}

int Child::wait() {
  int status = -1;
  ::alarm(kDeadlineMs / 1000); // a child that does not end ends the benchmark
  pid_t done = ::waitpid(pid_, &status, 0);
  ::alarm(0);
  if (done != pid_) fail("waitpid");
  // Clearing pid_ tells the destructor that there is no child left to kill.
  pid_ = -1;
  return status;
}

// Returns 0 when the status file or its VmHWM line is missing.
long Child::peak_rss_kib() const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  std::string key;
  while (status >> key)
    if (key == "VmHWM:") {
      long kib = 0;
      status >> kib;
      return kib;
    }
  return 0;
}

// Sums over every thread directory of the process; if the task directory cannot be opened, the
// result is all zeros.
ThreadUse thread_use(pid_t pid) {
  ThreadUse use;
  std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* dir = ::opendir(tasks.c_str());
  if (!dir) return use;
  while (dirent* entry = ::readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    std::string task = tasks + "/" + entry->d_name;
    std::ifstream schedstat(task + "/schedstat");
    long long ns = 0;
    if (schedstat >> ns) use.cpu_ns += ns;
    std::ifstream status(task + "/status");
    std::string key;
    long long value = 0;
    while (status >> key) {
      // Both kinds of switch are added to wakeups.
      if (key == "voluntary_ctxt_switches:" || key == "nonvoluntary_ctxt_switches:") {
        status >> value;
        use.wakeups += value;
      }
    }
  }
  ::closedir(dir);
  return use;
}

BusyLoops::BusyLoops(int count) {
  for (int i = 0; i < count; ++i) {
    pid_t pid = ::fork();
    // The forked child spins here forever; a failed fork (-1) neither spins nor is recorded.
    if (pid == 0) {
      volatile bool spin = true; // a volatile read: a loop the compiler keeps
      while (spin) {
      }
    }
    if (pid > 0) pids_.push_back(pid);
  }
}

BusyLoops::~BusyLoops() {
  for (pid_t pid : pids_) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
}

} // namespace bench
