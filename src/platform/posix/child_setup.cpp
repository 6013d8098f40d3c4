#include "platform/posix/child_setup.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace uxbridge::platform {
namespace {

[[noreturn]] void fail(int report) {
  int code = errno;
  ssize_t written = ::write(report, &code, sizeof code);
  (void)written;
  ::_exit(127);
}

void close_span(int from, int to, int max_fd) {
  if (from > to) return;
  if (::close_range(static_cast<unsigned>(from), static_cast<unsigned>(to), 0) == 0) return;
  for (int fd = from; fd <= to && fd <= max_fd; ++fd)
    ::close(fd);
}

// Closes every descriptor from `first` on, except `keep`.
void close_from(int first, int keep, int max_fd) {
  close_span(first, keep - 1, max_fd);
  close_span(keep < first ? first : keep + 1, INT_MAX, max_fd);
}

// `fd` as `target`, open across the exec.
bool move_to(int fd, int target) {
  if (fd == target) return ::fcntl(fd, F_SETFD, 0) == 0;
  return ::dup2(fd, target) == target;
}

void reset_signals() {
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  ::sigaction(SIGINT, &standard, nullptr);
  ::sigaction(SIGPIPE, &standard, nullptr);
  sigset_t none;
  ::sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

// The reaper: a process in the engine's group that holds only the read end of
// a pipe whose write end only the bridge holds. When that end closes (the
// bridge has gone, however it went), the reaper kills its whole process group:
// the engine and whatever it started, such as the children of a wrapper
// script. It ignores SIGTERM, so that it outlasts the polite request, and
// ends with the group.
void start_reaper(const ChildSetup& setup) {
  ::close(setup.lifeline_write);
  pid_t pid = ::fork();
  if (pid == 0) {
    close_from(0, setup.lifeline_read, setup.max_fd);
    ::signal(SIGTERM, SIG_IGN);
#ifdef __linux__
    ::prctl(PR_SET_NAME, "uxbridge-reaper");
#endif
    char byte;
    while (::read(setup.lifeline_read, &byte, 1) != 0 && errno == EINTR) {
    }
    ::kill(0, SIGKILL);
    ::_exit(0);
  }
  // Without a reaper (fork failed) the engine still gets its parent-death signal.
  ::close(setup.lifeline_read);
}

// Keeps the standard descriptors from being taken by a pipe end that was
// created while one of them was closed.
int above_standard(int fd) {
  return fd > STDERR_FILENO ? fd : ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
}

} // namespace

void become_child(const ChildSetup& setup) {
  ::setsid();
#ifdef __linux__
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != setup.parent) ::_exit(127); // the bridge has gone already
#endif
  reset_signals();
  int in = above_standard(setup.child_in);
  int out = above_standard(setup.child_out);
  if (in < 0 || out < 0 || !move_to(in, STDIN_FILENO) || !move_to(out, STDOUT_FILENO) ||
      !move_to(out, STDERR_FILENO))
    fail(setup.report);
  if (setup.directory != nullptr && ::chdir(setup.directory) != 0) fail(setup.report);
  start_reaper(setup);
  close_from(STDERR_FILENO + 1, setup.report, setup.max_fd);
  ::execv(setup.program, setup.argv);
  fail(setup.report);
}

} // namespace uxbridge::platform
