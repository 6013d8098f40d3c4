#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>

namespace uxtest {

// A process that the test did not start itself (an engine, a wrapper's child),
// observed through /proc. It counts as gone once it has exited (a zombie has
// exited) or once its id names a process started later.
class ProcessWatch {
public:
  // Takes the process's start time and group now; an id that names no
  // process gives a watch that is gone from the start.
  explicit ProcessWatch(pid_t pid);

  pid_t pid() const { return pid_; }
  pid_t group() const { return group_; }
  bool gone() const;
  // Waits until gone() holds, at most `timeout`; whether it does.
  bool wait_until_gone(std::chrono::milliseconds timeout) const;

private:
  pid_t pid_;
  pid_t group_ = -1;
  unsigned long long start_time_ = 0;
};

// Whether no running process (zombies have ended) is left in process group
// `group`, waiting for that at most `timeout`.
bool wait_until_group_gone(pid_t group, std::chrono::milliseconds timeout);

// The process id a program wrote into `path`, waiting for it at most
// `timeout`; -1 when none came.
pid_t read_pid_file(const std::string& path, std::chrono::milliseconds timeout);

} // namespace uxtest
