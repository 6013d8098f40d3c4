// The clocks and the time control as the engine is to learn them, and the go
// commands that hand them over.
#pragma once

#include <string>

namespace uxbridge {

struct ClockState {
  int own_time = 0;    // the engine's clock, centiseconds
  int opp_time = 0;    // the opponent's clock, centiseconds
  int level_moves = 0; // moves per time control, 0 for none
  int level_inc_ms = 0;
  int movestogo = 0;   // moves left to the next time control, sent while above 0
  int movetime_ms = 0; // a fixed time per move ("st") instead of the clocks, 0 for none
  int depth = 0;       // a depth limit ("sd"), 0 for none
};

void count_down_movestogo(ClockState& clock);

// "go wtime .. btime ..[ winc .. binc ..][ movestogo ..][ depth ..]\n" (or
// "go movetime ..[ depth ..]\n" under a fixed time per move) for a search by
// the side given (the engine's clock goes out as that side's); counts down.
std::string go_command(ClockState& clock, bool engine_is_white);
// The same for a ponder search, "go ponder ...", without the count-down.
std::string go_ponder_command(const ClockState& clock, bool engine_is_white);

} // namespace uxbridge
