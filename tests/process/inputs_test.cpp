// Lines from either side that the bridge must not take at face value: info
// lines without a score of their own, free text after "info string", the
// "no legal move" answers of an engine, and GUI lines beyond the line limit.
#include "process_fixture.h"

namespace uxbridge::process_test {
namespace {

FakeEngineScript new_game(FakeEngineScript script) {
  return script.expect("setoption name Clear Hash")
      .expect("isready")
      .send("readyok")
      .expect("position startpos");
}

TEST_F(ProcessTest, OnlyInfoLinesWithAScoreMakeThinkingLinesAndCurrmoveCountsAnywhere) {
  auto script = new_game(FakeEngineScript().handshake());
  script.expect("go infinite")
      .send("info depth 12 time 1250 nodes 456 score cp 31 pv g1f3")
      .send("info depth 13 currmove d2d4 currmovenumber 2")
      .send("info depth 13 currmove c2c4 currmovenumber 30")
      .send("info string depth 40 score cp 999 pv a2a3")
      .send("info depth 13 currmove d2d4 currmovenumber 2")
      .send("info depth 13 nodes 900 score cp 35 pv d2d4 d7d5");
  start(script);
  expect_greeting();
  for (const char* line : {"new", "force", "analyze"})
    say(line);
  EXPECT_EQ(gui_line(), "12         31        125        456 g1f3");
  EXPECT_EQ(gui_line(), "");
  EXPECT_EQ(gui_line(), "13         35        125        900 d2d4 d7d5");
  EXPECT_EQ(gui_line(), "");
  say(".");
  EXPECT_EQ(gui_line(), "stat01: 125 900 13 28 30 d2d4");
  EXPECT_EQ(finish(), 0);
  EXPECT_EQ(bridge->drain_stdout(kRead), "");
}

} // namespace
} // namespace uxbridge::process_test
