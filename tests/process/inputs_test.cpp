// Lines from either side that the bridge must not take at face value: info
// lines without a score of their own, free text after "info string", the
// "no legal move" answers of an engine, engine lines whose words tabs
// separate, GUI lines beyond the line limit, set-up positions that would
// crash an engine, and "quit" in the middle of an edit.
#include "process_fixture.h"

#include "engine/line_reader.h"

#include <functional>

namespace uxbridge::process_test {
namespace {

FakeEngineScript new_game(FakeEngineScript script) {
  return script.expect("ucinewgame").expect("isready").send("readyok").expect("position startpos");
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
  for (const char* line : {"new", "post", "force", "analyze"})
    say(line);
  EXPECT_EQ(gui_line(), "12         31        125        456 g1f3");
  EXPECT_EQ(gui_line(), "13         35        125        900 d2d4 d7d5");
  say(".");
  EXPECT_EQ(gui_line(), "stat01: 125 900 13 28 30 d2d4");
  EXPECT_EQ(finish(), 0);
  EXPECT_EQ(bridge->drain_stdout(kRead), "");
}

TEST_F(ProcessTest, NoLegalMoveAnswersAreLoggedAndNeitherRelayedNorRecorded) {
  auto script = new_game(FakeEngineScript().handshake());
  script.expect("position startpos moves e2e4")
      .expect_prefix("go wtime ")
      .send("bestmove (none)")
      .expect_prefix("go wtime ")
      .send("bestmove 0000 ponder e7e5")
      .expect("position startpos moves e2e4 g1f3")
      .expect_prefix("go wtime ")
      .send("bestmove g8f6");
  start_with_rc(script, "");
  expect_greeting();
  for (const char* line : {"new", "e2e4"})
    say(line);
  ASSERT_TRUE(log_has("no move in the engine's answer: (none)\n"));
  say("go");
  ASSERT_TRUE(log_has("no move in the engine's answer: 0000\n"));
  say("g1f3");
  EXPECT_EQ(gui_line(), "move g8f6");
  EXPECT_EQ(finish(), 0);
  EXPECT_EQ(bridge->drain_stdout(kRead), "");
  EXPECT_TRUE(appears_in_order(log(), {"input from UCI: <bestmove (none)\n>",
                                       "no move in the engine's answer: (none)\n",
                                       "input from UCI: <bestmove 0000 ponder e7e5\n>",
                                       "no move in the engine's answer: 0000\n"}))
      << log();
}

// UCI lets any run of blanks and tabs separate the words of every engine
// line. An info line without time and nodes gives them as 0.
TEST_F(ProcessTest, TabsSeparateTheWordsOfEveryEngineLine) {
  auto script = FakeEngineScript()
                    .expect("uci")
                    .send("id\tname\tTab Engine")
                    .send("option\tname\tHash\ttype\tspin\tdefault\t8\tmin\t1\tmax\t64")
                    .send("uciok\t\t")
                    .expect("setoption name Hash value 32")
                    .expect("isready")
                    .send("readyok\t");
  script.append(new_game(FakeEngineScript()))
      .expect("position startpos moves e2e4")
      .expect_prefix("go wtime ")
      .send("info\tdepth\t5\t \tscore\tcp\t20\tpv\te7e5\tg1f3")
      .send("bestmove\te7e5\tponder\tg1f3")
      .expect("position startpos moves e2e4 e7e5 g1f3")
      .expect_prefix("go ponder wtime ");
  start_with_rc(script, "hash=32\n");
  expect_greeting();
  converse({"xboard", "protover 2"});
  EXPECT_EQ(
      gui_line_where([](const std::string& line) { return line.find("myname") != line.npos; }),
      "feature ping=1 setboard=1 usermove=1 san=0 time=1 sigint=0 sigterm=0 colors=0 draw=0 "
      "reuse=1 analyze=1 nps=0 variants=\"normal\" memory=1 myname=\"Tab Engine\"");
  EXPECT_EQ(gui_line(), "feature done=1");
  converse({"new", "hard", "post", "usermove e2e4", "= 5         20          0          0 e7e5 g1f3",
            "=move e7e5"});
  EXPECT_EQ(finish(), 0);
  EXPECT_EQ(bridge->drain_stdout(kRead), "");
}

// Stockfish crashes on castling rights without their rooks and on a board
// without a king of each colour. What the engine receives, after the
// handshake, is exactly `engine`; the GUI's lines end with "quit" (a line
// "=text" is one the GUI must receive there).
struct PositionCase {
  const char* name;
  bool protover2;
  std::vector<std::string> gui;
  std::vector<std::string> engine;
};

class SetUpPositions : public ProcessTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(SetUpPositions, ReachTheEngineOnlyWhenItCanSearchThem) {
  auto script = FakeEngineScript().handshake();
  std::string expected = handshake_bytes();
  for (const std::string& line : GetParam().engine) {
    script.expect(line);
    if (line == "isready") script.send("readyok");
    expected += line + "\n";
  }
  script.expect("quit");
  start(script);
  expect_greeting();
  if (GetParam().protover2) {
    say("protover 2");
    ASSERT_TRUE(gui_line_where([](const std::string& line) { return line == "feature done=1"; }));
  }
  converse(GetParam().gui);
  EXPECT_EQ(bridge->wait_exit(kRead), 0);
  EXPECT_EQ(record(), expected + "quit\n");
  EXPECT_EQ(bridge->drain_stdout(kRead), "");
}

const std::string kKingsFen = "4k3/8/8/8/8/8/8/4K3 w - - 0 1";
// The first search without the GUI's clocks: the moves go to the engine with it.
const std::string kGo = "go wtime 300000 btime 300000 movestogo 40";

INSTANTIATE_TEST_SUITE_P(
    Cases, SetUpPositions,
    ::testing::Values(
        PositionCase{
            "SetboardLosesCastlingRightsWithoutRooks",
            true,
            {"setboard 4k3/8/8/8/8/8/8/4K3 w KQkq - 0 1", "force", "usermove e1d1", "go", "quit"},
            {"position fen " + kKingsFen, "position fen " + kKingsFen + " moves e1d1", kGo}},
        PositionCase{
            "SetboardWithoutABlackKingIsRefusedAndSoAreMovesUntilNew",
            true,
            {"setboard 8/8/8/8/8/8/8/4K3 w - - 0 1",
             "=tellusererror Illegal position: 8/8/8/8/8/8/8/4K3 w - - 0 1", "usermove e1d1",
             "=Illegal move: e1d1", "go", "new", "force", "usermove e2e4", "go", "quit"},
            {"ucinewgame", "isready", "position startpos", "position startpos moves e2e4", kGo}},
        PositionCase{
            "EditWithOnlyAWhiteKingIsRefusedAndSoAreMovesUntilNew",
            false,
            {"force", "edit", "#", "Ke1", ".", "=tellusererror Illegal position", "e2e4",
             "=Illegal move: e2e4", "go", "e1d1", "=Illegal move: e1d1", "new", "force", "e2e4",
             "go", "quit"},
            {"ucinewgame", "isready", "position startpos", "position startpos moves e2e4", kGo}},
        PositionCase{"AnEditAfterARefusedOneIsTheNextPosition",
                     false,
                     {"force", "edit", "#", "Ke1", "Pa8", "c", "ke8", ".",
                      "=tellusererror Illegal position", "edit", "#", "Ke1", "c", "ke8", ".",
                      "e1d1", "go", "quit"},
                     {"position fen " + kKingsFen, "position fen " + kKingsFen + " moves e1d1",
                      kGo}},
        // "quit" ends the bridge in the middle of an edit as at any other time.
        PositionCase{"QuitInsideAnEdit", false, {"edit", "#", "Ke1", "quit"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Cut at the line limit, the rest of each line would look like a move and a
// piece placement.
TEST_F(ProcessTest, AGuiLineBeyondTheLimitIsDroppedWhole) {
  const std::string filler(LineReader::kMaxLine, 'a');
  auto script = FakeEngineScript().handshake();
  script.expect("position fen 4k3/8/8/8/8/8/8/4K3 w - - 0 1")
      .expect("position fen 4k3/8/8/8/8/8/8/4K3 w - - 0 1 moves e1d1")
      .expect("go wtime 300000 btime 300000 movestogo 40");
  start_with_rc(script, "");
  expect_greeting();
  say("force");
  say(filler + "e2e4");
  for (const char* line : {"edit", "#", "Ke1", "c", "ke8"})
    say(line);
  say(filler + "Qd1");
  say(".");
  say("e1d1");
  say("go");
  ASSERT_TRUE(engine_received("movestogo 40\n"));
  EXPECT_EQ(finish(), 0);
  const std::string expected = handshake_bytes() + "position fen 4k3/8/8/8/8/8/8/4K3 w - - 0 1\n" +
                               "position fen 4k3/8/8/8/8/8/8/4K3 w - - 0 1 moves e1d1\n" +
                               "go wtime 300000 btime 300000 movestogo 40\n";
  EXPECT_TRUE(record() == expected) << record().size() << " bytes: " << record().substr(0, 300);
  auto dropped = [&](size_t tail) { // the line end counts
    return "a line from XBoard beyond " + std::to_string(LineReader::kMaxLine) +
           " bytes dropped (" + std::to_string(filler.size() + tail) + " bytes): <aaaaaaaa";
  };
  EXPECT_TRUE(
      appears_in_order(log(), {"from XBoard: <force>\n", dropped(5), "from XBoard: <edit>\n",
                               "Edit from XBoard: <ke8>\n", dropped(4), "Edit from XBoard: <.>\n"}))
      << log().substr(0, 2000);
}

} // namespace
} // namespace uxbridge::process_test
