#include "state/clock.h"

#include "base/text.h"

namespace uxbridge {

void count_down_movestogo(ClockState& clock) {
  if (clock.movestogo <= 0) return;
  if (--clock.movestogo <= 0) clock.movestogo = clock.level_moves;
}

namespace {

std::string clock_part(const ClockState& clock, bool engine_is_white) {
  std::string depth = clock.depth > 0 ? format(" depth %d", clock.depth) : "";
  if (clock.movetime_ms > 0) return format(" movetime %d", clock.movetime_ms) + depth;
  long long own = clock.own_time * 10LL, opp = clock.opp_time * 10LL;
  std::string text =
      format(" wtime %lld btime %lld", engine_is_white ? own : opp, engine_is_white ? opp : own);
  if (clock.level_inc_ms != 0)
    text += format(" winc %d binc %d", clock.level_inc_ms, clock.level_inc_ms);
  if (clock.movestogo > 0) text += format(" movestogo %d", clock.movestogo);
  return text + depth;
}

} // namespace

std::string go_command(ClockState& clock, bool engine_is_white) {
  std::string command = "go" + clock_part(clock, engine_is_white) + "\n";
  count_down_movestogo(clock);
  return command;
}

std::string go_ponder_command(const ClockState& clock, bool engine_is_white) {
  return "go ponder" + clock_part(clock, engine_is_white) + "\n";
}

} // namespace uxbridge
