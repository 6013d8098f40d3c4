#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace uxtest {

// A program started with its stdin and stdout on pipes and its stderr in an
// (already unlinked) temporary file, as leader of its own process group.
// Every read and wait takes a deadline; nothing here blocks without one.
// The destructor SIGKILLs the whole process group and reaps the child.
class ChildProcess {
public:
  // argv[0] is looked up in PATH when it has no '/'. An empty working_dir keeps
  // the current one; `environment` adds or replaces "NAME=value" entries.
  // Throws std::system_error when the program cannot be started.
  explicit ChildProcess(const std::vector<std::string>& argv, const std::string& working_dir = {},
                        const std::vector<std::string>& environment = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }

  // Writes raw bytes to the child's stdin; false if the child is gone, stdin
  // was closed, or the pipe stayed full until the timeout.
  bool send(std::string_view bytes, std::chrono::milliseconds timeout = std::chrono::seconds(5));
  bool send_line(std::string_view line,
                 std::chrono::milliseconds timeout = std::chrono::seconds(5));
  void close_stdin();
  // Stops reading the child's stdout: its next write there fails.
  void close_stdout();

  // Next stdout line without its "\n" (a "\r" before it is kept). nullopt on
  // timeout or at end of output; bytes of an unfinished line stay buffered.
  std::optional<std::string> read_line(std::chrono::milliseconds timeout);
  // Reads lines until one satisfies match and returns it; the lines passed over
  // are appended to *skipped when given. nullopt on timeout or end of output.
  std::optional<std::string>
  read_line_matching(const std::function<bool(const std::string&)>& match,
                     std::chrono::milliseconds timeout,
                     std::vector<std::string>* skipped = nullptr);
  // Waits up to timeout for some output, then returns all bytes buffered or
  // readable without further waiting ("" when nothing came).
  std::string read_available_stdout(std::chrono::milliseconds timeout);
  // Everything up to end of output, or what arrived until the timeout.
  std::string drain_stdout(std::chrono::milliseconds timeout);
  // True once the child's stdout has reached end of file.
  bool stdout_closed() const { return stdout_fd_ < 0; }

  // What the child has written to stderr so far.
  std::string stderr_text() const;
  bool wait_for_stderr(std::string_view needle, std::chrono::milliseconds timeout) const;

  // Exit status (WEXITSTATUS, or 128 + signal number after a signal death);
  // nullopt if the child is still running when the timeout passes.
  std::optional<int> wait_exit(std::chrono::milliseconds timeout);
  // Sends sig to the child's process group; false if there is none any more.
  bool signal_group(int sig);

private:
  using Clock = std::chrono::steady_clock;
  // Waits until deadline for stdout bytes and buffers them. False on timeout or EOF.
  bool fill_stdout(Clock::time_point deadline);
  void close_fd(int& fd);

  pid_t pid_ = -1;
  int stdin_fd_ = -1;
  int stdout_fd_ = -1;
  int stderr_fd_ = -1;
  std::string stdout_buffer_;
  std::optional<int> exit_status_;
};

} // namespace uxtest
