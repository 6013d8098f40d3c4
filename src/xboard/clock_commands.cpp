#include "xboard/clock_commands.h"

#include "base/text.h"

namespace uxbridge {

void read_time(ClockState& clock, std::string_view line) {
  clock.own_time = int_value(line.substr(4));
}

void read_otim(ClockState& clock, std::string_view line) {
  clock.opp_time = int_value(line.substr(4));
}

void read_level(ClockState& clock, std::string_view line) {
  Tokenizer tokens(line);
  tokens.next(" ");
  auto moves = tokens.next(" ");
  if (!moves) return;
  clock.level_moves = int_value(*moves);
  clock.movetime_ms = 0; // a time control replaces a fixed time per move
  clock.movestogo = clock.level_moves;
  if (!tokens.next(" ")) return; // the base time: the clocks of "time" and "otim" carry it
  // The increment comes in seconds and may have a fraction ("0.2").
  if (auto increment = tokens.next(" ")) clock.level_inc_ms = seconds_to_ms(*increment);
}

} // namespace uxbridge
