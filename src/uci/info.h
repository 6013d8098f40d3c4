// The engine's "info" lines: the search record they fill, the thinking lines
// the GUI receives, whether the search's move mates, and the analysis status line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "state/thinking.h"

namespace uxbridge {

// Mate scores in the form of the GUI's protocol: protocol 1 "32767 - 2N"
// for a mate in N (negated when mated), protocol 2 "100000 + N" and
// "-100000 - N".
enum class MateScores { protocol1, protocol2 };

// Takes one line that begins with "info" into `state`; returns the thinking
// line for the GUI when the line itself carries a score (a line without one
// would repeat the last score under the new depth). The text after "string"
// is the engine's free text, never keys.
std::optional<std::string> apply_info_line(InfoState& state, std::string_view line,
                                           bool analyze_mode, MateScores form);

std::string thinking_line(const ThinkingRecord& record);
std::string status_line(const ThinkingRecord& record);

} // namespace uxbridge
