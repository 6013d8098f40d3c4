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
  int movestogo = 0; // moves left to the next time control, sent while above 0
};

void count_down_movestogo(ClockState& clock);

// "go wtime .. btime ..[ winc .. binc ..][ movestogo ..]\n" for a search by
// the side given (the engine's clock goes out as that side's); counts down.
std::string go_command(ClockState& clock, bool engine_is_white);
// The same for a ponder search, "go ponder ...", without the count-down.
std::string go_ponder_command(const ClockState& clock, bool engine_is_white);

} // namespace uxbridge
