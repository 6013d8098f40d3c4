// The end of the engine process: waiting for it, asking it to end, killing
// it with everything it started, and reaping it.
#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/platform.h"

namespace uxbridge::platform {
namespace {

// The child's id, also its group's; 0 when there is none (never -1, which
// kill() would take for every process).
pid_t id_of(const Child& child) {
  return child.process > 0 ? static_cast<pid_t>(child.process) : 0;
}

} // namespace

// Polled: the end waits here once, for at most a few hundred milliseconds.
bool wait_for_child(const Child& child, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  pid_t pid = id_of(child);
  if (pid == 0) return true;
  for (;;) {
    siginfo_t info{};
    // WNOWAIT leaves it a zombie: its id, and its group's, stay its own.
    if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0) {
      if (info.si_pid == pid) return true;
    } else if (errno != EINTR) {
      return true; // no such child any more
    }
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

bool ask_child_to_end(const Child& child) {
  if (pid_t pid = id_of(child)) ::kill(-pid, SIGTERM);
  return true;
}

void kill_child(const Child& child) {
  if (pid_t pid = id_of(child)) ::kill(-pid, SIGKILL);
}

int release_child(Child& child) {
  int status = 0;
  pid_t pid = id_of(child);
  pid_t reaped = 0;
  while (pid != 0 && (reaped = ::waitpid(pid, &status, WNOHANG)) < 0 && errno == EINTR) {
  }
  close_fd(static_cast<int>(child.guard));
  child.process = child.guard = -1;
  if (reaped <= 0) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace uxbridge::platform
