#include "script_runner.hpp"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace fake_engine {
namespace {

bool matches(const Directive& d, const std::string& line) {
  bool prefix = d.op == Op::ExpectPrefix || d.op == Op::SkipUntilPrefix;
  return prefix ? line.starts_with(d.text) : line == d.text;
}

std::string long_line(const Directive& d) {
  std::string line = d.text;
  size_t length = static_cast<size_t>(d.number);
  if (line.size() < length) line.append(length - line.size(), 'x');
  return line + '\n';
}

void send_repeated(const Directive& d) {
  const std::string line = d.text + '\n';
  std::string block;
  for (long i = 0; i < d.number; ++i) {
    block += line;
    if (block.size() >= 65536 || i + 1 == d.number) {
      write_all(STDOUT_FILENO, block);
      block.clear();
    }
  }
}

// The pipe ends are closed so the reader sees end of output; /dev/null takes
// their place so the descriptors 1 and 2 cannot be reused by a later open().
void close_output() {
  int null_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null_fd < 0) {
    ::close(STDOUT_FILENO);
    ::close(STDERR_FILENO);
    return;
  }
  ::dup2(null_fd, STDOUT_FILENO);
  ::dup2(null_fd, STDERR_FILENO);
  ::close(null_fd);
}

void write_pid_file(const std::string& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  write_all(fd, std::to_string(::getpid()) + "\n");
  ::close(fd);
}

// Input keeps being recorded; only a signal (or the lifetime alarm) ends this.
[[noreturn]] void hang() {
  for (;;)
    ::pause();
}

} // namespace

std::optional<int> ScriptRunner::run(const std::vector<Directive>& directives) {
  for (const Directive& d : directives) {
    if (auto status = perform(d)) return status;
  }
  return std::nullopt;
}

std::optional<int> ScriptRunner::match_next(const Directive& d) {
  auto line = input_.next_line();
  if (!line) {
    errors_.add("MISSING: " + d.text);
    return 0;
  }
  if (!matches(d, *line)) errors_.add("MISMATCH: expected " + d.text + " got " + *line);
  return std::nullopt;
}

std::optional<int> ScriptRunner::skip_until(const Directive& d) {
  while (auto line = input_.next_line()) {
    if (matches(d, *line)) return std::nullopt;
  }
  errors_.add("MISSING: " + d.text);
  return 0;
}

std::optional<int> ScriptRunner::perform(const Directive& d) {
  switch (d.op) {
  case Op::Expect:
  case Op::ExpectPrefix:
    return match_next(d);
  case Op::SkipUntil:
  case Op::SkipUntilPrefix:
    return skip_until(d);
  case Op::Send:
    write_all(STDOUT_FILENO, d.text + '\n');
    break;
  case Op::SendCrlf:
    write_all(STDOUT_FILENO, d.text + "\r\n");
    break;
  case Op::SendRaw:
    write_all(STDOUT_FILENO, d.text);
    break;
  case Op::SendLong:
    write_all(STDOUT_FILENO, long_line(d));
    break;
  case Op::SendRepeat:
    send_repeated(d);
    break;
  case Op::Stderr:
    write_all(STDERR_FILENO, d.text + '\n');
    break;
  case Op::Sleep:
    std::this_thread::sleep_for(std::chrono::milliseconds(d.number));
    break;
  case Op::Exit:
    return static_cast<int>(d.number);
  case Op::CloseStdout:
    close_output();
    break;
  case Op::CloseStdin:
    input_.close_input();
    break;
  case Op::PidFile:
    write_pid_file(d.text);
    break;
  case Op::IgnoreSigterm:
    std::signal(SIGTERM, SIG_IGN);
    break;
  case Op::Hang:
    hang();
  }
  return std::nullopt;
}

} // namespace fake_engine
