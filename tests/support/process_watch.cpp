/*
 * Inspects processes through /proc/PID/stat, taking the state, process group and start time from
 * the fields after the parenthesised name. ProcessWatch records the start time of a running pid
 * when it is built. It later reports the process gone when that pid no longer runs or now has a
 * different start time, so a reused pid cannot hide an exit. Group checks scan the numeric /proc
 * entries for a running member, the waits poll these checks with wait_until, and read_pid_file
 * waits for a complete line before parsing.
 */
#include "process_watch.hpp"

#include <cstdlib>
#include <dirent.h>
#include <sstream>
#include <thread>

#include "file_wait.hpp"

namespace uxtest {
namespace {

struct ProcessStat {
  bool exists = false;
  char state = '\0';
  pid_t group = -1;
  unsigned long long start_time = 0;
};

// /proc/PID/stat: after the name in parentheses come the state (field 3), the
// parent, the group (field 5), ..., the start time (field 22).
ProcessStat stat_of(pid_t pid) {
  std::string text = read_file("/proc/" + std::to_string(pid) + "/stat");
  size_t name_end = text.rfind(')');
  ProcessStat stat;
  if (name_end == std::string::npos) return stat;
  // Parsing starts after the last ')', so spaces or parentheses in the name cannot shift the
  // fields.
  std::istringstream fields(text.substr(name_end + 1));
  std::string skipped;
  fields >> stat.state >> skipped >> stat.group;
  for (int field = 6; field < 22; ++field)
    fields >> skipped;
  fields >> stat.start_time;
  // exists is true only if every extraction up to the start time succeeded, so an empty or
  // truncated file counts as no process.
  stat.exists = static_cast<bool>(fields);
  return stat;
}

bool running(const ProcessStat& stat) {
  // Zombies ('Z') and dead entries ('X') count as not running.
  return stat.exists && stat.state != 'Z' && stat.state != 'X';
}

bool group_running(pid_t group) {
  DIR* proc = ::opendir("/proc");
  if (proc == nullptr) return false;
  bool found = false;
  while (dirent* entry = ::readdir(proc)) {
    // Non-numeric entries such as "self" give 0 from atoi and are skipped.
    pid_t pid = std::atoi(entry->d_name);
    if (pid <= 0) continue;
    ProcessStat stat = stat_of(pid);
    if (running(stat) && stat.group == group) {
      found = true;
      break;
    }
  }
  ::closedir(proc);
  return found;
}

} // namespace

ProcessWatch::ProcessWatch(pid_t pid) : pid_(pid) {
  ProcessStat stat = stat_of(pid);
  // For a pid that is not running, start_time_ is not set here, and gone() answers true for a zero
  // start time.
  if (!running(stat)) return;
  group_ = stat.group;
  start_time_ = stat.start_time;
}

bool ProcessWatch::gone() const {
  if (start_time_ == 0) return true;
  ProcessStat stat = stat_of(pid_);
  return !running(stat) || stat.start_time != start_time_;
}

bool ProcessWatch::wait_until_gone(std::chrono::milliseconds timeout) const {
  return wait_until([this] { return gone(); }, timeout);
}

bool wait_until_group_gone(pid_t group, std::chrono::milliseconds timeout) {
  return wait_until([group] { return !group_running(group); }, timeout);
}

// Waiting for a line feed keeps a half-written pid from being parsed; the result is -1 when the
// timeout passes first.
pid_t read_pid_file(const std::string& path, std::chrono::milliseconds timeout) {
  bool complete = wait_for_file_content(
      path, [](const std::string& text) { return text.find('\n') != std::string::npos; }, timeout);
  return complete ? std::atoi(read_file(path).c_str()) : -1;
}

} // namespace uxtest
