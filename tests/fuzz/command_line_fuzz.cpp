// Fuzz target: splitting the engine's command line into words. Beyond what
// the sanitizers find, the words of a line that splits must come back
// unchanged from each way of quoting them that the splitter promises to
// honour: single quotes, double quotes and backslashes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace {

using Words = std::vector<std::string>;

std::string in_single_quotes(const std::string& word) {
  std::string quoted = "'";
  for (char c : word)
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string in_double_quotes(const std::string& word) {
  std::string quoted = "\"";
  for (char c : word) {
    if (c == '"' || c == '\\' || c == '$' || c == '`') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

std::string with_backslashes(const std::string& word) {
  std::string quoted;
  for (char c : word) {
    quoted += '\\';
    quoted += c;
  }
  return word.empty() ? "''" : quoted;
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
  expect_same_words(words, with_backslashes, "backslashes");
  return 0;
}
