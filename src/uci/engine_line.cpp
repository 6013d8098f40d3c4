/*
 * Finds the command word of an engine line and extracts the free text that ends one, such as a
 * principal variation.
 */
#include "uci/engine_line.h"

#include "base/text.h"

namespace uxbridge {

std::string_view first_word(std::string_view line) {
  size_t begin = line.find_first_not_of(kUciBlanks);
  if (begin == std::string_view::npos) return {};
  // The word also ends at a carriage return or line feed, so neither is part of it.
  size_t end = line.find_first_of(" \t\r\n", begin);
  return line.substr(begin, end == std::string_view::npos ? end : end - begin);
}

std::string rest_of_line(std::string_view text) {
  size_t begin = text.find_first_not_of(kUciBlanks);
  if (begin == std::string_view::npos) return {};
  std::string rest(without_line_end(text.substr(begin)));
  for (char& c : rest)
    if (c == '\t') c = ' ';
  return rest;
}

} // namespace uxbridge
