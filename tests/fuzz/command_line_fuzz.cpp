// Fuzz target: splitting the engine's command line into words. Beyond what
// the sanitizers find, the words of a line that splits must come back
// unchanged when each is written in single quotes, or in double quotes (a
// quote of the same kind inside goes in the other quotes, next to them).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace {

using Words = std::vector<std::string>;

// The word in runs: what `quote` may not hold goes in the other quotes.
std::string quoted_runs(const std::string& word, char quote) {
  const char other = quote == '\'' ? '"' : '\'';
  std::string line;
  bool open = false;
  for (char c : word) {
    if (c == quote) {
      if (open) line += quote;
      open = false;
      line += std::string{other, c, other};
    } else {
      if (!open) line += quote;
      open = true;
      line += c;
    }
  }
  return word.empty() ? std::string(2, quote) : open ? line + quote : line;
}

std::string in_single_quotes(const std::string& word) {
  return quoted_runs(word, '\'');
}

std::string in_double_quotes(const std::string& word) {
  return quoted_runs(word, '"');
}

void expect_same_words(const Words& words, std::string (*quote)(const std::string&),
                       const char* how) {
  std::string line;
  for (const auto& word : words)
    line += quote(word) + " \t";
  Words again;
  if (uxbridge::platform::split_command_line(line, again) && again == words) return;
  std::fprintf(stderr, "the words of the line do not come back from %s: <%s>\n", how, line.c_str());
  std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string line(reinterpret_cast<const char*>(data), size);
  Words words;
  if (!uxbridge::platform::split_command_line(line, words)) return 0;
  expect_same_words(words, in_single_quotes, "single quotes");
  expect_same_words(words, in_double_quotes, "double quotes");
  return 0;
}
