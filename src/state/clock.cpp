/*
 * Keeps both clocks from the level while the GUI sends none, and turns either the GUI's clocks or
 * the kept ones into the time part of a UCI go command. start_kept_clock charges and stops any
 * running clock before starting the other, and kept_clock_move stops the mover's clock, crediting
 * the increment and, at a period's end, the base time again. clock_part checks a fixed move time
 * first, then the GUI's clocks once gui_clocks is set, and otherwise the kept clocks; go_command
 * and go_ponder_command only wrap it.
 */
#include "state/clock.h"

#include <algorithm>

#include "base/text.h"

namespace uxbridge {

Level kept_level(const ClockState& clock) {
  // Zero or negative base and increment means no usable level, so the default applies; an
  // increment-only level such as base 0, inc 2000 is kept as given.
  if (clock.level_base_ms <= 0 && clock.level_inc_ms <= 0) return kDefaultLevel;
  // A negative move count clamps to 0, which means one period for the whole game.
  return Level{std::max(clock.level_moves, 0), clock.level_base_ms, clock.level_inc_ms};
}

void reset_kept_clocks(ClockState& clock) {
  clock.kept = KeptClocks{};
  // Example: a level of 40 moves in 300000 ms puts both clocks at 300000 with neither running.
  clock.kept.white_ms = clock.kept.black_ms = kept_level(clock).base_ms;
}

namespace {

long long& kept_time(ClockState& clock, bool white) {
  return white ? clock.kept.white_ms : clock.kept.black_ms;
}

// Stops the running clock, if any, and takes its time off; the side it was.
std::optional<bool> stop_kept_clock(ClockState& clock, SteadyTime now) {
  std::optional<bool> side = clock.kept.running;
  if (!side) return side;
  // Elapsed time is truncated to whole milliseconds before it is subtracted.
  auto taken = std::chrono::duration_cast<std::chrono::milliseconds>(now - clock.kept.since);
  kept_time(clock, *side) -= taken.count();
  clock.kept.running.reset();
  return side;
}

} // namespace

void start_kept_clock(ClockState& clock, bool white, SteadyTime now) {
  stop_kept_clock(clock, now);
  clock.kept.running = white;
  clock.kept.since = now;
}

void kept_clock_move(ClockState& clock, bool white, int moves_made, SteadyTime now) {
  // A move by a side whose clock is not running changes neither clock, so each started clock earns
  // at most one increment.
  if (clock.kept.running != white) return;
  stop_kept_clock(clock, now);
  Level level = kept_level(clock);
  kept_time(clock, white) += level.inc_ms;
  // Example: at 40 moves per period, the 40th and 80th moves add base_ms again; a moves_made of 0
  // never does.
  if (level.moves > 0 && moves_made > 0 && moves_made % level.moves == 0)
    kept_time(clock, white) += level.base_ms;
}

namespace {

struct GoClocks {
  long long wtime, btime;
  int inc_ms, movestogo;
};

// The moves left in the current period, for a side that has made
// `moves_made` moves of the game: the same rule for every clock.
int moves_to_go(int level_moves, int moves_made) {
  // Example: level 40 with 45 moves made gives 40 - 5 = 35; with exactly 40 made it gives 40, a
  // full new period.
  return level_moves > 0 ? level_moves - moves_made % level_moves : 0;
}

// The GUI's clocks, never below the floor: engines read 0 as no limit, and
// some never move on a negative time.
GoClocks gui_go_clocks(const ClockState& clock, bool engine_is_white, int moves_made) {
  // Centiseconds times 10 give ms: 6000 cs goes out as 60000 ms, while 0 or a negative value goes
  // out as 100.
  long long own = std::max(clock.own_time * 10LL, kMinKeptClockMs);
  long long opp = std::max(clock.opp_time * 10LL, kMinKeptClockMs);
  // The engine's clock fills wtime when the engine is White and btime otherwise.
  return GoClocks{engine_is_white ? own : opp, engine_is_white ? opp : own, clock.level_inc_ms,
                  moves_to_go(clock.level_moves, moves_made)};
}

GoClocks kept_go_clocks(const ClockState& clock, int moves_made) {
  Level level = kept_level(clock);
  return GoClocks{std::max(clock.kept.white_ms, kMinKeptClockMs),
                  std::max(clock.kept.black_ms, kMinKeptClockMs), level.inc_ms,
                  moves_to_go(level.moves, moves_made)};
}

std::string clock_part(const ClockState& clock, bool white, int moves_made) {
  std::string depth = clock.depth > 0 ? format(" depth %d", clock.depth) : "";
  // A fixed move time overrides both clock sources; only the depth limit is appended to it.
  if (clock.movetime_ms > 0) return format(" movetime %d", clock.movetime_ms) + depth;
  GoClocks go = clock.gui_clocks ? gui_go_clocks(clock, white, moves_made)
                                 : kept_go_clocks(clock, moves_made);
  std::string text = format(" wtime %lld btime %lld", go.wtime, go.btime);
  // Both sides get the same increment; a zero increment is left out entirely.
  if (go.inc_ms != 0) text += format(" winc %d binc %d", go.inc_ms, go.inc_ms);
  if (go.movestogo > 0) text += format(" movestogo %d", go.movestogo);
  return text + depth;
}

} // namespace

std::string go_command(const ClockState& clock, bool white, int moves_made) {
  return "go" + clock_part(clock, white, moves_made) + "\n";
}

std::string go_ponder_command(const ClockState& clock, bool white, int moves_made) {
  return "go ponder" + clock_part(clock, white, moves_made) + "\n";
}

} // namespace uxbridge
