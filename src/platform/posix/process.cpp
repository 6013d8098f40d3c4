/*
 * Starts the engine. The program name is resolved to an absolute path, four close-on-exec pipes
 * are opened and the process forks; become_child sets up the child side. The parent closes the
 * child's ends and reads the report pipe: end of file means the exec succeeded, because
 * close-on-exec closed the child's copy, and a full int is the error code of a failed step. Pipe's
 * destructor closes every end not taken, so each early return frees its descriptors and only the
 * taken ends reach Child.
 */
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

#include "platform/platform.h"
#include "platform/posix/child_setup.h"

namespace uxbridge::platform {
namespace {

bool is_executable_file(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

bool is_directory(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string joined(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  return directory.back() == '/' ? directory + name : directory + "/" + name;
}

std::string current_directory() {
  std::string buffer(PATH_MAX, '\0');
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return ".";
    buffer.resize(buffer.size() * 2);
  }
  // c_str() cuts the text at getcwd's terminator and drops the unused zero fill.
  return buffer.c_str();
}

// The program to execute, as an absolute path, or an empty text.
std::string resolve_program(const std::string& name, const std::string& directory) {
  std::string path;
  if (name.find('/') != std::string::npos) {
    // A name with a slash is taken as it is: "bin/eng" with directory "/opt/e" becomes
    // "/opt/e/bin/eng".
    path = name.front() == '/' ? name : joined(directory, name);
  } else if (!directory.empty() && is_executable_file(joined(directory, name))) {
    path = joined(directory, name);
  } else {
    const char* search = std::getenv("PATH");
    std::string list = search ? search : "/usr/local/bin:/usr/bin:/bin";
    // Using <= also visits the empty field after a trailing colon. With "/bin:", "/bin/name" is
    // tried, then "name", which is made absolute below against the current directory.
    for (size_t begin = 0; begin <= list.size();) {
      size_t end = list.find(':', begin);
      if (end == std::string::npos) end = list.size();
      std::string candidate = joined(list.substr(begin, end - begin), name);
      if (is_executable_file(candidate)) {
        path = candidate;
        break;
      }
      begin = end + 1;
    }
    if (path.empty()) return {};
  }
  // The child changes to `directory` before the exec, so a relative path is made absolute here
  // against the bridge's working directory.
  return path.front() == '/' ? path : joined(current_directory(), path);
}

struct Pipe {
  int read = -1;
  int write = -1;
  ~Pipe() {
    close_fd(read);
    close_fd(write);
  }
  int open() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return errno;
    read = ends[0];
    write = ends[1];
    return 0;
  }
  int take_read() { return std::exchange(read, -1); }
  int take_write() { return std::exchange(write, -1); }
};

int highest_descriptor() {
  long limit = ::sysconf(_SC_OPEN_MAX);
  // An unknown or very large limit is capped at 2^20 - 1, which bounds the close loop in the
  // child.
  return limit > 0 && limit < 1 << 20 ? static_cast<int>(limit) - 1 : (1 << 20) - 1;
}

// The error code the child reported before it exited, or 0 once its exec
// has closed the report pipe.
int exec_error(int report) {
  int code = 0;
  for (;;) {
    ssize_t n = ::read(report, &code, sizeof code);
    if (n < 0 && errno == EINTR) continue;
    // A short read or end of file counts as a successful exec.
    return n == static_cast<ssize_t>(sizeof code) ? code : 0;
  }
}

} // namespace

int start_child(const std::string& command_line, const std::string& directory, Child& child) {
  std::vector<std::string> words;
  if (!split_command_line(command_line, words)) return EINVAL;
  if (words.empty()) return ENOENT;
  std::string program = resolve_program(words.front(), directory);
  if (program.empty()) return ENOENT;
  std::vector<char*> argv;
  for (std::string& word : words)
    argv.push_back(word.data());
  argv.push_back(nullptr);

  Pipe input, output, lifeline, report;
  // If a later pipe fails to open, the pipes already opened are closed by their destructors.
  for (Pipe* pipe : {&input, &output, &lifeline, &report})
    if (int rc = pipe->open(); rc != 0) return rc;
  ChildSetup setup{
      program.c_str(),     argv.data(),    is_directory(directory) ? directory.c_str() : nullptr,
      ::getpid(),          input.read,     output.write,
      lifeline.read,       lifeline.write, report.write,
      highest_descriptor()};
  pid_t pid = ::fork();
  // become_child never returns.
  if (pid == 0) become_child(setup);
  if (pid < 0) return errno;
  close_fd(input.take_read());
  close_fd(output.take_write());
  close_fd(lifeline.take_read());
  close_fd(report.take_write());
  // The child holds the report's write end only until its exec or its exit, so this read blocks at
  // most until then.
  if (int rc = exec_error(report.read); rc != 0) {
    ::waitpid(pid, nullptr, 0); // the child has exited; the lifeline's end ends its reaper
    return rc;
  }
  child.pid = pid;
  child.process = pid;
  // The bridge keeps the lifeline's write end, so the reaper keeps waiting. release_child closes
  // it, and the reaper then kills the group.
  child.guard = lifeline.take_write();
  child.to_child = input.take_write();
  child.from_child = output.take_read();
  return 0;
}

} // namespace uxbridge::platform
