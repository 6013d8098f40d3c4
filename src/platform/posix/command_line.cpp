// The engine command line's one rule, the same on every platform: blanks
// separate words; single or double quotes group, keep everything between them
// as it is (blanks, backslashes, the other quote) and are removed; nothing
// else is special. A backslash is an ordinary character, so Windows paths
// need no doubling.
#include "platform/platform.h"

namespace uxbridge::platform {

bool split_command_line(std::string_view line, std::vector<std::string>& words) {
  words.clear();
  std::string word;
  bool in_word = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      if (in_word) words.push_back(std::move(word));
      word.clear();
      in_word = false;
      continue;
    }
    in_word = true;
    if (c == '\'' || c == '"') {
      size_t close = line.find(c, i + 1);
      if (close == std::string_view::npos) return false;
      word.append(line.substr(i + 1, close - i - 1));
      i = close;
    } else {
      word += c;
    }
  }
  if (in_word) words.push_back(std::move(word));
  return true;
}

namespace {

// An argument as the Microsoft C runtime reads it back: inside quotes, a run
// of backslashes is literal unless a quote follows, when it halves and the
// quote is escaped by one more.
void append_argument(std::string& line, std::string_view word) {
  if (!word.empty() && word.find_first_of(" \t\n\v\"") == std::string_view::npos) {
    line += word;
    return;
  }
  line += '"';
  size_t backslashes = 0;
  for (char c : word) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    line.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    line += c;
  }
  line.append(2 * backslashes, '\\');
  line += '"';
}

} // namespace

std::optional<std::string> windows_command_line(const std::vector<std::string>& words) {
  // The runtime takes the program name up to the next quote, with no escape.
  if (words.empty() || words.front().find('"') != std::string::npos) return std::nullopt;
  std::string line = '"' + words.front() + '"';
  for (size_t i = 1; i < words.size(); ++i) {
    line += ' ';
    append_argument(line, words[i]);
  }
  return line;
}

} // namespace uxbridge::platform
