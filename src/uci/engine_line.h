// The words of an engine line. UCI separates tokens by any run of blanks and
// tabs; the engine's line feed ends the last one.
#pragma once

#include <string>
#include <string_view>

namespace uxbridge {

constexpr std::string_view kUciBlanks = " \t";
constexpr std::string_view kUciTokenEnds = " \t\n";

// The line's first word, after any blanks and tabs before it: the command
// ("bestmove", "info", ...). Empty for a line of blanks.
std::string_view first_word(std::string_view line);

// Free text that ends an engine line (a principal variation): without the
// separators before it and the line end after it, each tab a blank.
std::string rest_of_line(std::string_view text);

} // namespace uxbridge
