/*
 * Parses the engine's "id name" and "option" handshake lines into an EngineDescription. Each line
 * is split into words together with the offsets where they end: names and values made of several
 * words are joined again with one blank, while a string's default and the engine's name are cut
 * from the raw line so they keep their blanks.
 */
#include "uci/engine_options.h"

#include <vector>

#include "base/text.h"

namespace uxbridge {
namespace {

// The words of a line; `ends[i]` is where word i ends in the line.
struct Words {
  std::vector<std::string_view> words;
  // Parallel to words, so a word's start is its end minus its size.
  std::vector<size_t> ends;
};

Words split_words(std::string_view line) {
  Words w;
  size_t at = 0;
  while (at < line.size()) {
    size_t begin = line.find_first_not_of(" \t", at);
    if (begin == std::string_view::npos) break;
    size_t end = line.find_first_of(" \t", begin);
    if (end == std::string_view::npos) end = line.size();
    w.words.push_back(line.substr(begin, end - begin));
    w.ends.push_back(end);
    at = end;
  }
  return w;
}

bool is_key(std::string_view word) {
  return word == "default" || word == "min" || word == "max" || word == "var";
}

// The words from `i` up to the next key, one blank between them.
std::string join_until_key(const Words& w, size_t& i) {
  std::string text;
  // "var a b var c" gives the choices "a b" and "c".
  for (; i < w.words.size() && !is_key(w.words[i]); ++i) {
    if (!text.empty()) text += ' ';
    text += w.words[i];
  }
  return text;
}

// A string's default keeps its blanks: the rest of the line after "default ".
std::string rest_after(std::string_view line, const Words& w, size_t key) {
  // The one added character skips the separator after "default".
  size_t from = w.ends[key] + 1;
  return from < line.size() ? std::string(line.substr(from)) : std::string();
}

void read_values(EngineOption& option, std::string_view line, const Words& w, size_t i) {
  while (i < w.words.size()) {
    std::string_view key = w.words[i];
    // A string's default takes the rest of the line, so any key after it belongs to the default.
    if (key == "default" && option.type == "string") {
      option.default_value = rest_after(line, w, i);
      return;
    }
    // Words after the type that do not begin with a key are gathered under a non-key and dropped.
    ++i;
    std::string value = join_until_key(w, i);
    if (key == "default") option.default_value = value;
    if (key == "min") option.min = value;
    if (key == "max") option.max = value;
    if (key == "var") option.choices.push_back(value);
  }
}

} // namespace

std::optional<EngineOption> parse_option_line(std::string_view line) {
  line = without_line_end(line);
  Words w = split_words(line);
  if (w.words.size() < 2 || w.words[0] != "option" || w.words[1] != "name") return std::nullopt;
  size_t i = 2;
  EngineOption option;
  // Without a "type" word, i reaches the end and the check below rejects the line.
  for (; i < w.words.size() && w.words[i] != "type"; ++i) {
    if (!option.name.empty()) option.name += ' ';
    option.name += w.words[i];
  }
  if (option.name.empty() || i + 1 >= w.words.size()) return std::nullopt;
  option.type = w.words[i + 1];
  read_values(option, line, w, i + 2);
  return option;
}

bool read_description_line(EngineDescription& description, std::string_view line) {
  Words w = split_words(without_line_end(line));
  if (w.words.size() >= 2 && w.words[0] == "id" && w.words[1] == "name") {
    // The name keeps the blanks between its words.
    description.name.clear();
    if (w.words.size() > 2)
      description.name = without_line_end(line).substr(w.ends[2] - w.words[2].size());
    return true;
  }
  // An "option" line that fails to parse still counts as read, so the reader does not relay it to
  // the GUI.
  if (w.words.empty() || w.words[0] != "option") return false;
  if (auto option = parse_option_line(line)) description.options.push_back(std::move(*option));
  return true;
}

} // namespace uxbridge
