/*
 * Tests how ClockState turns XBoard clock commands into UCI "go" lines. "time" and "otim" give
 * centiseconds, which go out as milliseconds, and the engine's colour decides which becomes wtime.
 * read_level sets moves, base time and increment. When the GUI sends no time, start_kept_clock and
 * kept_clock_move keep the clocks for the bridge, and the number of moves made decides movestogo.
 */
#include <gtest/gtest.h>

#include <climits>

#include "xboard/clock_commands.h"

namespace uxbridge {
namespace {

TEST(GoCommand, SendsBothClocksInMillisecondsFromTheEnginesSide) {
  ClockState clock;
  read_time(clock, "time 600");
  read_otim(clock, "otim 500");
  // "time 600" is 600 centiseconds, so 6000 ms. With the engine playing White it becomes wtime;
  // with Black it becomes btime.
  EXPECT_EQ(go_command(clock, true), "go wtime 6000 btime 5000\n");
  EXPECT_EQ(go_command(clock, false), "go wtime 5000 btime 6000\n");
  EXPECT_EQ(go_ponder_command(clock, false), "go ponder wtime 5000 btime 6000\n");
}

// Engines read 0 as no limit, and some never move on a negative time.
TEST(GoCommand, GuiClocksOfZeroOrBelowGoOutAsTheFloor) {
  // Each value of zero or less, including a missing number, goes out as 100 ms. "time 10" is
  // exactly 100 ms, and "otim 11" goes out unchanged as 110.
  for (auto [time, otim, go] : {std::tuple{"time", "otim -3", "go wtime 100 btime 100\n"},
                                {"time 0", "otim 0", "go wtime 100 btime 100\n"},
                                {"time -50", "otim 9", "go wtime 100 btime 100\n"},
                                {"time 10", "otim 11", "go wtime 100 btime 110\n"}}) {
    ClockState clock;
    read_time(clock, time);
    read_otim(clock, otim);
    EXPECT_EQ(go_command(clock, true), go) << time << ", " << otim;
  }
}

// The moves to go follow from the level and the moves the engine's side has
// made in the game, so a takeback or a new game counts right at once.
TEST(GoCommand, MovesToGoFollowTheMovesMadeInTheGame) {
  ClockState clock;
  read_time(clock, "time 600");
  read_otim(clock, "otim 500");
  read_level(clock, "level 40 5 12");
  EXPECT_EQ(clock.level_inc_ms, 12000);
  // movestogo is the level's moves minus the engine's moves made, counted within the current
  // period. So 40 moves made gives 40 again, and 41 gives 39.
  for (auto [made, togo] : {std::pair{0, 40}, {1, 39}, {39, 1}, {40, 40}, {41, 39}, {79, 1}}) {
    std::string tail = " winc 12000 binc 12000 movestogo " + std::to_string(togo) + "\n";
    EXPECT_EQ(go_command(clock, true, made), "go wtime 6000 btime 5000" + tail) << made;
    EXPECT_EQ(go_ponder_command(clock, true, made), "go ponder wtime 6000 btime 5000" + tail)
        << made;
  }
  read_level(clock, "level 3 0:30 0");
  // An increment of 0 leaves out winc and binc.
  EXPECT_EQ(go_command(clock, false, 0), "go wtime 5000 btime 6000 movestogo 3\n");
  // The call is repeated to show that go_command does not consume a move or change the clock
  // state.
  EXPECT_EQ(go_command(clock, false, 0), "go wtime 5000 btime 6000 movestogo 3\n");
}

TEST(Level, ReadsItsTokensAtBlanks) {
  struct Case {
    const char* line;
    int moves, base_ms, inc_ms;
  };
  // Missing tokens keep their old values, so "level 30 1" keeps the 7000 ms increment. Several
  // blanks count as one. In "level 5:30" the single token is read as the moves, 5, and the base
  // stays 8000.
  for (Case c :
       {Case{"level 40 5 0", 40, 300000, 0}, Case{"level  0   5:30  0.2", 0, 330000, 200},
        Case{"level 30 1", 30, 60000, 7000}, Case{"level", 9, 8000, 7000},
        Case{"level 5:30", 5, 8000, 7000}}) {
    ClockState clock;
    clock.level_moves = 9;
    clock.level_base_ms = 8000;
    clock.level_inc_ms = 7000;
    read_level(clock, c.line);
    EXPECT_EQ(clock.level_moves, c.moves) << c.line;
    EXPECT_EQ(clock.level_base_ms, c.base_ms) << c.line;
    EXPECT_EQ(clock.level_inc_ms, c.inc_ms) << c.line;
  }
  ClockState none;
  // No time or otim has been read, so the kept clocks start at the 60000 ms base.
  read_level(none, "level 0 1 0");
  EXPECT_EQ(go_command(none, true), "go wtime 60000 btime 60000\n");
}

TEST(Level, ReadsTheBaseTimeInMinutesOrMinutesAndSeconds) {
  // A trailing colon counts as zero seconds. Text that is not a number, or is negative, gives 0.
  // An overflowing value stops at INT_MAX.
  for (auto [text, ms] : {std::pair{"5", 300000},
                          {"0:20", 20000},
                          {"1:30", 90000},
                          {"0", 0},
                          {"2:", 120000},
                          {"x", 0},
                          {"-3", 0},
                          {"99999999", INT_MAX}}) {
    EXPECT_EQ(base_time_ms(text), ms) << text;
  }
}

// The bridge's own clocks, at times the test chooses.
SteadyTime at(int ms) {
  // The times are offsets from the zero SteadyTime, so the tests need no real clock.
  return SteadyTime{} + std::chrono::milliseconds(ms);
}

TEST(KeptClocks, TakeEachSidesTimeOffAndAddTheIncrementForATimedMove) {
  ClockState clock;
  read_level(clock, "level 0 1 2");
  start_kept_clock(clock, true, at(0));
  kept_clock_move(clock, true, 1, at(5000)); // White thought 5 s
  start_kept_clock(clock, false, at(5000));
  kept_clock_move(clock, false, 1, at(8250)); // Black thought 3.25 s
  // White has 60000 - 5000 + 2000 = 57000 and Black has 60000 - 3250 + 2000 = 58750.
  EXPECT_EQ(go_command(clock, true, 1), "go wtime 57000 btime 58750 winc 2000 binc 2000\n");
  // A move while the mover's clock does not run was not timed: no increment.
  kept_clock_move(clock, true, 2, at(9000));
  start_kept_clock(clock, false, at(9000));
  kept_clock_move(clock, true, 2, at(10000));
  EXPECT_EQ(clock.kept.running, false); // Black's clock runs on
  // Starting the other clock takes the time off, without an increment.
  start_kept_clock(clock, true, at(10500));
  // Starting White's clock at 10500 charges Black for the 1500 ms since 9000: 58750 - 1500 =
  // 57250.
  EXPECT_EQ(go_ponder_command(clock, true, 2),
            "go ponder wtime 57000 btime 57250 winc 2000 binc 2000\n");
}

TEST(KeptClocks, AddTheBaseTimeAgainAtTheEndOfEachPeriod) {
  ClockState clock;
  read_level(clock, "level 2 0:10 0");
  for (int move = 1; move <= 4; ++move) {
    start_kept_clock(clock, true, at(0));
    kept_clock_move(clock, true, move, at(1000));
  }
  // Four 1000 ms moves are charged. The 10000 ms base is added again after moves 2 and 4, which
  // ends a period of 2 moves each.
  EXPECT_EQ(clock.kept.white_ms, 10000 - 4000 + 2 * 10000);
  EXPECT_EQ(go_command(clock, true, 4), "go wtime 26000 btime 10000 movestogo 2\n");
  EXPECT_EQ(go_command(clock, true, 5), "go wtime 26000 btime 10000 movestogo 1\n");
}

TEST(KeptClocks, NeverGoOutAsZeroAndRestartWithTheLevel) {
  ClockState clock;
  read_level(clock, "level 0 0:01 0");
  start_kept_clock(clock, false, at(0));
  kept_clock_move(clock, false, 1, at(4000));
  EXPECT_EQ(clock.kept.black_ms, -3000);
  // Black's clock is at -3000 and goes out as the 100 ms floor.
  EXPECT_EQ(go_command(clock, false, 1), "go wtime 1000 btime 100\n");
  read_level(clock, "level 0 0:02 0");
  // A new level restarts both kept clocks at the new 2000 ms base.
  EXPECT_EQ(go_command(clock, false, 1), "go wtime 2000 btime 2000\n");
}

TEST(KeptClocks, FollowXBoardsDefaultWithoutAUsableLevel) {
  struct Case {
    const char* level; // nullptr: none
    const char* go;    // for White's first move
  };
  // With no level, or a base of 0 and no increment, the clocks fall back to 40 moves in 300000 ms.
  // A base of 0 with an increment is kept as given, so the clocks start at the 100 ms floor.
  for (Case c : {Case{nullptr, "go wtime 300000 btime 300000 movestogo 40\n"},
                 Case{"level 40 0 0", "go wtime 300000 btime 300000 movestogo 40\n"},
                 Case{"level 0 0 0", "go wtime 300000 btime 300000 movestogo 40\n"},
                 Case{"level 0 0 3", "go wtime 100 btime 100 winc 3000 binc 3000\n"},
                 Case{"level 60 0:30 0", "go wtime 30000 btime 30000 movestogo 60\n"}}) {
    ClockState clock;
    if (c.level) read_level(clock, c.level);
    EXPECT_EQ(go_command(clock, true, 0), c.go) << (c.level ? c.level : "no level");
  }
}

TEST(KeptClocks, GiveWayToTheGuisClocks) {
  ClockState clock;
  read_level(clock, "level 40 5 0");
  start_kept_clock(clock, true, at(0));
  kept_clock_move(clock, true, 1, at(7000));
  read_otim(clock, "otim 2500");
  // Once otim has arrived, both sides come from the GUI's values rather than the kept clocks.
  // White is 2500 cs, that is 25000 ms, and the engine's own time, never sent, goes out as the
  // floor.
  EXPECT_EQ(go_command(clock, false, 1), "go wtime 25000 btime 100 movestogo 39\n");
}

} // namespace
} // namespace uxbridge
