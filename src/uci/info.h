// The engine's "info" lines: the search record they fill, the thinking lines
// the GUI receives, the pending mate notice and the analysis status line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace uxbridge {

struct ThinkingRecord {
  std::string depth;
  std::string score; // centipawns, or the mate score 32767 - 2n (negated when mated)
  std::string time;  // centiseconds
  std::string nodes;
  std::string pv; // the rest of the line after "pv", its line end included
  int currmovenumber = 0;
  int max_currmovenumber = 0;
  std::string currmove;
};

struct InfoState {
  ThinkingRecord thinking;
  bool started = false;  // false: the next info line starts a fresh record
  std::string mate_text; // "White mates" / "Black mates", sent after the next move reply
};

// Takes one line that begins with "info" into `state`; returns the thinking
// line for the GUI, if the line calls for one.
std::optional<std::string> apply_info_line(InfoState& state, std::string_view line,
                                           bool engine_is_white, bool analyze_mode);

std::string thinking_line(const ThinkingRecord& record);
std::string status_line(const ThinkingRecord& record);

} // namespace uxbridge
