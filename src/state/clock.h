// The clocks and the time control as the engine is to learn them, and the go
// commands that hand them over. The GUI's clocks ("time", "otim") rule once
// they come; until then the bridge keeps both clocks itself from the level.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace uxbridge {

using SteadyTime = std::chrono::steady_clock::time_point;

// A time control: moves per period (0: one period for the whole game), the
// base time of each period and the increment per move.
struct Level {
  int moves = 0;
  int base_ms = 0;
  int inc_ms = 0;
};

// For a GUI that names no usable level: XBoard's default, 40 moves in 5 minutes.
constexpr Level kDefaultLevel{40, 5 * 60 * 1000, 0};

// The least a clock goes out as: engines read 0 as no limit at all.
constexpr long long kMinKeptClockMs = 100;

// Both clocks as the bridge keeps them while the GUI sends none: the time
// each side has left, and whose clock runs since when.
struct KeptClocks {
  long long white_ms = kDefaultLevel.base_ms;
  long long black_ms = kDefaultLevel.base_ms;
  std::optional<bool> running; // the side whose clock runs: true for White
  SteadyTime since;
};

struct ClockState {
  int own_time = 0;    // the engine's clock, centiseconds
  int opp_time = 0;    // the opponent's clock, centiseconds
  int level_moves = 0; // moves per time control, 0 for none
  int level_inc_ms = 0;
  int level_base_ms = 0;   // the base time of "level"
  bool gui_clocks = false; // "time" or "otim" came: the GUI's clocks rule from now on
  KeptClocks kept;
  int movetime_ms = 0; // a fixed time per move ("st") instead of the clocks, 0 for none
  int depth = 0;       // a depth limit ("sd"), 0 for none
};

// The level the kept clocks follow: the GUI's, unless it has neither a base
// time nor an increment (or there was none), then kDefaultLevel.
Level kept_level(const ClockState& clock);

// Both kept clocks at the base time of the level, neither running.
void reset_kept_clocks(ClockState& clock);
// Starts `white`'s clock; a clock that runs stops, its time taken off.
void start_kept_clock(ClockState& clock, bool white, SteadyTime now);
// `white` has made its `moves_made`-th move of the game. If its clock ran, it
// stops: the time taken off, the increment added, and the base time added
// again when the move ends a period.
void kept_clock_move(ClockState& clock, bool white, int moves_made, SteadyTime now);

// "go wtime .. btime ..[ winc .. binc ..][ movestogo ..][ depth ..]\n" for a
// search by `white`, from the GUI's clocks (the engine's clock goes out as
// that side's), or from the kept clocks. The moves to go follow from the
// level and `moves_made`, that side's moves in the game so far. Under a
// fixed time per move: "go movetime ..[ depth ..]\n".
std::string go_command(const ClockState& clock, bool white, int moves_made = 0);
// The same for a ponder search, "go ponder ...".
std::string go_ponder_command(const ClockState& clock, bool white, int moves_made = 0);

} // namespace uxbridge
