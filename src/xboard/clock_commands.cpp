#include "xboard/clock_commands.h"

#include <algorithm>
#include <climits>

#include "base/text.h"

namespace uxbridge {

void read_time(ClockState& clock, std::string_view line) {
  clock.own_time = int_value(line.substr(4));
  clock.gui_clocks = true;
}

void read_otim(ClockState& clock, std::string_view line) {
  clock.opp_time = int_value(line.substr(4));
  clock.gui_clocks = true;
}

int base_time_ms(std::string_view text) {
  long long seconds = int_value(text) * 60LL;
  size_t colon = text.find(':');
  if (colon != std::string_view::npos) seconds += int_value(text.substr(colon + 1));
  return static_cast<int>(std::clamp(seconds * 1000, 0LL, static_cast<long long>(INT_MAX)));
}

void read_level(ClockState& clock, std::string_view line) {
  Tokenizer tokens(line);
  tokens.next(" ");
  auto moves = tokens.next(" ");
  if (!moves) return;
  clock.level_moves = int_value(*moves);
  clock.movetime_ms = 0; // a time control replaces a fixed time per move
  if (auto base = tokens.next(" ")) {
    clock.level_base_ms = base_time_ms(*base);
    // The increment comes in seconds and may have a fraction ("0.2").
    if (auto increment = tokens.next(" ")) clock.level_inc_ms = seconds_to_ms(*increment);
  }
  reset_kept_clocks(clock); // a new time control starts
}

} // namespace uxbridge
