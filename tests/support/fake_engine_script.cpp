/*
 * Builds the text of a fake-engine script. Each builder call appends one "keyword argument" line
 * through add, which rejects an argument holding a line feed and returns the builder so calls
 * chain. Raw bytes and argument words go through escape first, so their line feeds, carriage
 * returns, tabs and backslashes become two-character sequences and the directive stays on one
 * line. handshake builds the usual start-up from expect and send, append concatenates another
 * script's text, and save writes the collected text to a file.
 */
#include "fake_engine_script.hpp"

#include <fstream>
#include <stdexcept>

namespace uxtest {
namespace {

// The backslash is doubled so that an escaped backslash cannot be read as the start of an escape:
// the bytes a\b followed by a line feed become a\\b\n, as the script test expects.
std::string escape(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    switch (c) {
    case '\n':
      out += "\\n";
      break;
    case '\r':
      out += "\\r";
      break;
    case '\t':
      out += "\\t";
      break;
    case '\\':
      out += "\\\\";
      break;
    default:
      out += c;
    }
  }
  return out;
}

} // namespace

// For send_raw and expect_arguments the check sees text that is already escaped, so only the
// unescaped callers can throw. Directives without an argument still get the separating space:
// close_stdout writes "close-stdout \n".
FakeEngineScript& FakeEngineScript::add(std::string_view keyword, std::string_view argument) {
  if (argument.find('\n') != std::string_view::npos)
    throw std::invalid_argument("script text with a line feed: " + std::string(argument));
  text_.append(keyword).append(" ").append(argument).append("\n");
  return *this;
}

FakeEngineScript& FakeEngineScript::expect(std::string_view line) {
  return add("expect", line);
}

FakeEngineScript& FakeEngineScript::expect_prefix(std::string_view prefix) {
  return add("expect-prefix", prefix);
}

FakeEngineScript& FakeEngineScript::skip_until(std::string_view line) {
  return add("skip-until", line);
}

FakeEngineScript& FakeEngineScript::skip_until_prefix(std::string_view prefix) {
  return add("skip-until-prefix", prefix);
}

FakeEngineScript& FakeEngineScript::send(std::string_view line) {
  return add("send", line);
}

FakeEngineScript& FakeEngineScript::send_crlf(std::string_view line) {
  return add("send-crlf", line);
}

FakeEngineScript& FakeEngineScript::send_raw(std::string_view bytes) {
  return add("send-raw", escape(bytes));
}

// Count and line are joined by one space and the line may hold spaces of its own: send_repeat(2,
// "info depth 1") writes "send-repeat 2 info depth 1".
FakeEngineScript& FakeEngineScript::send_repeat(int count, std::string_view line) {
  return add("send-repeat", std::to_string(count) + " " + std::string(line));
}

FakeEngineScript& FakeEngineScript::send_long(int length, std::string_view prefix) {
  return add("send-long", std::to_string(length) + " " + std::string(prefix));
}

FakeEngineScript& FakeEngineScript::to_stderr(std::string_view line) {
  return add("stderr", line);
}

FakeEngineScript& FakeEngineScript::sleep_ms(int milliseconds) {
  return add("sleep", std::to_string(milliseconds));
}

FakeEngineScript& FakeEngineScript::wait_for_file(std::string_view path) {
  return add("wait-file", path);
}

FakeEngineScript& FakeEngineScript::exit_with(int status) {
  return add("exit", std::to_string(status));
}

FakeEngineScript& FakeEngineScript::close_stdout() {
  return add("close-stdout", "");
}

FakeEngineScript& FakeEngineScript::close_stdin() {
  return add("close-stdin", "");
}

FakeEngineScript& FakeEngineScript::pid_file(std::string_view path) {
  return add("pid-file", path);
}

FakeEngineScript& FakeEngineScript::ignore_sigterm() {
  return add("ignore-sigterm", "");
}

FakeEngineScript& FakeEngineScript::hang() {
  return add("hang", "");
}

// Each word is escaped before the tabs are added, so a tab inside a word becomes "\t" and a real
// tab in the text always separates two words.
FakeEngineScript& FakeEngineScript::expect_arguments(const std::vector<std::string>& words) {
  std::string text;
  for (size_t i = 0; i < words.size(); ++i)
    text += (i == 0 ? "" : "\t") + escape(words[i]);
  return add("expect-arguments", text);
}

// The order matters: the option lines are expected after "uciok" is sent and before "isready" is
// expected.
FakeEngineScript& FakeEngineScript::handshake(const std::vector<std::string>& setoption_lines) {
  expect("uci").send("id name Fake").send("uciok");
  for (const std::string& line : setoption_lines)
    expect(line);
  return expect("isready").send("readyok");
}

FakeEngineScript& FakeEngineScript::append(const FakeEngineScript& other) {
  text_ += other.text_;
  return *this;
}

// Any existing file is truncated. The stream state is tested after the write, so a failed open and
// a failed write both throw.
void FakeEngineScript::save(const std::string& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text_;
  if (!out) throw std::runtime_error("cannot write " + path);
}

} // namespace uxtest
