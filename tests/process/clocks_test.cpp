// Clocks for GUIs that send none: the bridge keeps both clocks from the level
// (or from XBoard's default of 40 moves in 5 minutes) and takes off what each
// side thinks, until the GUI's "time" and "otim" take over.
#include "process_fixture.h"

#include <cstdio>
#include <functional>
#include <thread>

namespace uxbridge::process_test {
namespace {

struct FirstGo {
  const char* name;
  std::vector<std::string> gui; // the GUI's lines up to the engine's first search
  const char* go;               // the go command of that search
};

void PrintTo(const FirstGo& c, std::ostream* os) {
  *os << c.name;
}

void new_game(FakeEngineScript& e) {
  e.expect("ucinewgame")
      .expect("isready")
      .send("readyok")
      .expect("position startpos");
}

class FirstSearch : public ProcessTest, public ::testing::WithParamInterface<FirstGo> {};

// No clock has run before the first search, so its clocks are the base times.
TEST_P(FirstSearch, GetsTheBaseTimesOfTheLevel) {
  const std::vector<std::string>& gui = GetParam().gui;
  auto script = FakeEngineScript().handshake();
  if (gui.front() == "new") new_game(script);
  // Without "new" the engine has been given no position yet: the first search sends one.
  script.expect(gui.back() == "e2e4" ? "position startpos moves e2e4" : "position startpos moves");
  script.expect(GetParam().go).send("bestmove d7d5");
  start(script);
  expect_greeting();
  for (const std::string& line : gui)
    say(line);
  EXPECT_EQ(gui_line(), "move d7d5");
  EXPECT_EQ(finish(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FirstSearch,
    ::testing::Values(
        // GNOME Chess: no "new", no clock, no level.
        FirstGo{"NoLevelAtAllGetsXBoardsDefault",
                {"xboard", "random", "go"},
                "go wtime 300000 btime 300000 movestogo 40"},
        FirstGo{"NoLevelAfterNew", {"new", "e2e4"}, "go wtime 300000 btime 300000 movestogo 40"},
        // Knights: its dialog said 10 minutes.
        FirstGo{"ALevelWithoutTimeGetsTheDefault",
                {"new", "level 40 0 0", "e2e4"},
                "go wtime 300000 btime 300000 movestogo 40"},
        // eboard
        FirstGo{"BaseInMinutesWithIncrement",
                {"new", "level 0 2 2", "e2e4"},
                "go wtime 120000 btime 120000 winc 2000 binc 2000"},
        FirstGo{"BaseInMinutesAndSeconds",
                {"new", "level 0 0:20 0.2", "e2e4"},
                "go wtime 20000 btime 20000 winc 200 binc 200"},
        FirstGo{"MovesPerPeriod",
                {"new", "level 30 1:30 0", "e2e4"},
                "go wtime 90000 btime 90000 movestogo 30"},
        FirstGo{"AnIncrementAloneIsALevel",
                {"new", "level 0 0 3", "e2e4"},
                "go wtime 100 btime 100 winc 3000 binc 3000"},
        FirstGo{"TheGuisClocksRule",
                {"new", "level 40 5 0", "time 1000", "otim 900", "e2e4"},
                "go wtime 9000 btime 10000 movestogo 40"}),
    [](const auto& info) { return std::string(info.param.name); });

struct GoClocks {
  long long wtime = -1, btime = -1;
  int movestogo = -1;
};

// The clocks of the last "go wtime" command the engine received.
GoClocks last_go(const std::string& record) {
  GoClocks clocks;
  size_t at = record.rfind("go wtime ");
  if (at == std::string::npos) return clocks;
  std::sscanf(record.c_str() + at, "go wtime %lld btime %lld movestogo %d", &clocks.wtime,
              &clocks.btime, &clocks.movestogo);
  return clocks;
}

using Clock = std::chrono::steady_clock;

long long ms_since(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Each side's thinking time comes off its own clock. The engine's 300 ms and
// the opponent's 300 ms are pauses the test makes (each is at least that
// long); no clock can lose more than the whole conversation took.
TEST_F(ProcessTest, TheBridgeTakesEachSidesThinkingTimeOffItsClock) {
  auto script = FakeEngineScript().handshake();
  script.expect("position startpos moves")
      .expect("go wtime 300000 btime 300000 movestogo 40")
      .sleep_ms(300)
      .send("bestmove e2e4")
      .expect("position startpos moves e2e4 e7e5")
      .expect_prefix("go wtime ")
      .send("bestmove g1f3");
  auto started = Clock::now();
  start(script);
  expect_greeting();
  for (const char* line : {"xboard", "random", "go"}) // GNOME Chess
    say(line);
  ASSERT_EQ(gui_line(), "move e2e4");
  std::this_thread::sleep_for(300ms); // the opponent thinks
  for (const char* line : {"force", "e7e5", "go"})
    say(line);
  ASSERT_EQ(gui_line(), "move g1f3");
  long long longest = ms_since(started);
  GoClocks clocks = last_go(record());
  EXPECT_LE(clocks.wtime, 300000 - 300);
  EXPECT_GE(clocks.wtime, 300000 - longest);
  EXPECT_LE(clocks.btime, 300000 - 300);
  EXPECT_GE(clocks.btime, 300000 - longest);
  EXPECT_EQ(clocks.movestogo, 39);
  EXPECT_EQ(finish(), 0);
}

// One move per period of 10 seconds: each move ends a period, and the base
// time comes back on top of what is left.
TEST_F(ProcessTest, EachNewPeriodBringsTheBaseTimeBack) {
  auto script = FakeEngineScript().handshake();
  new_game(script);
  script.expect("go wtime 10000 btime 10000 movestogo 1")
      .sleep_ms(200)
      .send("bestmove e2e4")
      .expect("position startpos moves e2e4 e7e5")
      .expect_prefix("go wtime ")
      .send("bestmove g1f3");
  auto started = Clock::now();
  start(script);
  expect_greeting();
  for (const char* line : {"new", "level 1 0:10 0", "white", "go"})
    say(line);
  ASSERT_EQ(gui_line(), "move e2e4");
  say("e7e5");
  ASSERT_EQ(gui_line(), "move g1f3");
  long long longest = ms_since(started);
  GoClocks clocks = last_go(record());
  EXPECT_LE(clocks.wtime, 20000 - 200);
  EXPECT_GE(clocks.wtime, 20000 - longest);
  EXPECT_LE(clocks.btime, 20000);
  EXPECT_GE(clocks.btime, 20000 - longest);
  EXPECT_EQ(clocks.movestogo, 1);
  EXPECT_EQ(finish(), 0);
}

} // namespace
} // namespace uxbridge::process_test
