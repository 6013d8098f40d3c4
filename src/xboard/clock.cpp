/*
 * Keeps the GUI's clock state and turns it into the clock fields of UCI "go" commands. "time" and
 * "otim" store the clocks, and "level" stores the moves per session, the starting moves to go and
 * the increment. go_command builds its text first and only then counts down the moves to go, while
 * go_ponder_command leaves the count alone.
 */
#include "xboard/clock.h"

#include "app/text.h"

namespace uxbridge {

void read_time(ClockState& clock, std::string_view line) {
  // substr(4) skips the four letters of the keyword; the rest is the number.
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
  // Example: "level 40 5 0" starts a session with 40 moves to go.
  clock.movestogo = clock.level_moves;
  if (!tokens.next(" ")) return; // the base time: the clocks of "time" and "otim" carry it
  // The increment comes in seconds and may have a fraction ("0.2").
  if (auto increment = tokens.next(" ")) clock.level_inc_ms = seconds_to_ms(*increment);
}

void count_down_movestogo(ClockState& clock) {
  if (clock.movestogo <= 0) return;
  // Example: with level_moves 40, movestogo 1 drops to 0 and restarts at 40. With level 0,
  // movestogo stays 0 and is never sent.
  if (--clock.movestogo <= 0) clock.movestogo = clock.level_moves;
}

namespace {

std::string clock_part(const ClockState& clock, bool engine_is_white) {
  // The factor 10 turns the GUI's clock values into UCI milliseconds, in 64 bits: 30000 becomes
  // 300000.
  long long own = clock.own_time * 10LL, opp = clock.opp_time * 10LL;
  std::string text =
      format(" wtime %lld btime %lld", engine_is_white ? own : opp, engine_is_white ? opp : own);
  if (clock.level_inc_ms != 0)
    text += format(" winc %d binc %d", clock.level_inc_ms, clock.level_inc_ms);
  if (clock.movestogo > 0) text += format(" movestogo %d", clock.movestogo);
  return text;
}

} // namespace

std::string go_command(ClockState& clock, bool engine_is_white) {
  std::string command = "go" + clock_part(clock, engine_is_white) + "\n";
  // The count goes down after the text is built, so this command still carries the count for the
  // current move.
  count_down_movestogo(clock);
  return command;
}

std::string go_ponder_command(const ClockState& clock, bool engine_is_white) {
  return "go ponder" + clock_part(clock, engine_is_white) + "\n";
}

} // namespace uxbridge
