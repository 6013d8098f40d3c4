// Small text helpers shared by every subsystem: line ends, keyword tests,
// integer values, printf-style formatting and a strtok-like tokenizer.
#pragma once

#include <cstdarg>
#include <optional>
#include <string>
#include <string_view>

namespace uxbridge {

// Removes the line end of a line read from the GUI or a file: the final line
// feed and a carriage return before it (what a text-mode read would drop).
void strip_newline(std::string& text);

inline bool begins_with(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The decimal value of a text: leading white space, an optional sign, digits up
// to the first other character; 0 without digits. Saturates at the int range.
int int_value(std::string_view text);

// A decimal number of seconds ("12", "0.2", "1.25") in milliseconds; the part
// before any other character counts, so "5:30" gives 5000.
int seconds_to_ms(std::string_view text);

std::string format(const char* fmt, ...) __attribute__((format(gnu_printf, 1, 2)));
std::string vformat(const char* fmt, va_list args);

// Removes the line end characters that a token taken at blanks only may carry.
std::string_view without_line_end(std::string_view token);

// Takes the first line, with its line feed, off `text` and returns it (all of
// `text` when it has no line feed).
std::string_view take_line(std::string_view& text);

// Takes tokens one after another from a line, like strtok: runs of delimiters
// separate like one, and the delimiter set may change from call to call.
class Tokenizer {
public:
  explicit Tokenizer(std::string_view text) : rest_(text) {}

  std::optional<std::string_view> next(std::string_view delimiters);

  // What follows the last token and the one delimiter that ended it.
  std::string_view rest() const { return rest_; }

private:
  std::string_view rest_;
};

} // namespace uxbridge
