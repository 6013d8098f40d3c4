/*
 * Turns a script file into a list of Directives, one per line that is neither empty nor starts
 * with '#': a keyword from kKeywords, a blank, then an argument. parse_script stops at the first
 * line it cannot parse and returns the directives so far with an error naming that line's number;
 * load_script sets an error when the file cannot be opened. finish_argument gives Sleep and Exit a
 * number, SendLong and SendRepeat a number and text, SendRaw its text with escapes decoded, and
 * every other keyword its argument as plain text.
 */
#include "script.hpp"

#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

namespace fake_engine {
namespace {

struct Keyword {
  std::string_view name;
  Op op;
};

// Names are compared whole, so "expect" never matches "expect-prefix" and the order of entries
// does not matter.
constexpr Keyword kKeywords[] = {
    {"expect", Op::Expect},
    {"expect-prefix", Op::ExpectPrefix},
    {"skip-until", Op::SkipUntil},
    {"skip-until-prefix", Op::SkipUntilPrefix},
    {"send", Op::Send},
    {"send-crlf", Op::SendCrlf},
    {"send-raw", Op::SendRaw},
    {"send-long", Op::SendLong},
    {"send-repeat", Op::SendRepeat},
    {"stderr", Op::Stderr},
    {"sleep", Op::Sleep},
    {"exit", Op::Exit},
    {"close-stdout", Op::CloseStdout},
    {"close-stdin", Op::CloseStdin},
    {"pid-file", Op::PidFile},
    {"ignore-sigterm", Op::IgnoreSigterm},
    {"hang", Op::Hang},
    {"expect-arguments", Op::ExpectArguments},
    {"wait-file", Op::WaitFile},
};

std::optional<long> parse_number(std::string_view text) {
  long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars takes neither a '+' nor blanks, trailing text such as "10ms" fails the end check,
  // and a value too large for long fails through ec; negatives are refused.
  if (ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// Fills in number/text for the directives whose argument is not plain text.
bool finish_argument(Directive& d, std::string_view argument) {
  switch (d.op) {
  case Op::Sleep:
  case Op::Exit: {
    auto n = parse_number(argument);
    d.number = n.value_or(0);
    return n.has_value();
  }
  case Op::SendLong:
  case Op::SendRepeat: {
    // "3 abc" gives number 3 and text "abc"; "3" alone gives text "".
    size_t blank = argument.find(' ');
    auto n = parse_number(argument.substr(0, blank));
    d.number = n.value_or(0);
    d.text = blank == std::string_view::npos ? "" : argument.substr(blank + 1);
    return n.has_value();
  }
  case Op::SendRaw:
    d.text = decode_escapes(argument);
    return true;
  default:
    d.text = argument;
    return true;
  }
}

std::optional<Directive> parse_line(std::string_view line) {
  size_t blank = line.find(' ');
  std::string_view name = line.substr(0, blank);
  // Only the first blank splits, so the argument keeps any blanks after it; without a blank the
  // argument is empty, which the number-taking directives reject.
  std::string_view argument = blank == std::string_view::npos ? "" : line.substr(blank + 1);
  for (const Keyword& k : kKeywords) {
    if (k.name != name) continue;
    Directive d{k.op, {}, 0};
    if (!finish_argument(d, argument)) return std::nullopt;
    return d;
  }
  return std::nullopt;
}

} // namespace

std::string decode_escapes(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // A backslash at the very end is copied as it is.
    if (c != '\\' || i + 1 == text.size()) {
      out += c;
      continue;
    }
    char next = text[i + 1];
    switch (next) {
    case 'n':
      out += '\n';
      break;
    case 'r':
      out += '\r';
      break;
    case 't':
      out += '\t';
      break;
    case '\\':
      out += '\\';
      break;
    default:
      out += c;
      // "\q" therefore stays as a backslash followed by "q".
      continue; // keep the backslash, look at `next` normally
    }
    ++i;
  }
  return out;
}

Script parse_script(std::string_view text) {
  Script script;
  int line_number = 0;
  while (!text.empty()) {
    // A "\r" before "\n" stays in the line, so a script with CRLF line ends fails on its first
    // directive: "hang\r" matches no keyword.
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without "\n" is still read.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++line_number;
    if (line.empty() || line.front() == '#') continue;
    auto directive = parse_line(line);
    if (!directive) {
      script.error = "line " + std::to_string(line_number) + ": " + std::string(line);
      return script;
    }
    script.directives.push_back(std::move(*directive));
  }
  return script;
}

Script load_script(const std::string& path) {
  // Binary mode keeps "\r" from being dropped on Windows, so the file is parsed as the same bytes
  // on both platforms.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Script script;
    script.error = "cannot read " + path;
    return script;
  }
  std::ostringstream content;
  content << in.rdbuf();
  return parse_script(content.str());
}

} // namespace fake_engine
