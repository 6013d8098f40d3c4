/*
 * Splits the fuzz input into line views and keeps one log for the whole process, opened on first
 * use.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>

namespace uxbridge::fuzzing {

// The views point into data, so they last only as long as the input; "a\n\nb" gives "a", "", "b".
std::vector<std::string_view> input_lines(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
}

Log& null_log() {
  static Log log;
  // UXBRIDGE_FUZZ_LOG, when set, names the log file in place of the null device.
  if (!log.enabled() && !log.open(std::getenv("UXBRIDGE_FUZZ_LOG") ? std::getenv("UXBRIDGE_FUZZ_LOG") : "/dev/null")) {
    std::fprintf(stderr, "cannot open /dev/null for the log\n");
    std::abort();
  }
  return log;
}

} // namespace uxbridge::fuzzing
