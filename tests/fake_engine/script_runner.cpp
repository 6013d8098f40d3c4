/*
 * Carries out the parsed directives one at a time. run hands each one to perform, which switches
 * on the op: the matching ops read lines through input_, and the sending ops write to stdout or
 * stderr. A mismatch or a missing line is added to errors_ and does not stop the script. perform
 * returns a status for exit, or 0 when input ends while a match is pending, and that status ends
 * run at once; nullopt lets run go on.
 */
#include "script_runner.hpp"

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace fake_engine {
namespace {

// Prefix ops compare with starts_with, so an empty prefix matches any line; the others need the
// whole line to be equal.
bool matches(const Directive& d, const std::string& line) {
  bool prefix = d.op == Op::ExpectPrefix || d.op == Op::SkipUntilPrefix;
  return prefix ? line.starts_with(d.text) : line == d.text;
}

// Pads with 'x' only up to number, and a longer text is sent whole; number 5 and text "ab" give
// "abxxx\n", so the newline is not counted.
std::string long_line(const Directive& d) {
  std::string line = d.text;
  size_t length = static_cast<size_t>(d.number);
  if (line.size() < length) line.append(length - line.size(), 'x');
  return line + '\n';
}

// Text "ok" (3 bytes with its newline) sent 30000 times: the block first reaches 65538 bytes at
// 21846 lines and is written, then the last 8154 lines go in one write when i+1 equals the count;
// a count of zero or less writes nothing.
void send_repeated(const Directive& d) {
  const std::string line = d.text + '\n';
  std::string block;
  for (long i = 0; i < d.number; ++i) {
    block += line;
    if (block.size() >= 65536 || i + 1 == d.number) {
      write_all(kStdout, block);
      block.clear();
    }
  }
}

// An empty text gives no parts, but "a\t" gives "a" and "", because the piece after the last tab
// is kept even when empty.
std::vector<std::string> split_at_tabs(std::string_view text) {
  std::vector<std::string> parts;
  if (text.empty()) return parts;
  for (size_t start = 0;;) {
    size_t tab = text.find('\t', start);
    parts.push_back(decode_escapes(text.substr(start, tab - start)));
    if (tab == std::string_view::npos) return parts;
    start = tab + 1;
  }
}

// Angle brackets make empty arguments, and arguments with blanks at their edges, visible in the
// mismatch text.
std::string joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words)
    text += "<" + word + ">";
  return text;
}

} // namespace

void ScriptRunner::check_arguments(const Directive& d) {
  std::vector<std::string> expected = split_at_tabs(d.text);
  if (expected != arguments_)
    errors_.add("MISMATCH: expected arguments " + joined(expected) + " got " + joined(arguments_));
}

std::optional<int> ScriptRunner::run(const std::vector<Directive>& directives) {
  for (const Directive& d : directives) {
    if (auto status = perform(d)) return status;
  }
  return std::nullopt;
}

// Reads exactly one line. End of input returns 0, so the engine exits at once.
std::optional<int> ScriptRunner::match_next(const Directive& d) {
  auto line = input_.next_line();
  if (!line) {
    errors_.add("MISSING: " + d.text);
    return 0;
  }
  if (!matches(d, *line)) errors_.add("MISMATCH: expected " + d.text + " got " + *line);
  return std::nullopt;
}

// Lines that do not match are consumed and dropped.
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
    write_all(kStdout, d.text + '\n');
    break;
  case Op::SendCrlf:
    write_all(kStdout, d.text + "\r\n");
    break;
  case Op::SendRaw:
    write_all(kStdout, d.text);
    break;
  case Op::SendLong:
    write_all(kStdout, long_line(d));
    break;
  case Op::SendRepeat:
    send_repeated(d);
    break;
  case Op::Stderr:
    write_all(kStderr, d.text + '\n');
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
    write_process_id(d.text);
    break;
  case Op::IgnoreSigterm:
    ignore_termination_requests();
    break;
  case Op::Hang:
    hang_forever();
  case Op::ExpectArguments:
    check_arguments(d);
    break;
  // Polls every 5 ms with no time limit.
  case Op::WaitFile:
    while (!std::filesystem::exists(d.text))
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    break;
  }
  return std::nullopt;
}

} // namespace fake_engine
