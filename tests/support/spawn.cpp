/*
 * Starts a child program as the leader of its own process group, with pipes for its stdin and
 * stdout and an unlinked temporary file for its stderr, and tells the caller at once whether the
 * exec worked. spawn_process prepares every argv and environment string before fork, so the child
 * only calls async-signal-safe functions. The child resets SIGPIPE and its signal mask, moves the
 * descriptors onto 0, 1 and 2, changes directory and execs. A close-on-exec report pipe carries
 * the outcome: end of file means the exec succeeded, and an errno value means it failed. On
 * failure the parent kills and reaps the child, closes its own ends and throws.
 */
#include "spawn.hpp"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

extern char** environ;

namespace uxtest {
namespace {

// Both ends stay -1 until make_pipe fills them from pipe2.
struct Pipe {
  int read = -1;
  int write = -1;
};

// The default argument reads errno when os_error is called, so it has to be called straight after
// the failing call.
std::system_error os_error(const std::string& what, int code = errno) {
  return std::system_error(code, std::system_category(), what);
}

Pipe make_pipe() {
  int fds[2];
  // O_CLOEXEC on every pipe end means the exec'd program keeps only the copies that dup2 puts on
  // 0, 1 and 2, because dup2 clears the flag on the new descriptor. The report pipe depends on
  // this to signal a successful exec.
  if (::pipe2(fds, O_CLOEXEC) != 0) throw os_error("pipe2");
  return {fds[0], fds[1]};
}

int make_stderr_file() {
  char pattern[] = "/tmp/uxtest-stderr-XXXXXX";
  // The name is unlinked right after creation, so the file is gone once the last descriptor to it
  // is closed. The child writes through its stderr and the caller reads through the returned
  // descriptor.
  int fd = ::mkostemp(pattern, O_CLOEXEC);
  if (fd < 0) throw os_error("mkostemp");
  ::unlink(pattern);
  return fd;
}

// errno is saved before write can change it. _exit rather than exit keeps the forked copy from
// running this process's exit handlers or flushing its stdio buffers. Status 127 marks a start
// that failed.
[[noreturn]] void report_and_exit(int report_fd) {
  int code = errno;
  ssize_t ignored = ::write(report_fd, &code, sizeof code);
  (void)ignored;
  ::_exit(127);
}

// Runs in the forked child: only async-signal-safe calls from here on.
[[noreturn]] void exec_child(char* const* argv, char* const* envp, const char* dir, const Pipe& in,
                             const Pipe& out, int err_fd, int report_fd) {
  ::setpgid(0, 0);
  // An ignored SIGPIPE would be inherited across exec, so the default is put back and a child that
  // writes to a closed pipe dies as it normally would.
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  ::sigaction(SIGPIPE, &default_action, nullptr);
  // The blocked-signal mask survives both fork and exec, so it is emptied here.
  sigset_t none;
  ::sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  // The original pipe ends are not closed here; O_CLOEXEC closes them when the exec succeeds.
  if (::dup2(in.read, STDIN_FILENO) < 0 || ::dup2(out.write, STDOUT_FILENO) < 0 ||
      ::dup2(err_fd, STDERR_FILENO) < 0)
    report_and_exit(report_fd);
  // A null dir leaves the child in this process's working directory. chdir comes after the
  // redirections, so a failure here is still reported through the pipe.
  if (dir != nullptr && ::chdir(dir) != 0) report_and_exit(report_fd);
  ::execvpe(argv[0], argv, envp);
  // This is reached only when execvpe returned, which happens only when it failed.
  report_and_exit(report_fd);
}

// With no '=' in the entry, find gives npos and the whole entry counts as the name.
std::string name_of(const std::string& entry) {
  return entry.substr(0, entry.find('='));
}

// This process's environment with `changes` added or put in place.
std::vector<std::string> merged_environment(const std::vector<std::string>& changes) {
  // For example, environ {"PATH=/bin", "HOME=/h"} with changes {"HOME=/t", "X=1"} gives
  // {"PATH=/bin", "HOME=/t", "X=1"}. Inherited entries keep their order and the changes follow. If
  // two changes share a name, both are appended.
  std::vector<std::string> merged;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    bool replaced = false;
    for (const std::string& change : changes)
      replaced = replaced || name_of(change) == name_of(*entry);
    if (!replaced) merged.emplace_back(*entry);
  }
  merged.insert(merged.end(), changes.begin(), changes.end());
  return merged;
}

// The pointers point into the strings' own buffers, so they hold only while `texts` lives and is
// not resized. The trailing nullptr is the terminator that exec needs.
std::vector<char*> pointers_to(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts)
    pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// The report pipe closes on a successful exec; a failing child writes its errno
// into it first. Either way the child's setpgid() has happened by then.
int exec_error(int report_fd) {
  // The wait is bounded at ten seconds and is restarted when a signal interrupts poll.
  pollfd p{report_fd, POLLIN, 0};
  int ready;
  do
    ready = ::poll(&p, 1, 10'000);
  while (ready < 0 && errno == EINTR);
  // A child that neither execs nor reports within the bound counts as a failed start with
  // ETIMEDOUT.
  if (ready == 0) return ETIMEDOUT;
  int code = 0;
  ssize_t n = ::read(report_fd, &code, sizeof code);
  // End of file (n == 0), a short read or a read error all give 0, which means success. Only a
  // full int is taken as the child's errno.
  return n == static_cast<ssize_t>(sizeof code) ? code : 0;
}

// Only the parent's ends are changed. The child's descriptors are the other ends of the pipes, and
// they stay blocking.
void set_nonblocking(int fd) {
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

} // namespace

SpawnedProcess spawn_process(const std::vector<std::string>& argv, const std::string& working_dir,
                             const std::vector<std::string>& environment) {
  if (argv.empty())
    throw std::system_error(std::make_error_code(std::errc::invalid_argument), "empty argv");
  // The copy is needed because pointers_to takes mutable strings to get char* from data().
  std::vector<std::string> arg_texts = argv;
  std::vector<char*> args = pointers_to(arg_texts);
  std::vector<std::string> env_texts = merged_environment(environment);
  std::vector<char*> env = pointers_to(env_texts);
  // An empty working_dir becomes nullptr, so the child stays in the current directory.
  const char* dir = working_dir.empty() ? nullptr : working_dir.c_str();

  Pipe in = make_pipe(), out = make_pipe(), report = make_pipe();
  int err_fd = make_stderr_file();
  pid_t pid = ::fork();
  // exec_child never returns, so only the parent, or a failed fork with pid -1, goes past this
  // line.
  if (pid == 0) exec_child(args.data(), env.data(), dir, in, out, err_fd, report.write);
  // errno is saved before the close calls below can overwrite it.
  int fork_errno = errno;
  ::close(in.read);
  ::close(out.write);
  ::close(report.write);
  // report.write has to be closed in the parent first, as done above. Otherwise the pipe never
  // reaches end of file and every successful start waits out the ten-second poll.
  int failure = pid < 0 ? fork_errno : exec_error(report.read);
  ::close(report.read);
  if (failure != 0) {
    // A child that failed has exited or may still be running after a timeout, so it is killed and
    // then reaped to leave no zombie.
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
    ::close(in.write);
    ::close(out.read);
    ::close(err_fd);
    throw os_error("cannot start " + argv[0], failure);
  }
  set_nonblocking(in.write);
  set_nonblocking(out.read);
  // The caller now owns the three descriptors and the pid that still needs reaping.
  return {pid, in.write, out.read, err_fd};
}

} // namespace uxtest
