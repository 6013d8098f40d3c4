// The benchmark's side of a child process: its standard input and output on
// pipes, lines read with a deadline, and what the system counted for it once
// it has ended. Standard error stays the benchmark's own.
#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace bench {

class Child {
public:
  // Throws std::runtime_error when the program cannot be started.
  explicit Child(const std::vector<std::string>& argv);
  ~Child(); // kills a child that is still running
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t pid() const { return pid_; }

  void write(std::string_view bytes);
  // The next line without its line feed; valid until the next call. Throws
  // when none comes within 10 seconds or the output ends.
  std::string_view read_line();
  // Reads lines until one begins with `prefix` and returns it.
  std::string_view read_until(std::string_view prefix);

  // The peak resident set of the running child so far (VmHWM). The rusage
  // of a reaped child is no use here: after posix_spawn (a vfork) it counts
  // the peak of the parent's memory, which the child shared until its exec.
  long peak_rss_kib() const;

  // Waits for the end (at most 10 seconds, then throws); its wait status.
  int wait();

private:
  pid_t pid_ = -1;
  int to_child_ = -1;
  int from_child_ = -1;
  std::string buffer_;
  size_t start_ = 0; // first byte of buffer_ not handed out yet
};

// What the threads of a running process have used so far, from /proc.
struct ThreadUse {
  long long cpu_ns = 0;  // time on a CPU, all threads
  long long wakeups = 0; // context switches, voluntary and not, all threads
};
ThreadUse thread_use(pid_t pid);

// Processes that keep `count` cores busy until destroyed.
class BusyLoops {
public:
  explicit BusyLoops(int count);
  ~BusyLoops();
  BusyLoops(const BusyLoops&) = delete;
  BusyLoops& operator=(const BusyLoops&) = delete;

private:
  std::vector<pid_t> pids_;
};

} // namespace bench
