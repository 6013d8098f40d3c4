/*
 * Small text helpers for the parsers: line-end trimming, number parsing that clamps instead of
 * overflowing, printf-style formatting into a std::string, and a Tokenizer that hands out tokens
 * from the view it has left.
 */
#include "base/text.h"

#include <climits>
#include <cstdio>

namespace uxbridge {

void strip_newline(std::string& text) {
  if (!text.empty() && text.back() == '\n') {
    text.pop_back();
    if (!text.empty() && text.back() == '\r') text.pop_back();
  }
}

namespace {

bool is_space(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

} // namespace

// Leading whitespace, one sign, then digits up to the first non-digit; text without digits gives
// 0. The sum is capped at INT_MAX+1, so "-2147483648" gives INT_MIN and longer numbers clamp
// instead of overflowing.
int int_value(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && is_space(text[i]))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && is_digit(text[i]); ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

int seconds_to_ms(std::string_view text) {
  long long ms = static_cast<long long>(int_value(text)) * 1000;
  size_t dot = text.find('.');
  size_t digits_end = text.find_first_not_of("+-0123456789 \t");
  // The fraction counts only when the dot directly follows the sign, digits and blanks. "1.5"
  // gives 1000+500 = 1500. "-0.25" gives 0-250 = -250: the sign is taken from the text, because
  // the integer part of "-0" is zero. Digits after the third are ignored.
  if (dot != std::string_view::npos && dot == digits_end) {
    bool negative = text.find('-') < dot;
    long long fraction = 0;
    int scale = 100;
    for (size_t i = dot + 1; i < text.size() && is_digit(text[i]) && scale > 0; ++i, scale /= 10)
      fraction += (text[i] - '0') * scale;
    ms += negative ? -fraction : fraction;
  }
  if (ms > INT_MAX) return INT_MAX;
  if (ms < INT_MIN) return INT_MIN;
  return static_cast<int>(ms);
}

std::string vformat(const char* fmt, va_list args) {
  va_list copy;
  va_copy(copy, args);
  char small[256];
  // args can be walked only once, so the first pass uses a copy. When the text does not fit, n is
  // its full length, and the second pass writes n characters plus the terminating NUL into the
  // string's own buffer.
  int n = std::vsnprintf(small, sizeof small, fmt, copy);
  va_end(copy);
  if (n < 0) return {};
  if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
  std::string text(static_cast<size_t>(n), '\0');
  std::vsnprintf(text.data(), text.size() + 1, fmt, args);
  return text;
}

std::string format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string text = vformat(fmt, args);
  va_end(args);
  return text;
}

std::string_view without_line_end(std::string_view token) {
  while (!token.empty() && (token.back() == '\n' || token.back() == '\r'))
    token.remove_suffix(1);
  return token;
}

std::string_view take_line(std::string_view& text) {
  size_t end = text.find('\n');
  std::string_view line = text.substr(0, end == text.npos ? end : end + 1);
  text.remove_prefix(line.size());
  return line;
}

namespace {

// find_first_of would search the delimiters once per character of the text
// (a call each); the sets here hold one or two characters.
bool is_one_of(char c, std::string_view set) {
  for (char member : set)
    if (c == member) return true;
  return false;
}

} // namespace

std::optional<std::string_view> Tokenizer::next(std::string_view delimiters) {
  size_t begin = 0;
  while (begin < rest_.size() && is_one_of(rest_[begin], delimiters))
    ++begin;
  if (begin == rest_.size()) {
    rest_ = {};
    return std::nullopt;
  }
  size_t end = begin;
  while (end < rest_.size() && !is_one_of(rest_[end], delimiters))
    ++end;
  std::string_view token = rest_.substr(begin, end - begin);
  // Steps past the single delimiter that ended the token. A run of further delimiters is skipped
  // by the next call: with rest_ "a  b" and " ", the calls give "a", then "b", then nothing.
  rest_ = end == rest_.size() ? std::string_view{} : rest_.substr(end + 1);
  return token;
}

} // namespace uxbridge
