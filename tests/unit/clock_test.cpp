#include <gtest/gtest.h>

#include "xboard/clock_commands.h"

namespace uxbridge {
namespace {

TEST(GoCommand, SendsBothClocksInMillisecondsFromTheEnginesSide) {
  ClockState clock;
  read_time(clock, "time 600");
  read_otim(clock, "otim 500");
  EXPECT_EQ(go_command(clock, true), "go wtime 6000 btime 5000\n");
  EXPECT_EQ(go_command(clock, false), "go wtime 5000 btime 6000\n");
  EXPECT_EQ(go_ponder_command(clock, false), "go ponder wtime 5000 btime 6000\n");
  read_time(clock, "time");
  read_otim(clock, "otim -3");
  EXPECT_EQ(go_command(clock, true), "go wtime 0 btime -30\n");
}

TEST(GoCommand, CarriesIncrementAndCountsMovesToGoDown) {
  ClockState clock;
  read_level(clock, "level 40 5 12");
  EXPECT_EQ(clock.level_inc_ms, 12000);
  EXPECT_EQ(go_command(clock, true), "go wtime 0 btime 0 winc 12000 binc 12000 movestogo 40\n");
  for (int i = 0; i < 38; ++i)
    go_command(clock, true);
  EXPECT_EQ(go_command(clock, true), "go wtime 0 btime 0 winc 12000 binc 12000 movestogo 1\n");
  EXPECT_EQ(clock.movestogo, 40); // reloaded
  EXPECT_EQ(go_ponder_command(clock, true),
            "go ponder wtime 0 btime 0 winc 12000 binc 12000 movestogo 40\n");
  EXPECT_EQ(clock.movestogo, 40); // the ponder command does not count
}

TEST(Level, ReadsItsTokensAtBlanks) {
  struct Case {
    const char* line;
    int moves, inc_ms, movestogo;
  };
  for (Case c : {Case{"level 40 5 0", 40, 0, 40}, Case{"level  0   5:30  0.2", 0, 200, 0},
                 Case{"level 30 1", 30, 7000, 30}, Case{"level", 9, 7000, 3},
                 Case{"level 5:30", 5, 7000, 5}}) {
    ClockState clock{0, 0, 9, 7000, 3};
    read_level(clock, c.line);
    EXPECT_EQ(clock.level_moves, c.moves) << c.line;
    EXPECT_EQ(clock.level_inc_ms, c.inc_ms) << c.line;
    EXPECT_EQ(clock.movestogo, c.movestogo) << c.line;
  }
  ClockState none;
  read_level(none, "level 0 1 0");
  EXPECT_EQ(go_command(none, true), "go wtime 0 btime 0\n");
}

TEST(CountDown, ReloadsAtZeroAndLeavesZeroAlone) {
  for (auto [before, after] : {std::pair{5, 4}, {1, 40}, {0, 0}, {-2, -2}}) {
    ClockState clock;
    clock.level_moves = 40;
    clock.movestogo = before;
    count_down_movestogo(clock);
    EXPECT_EQ(clock.movestogo, after) << before;
  }
}

} // namespace
} // namespace uxbridge
