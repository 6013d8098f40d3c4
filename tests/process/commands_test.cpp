// GUI commands end to end: forwarding, new, clocks, moves, pondering, edit,
// thinking output and the status line.
#include "process_fixture.h"

namespace uxbridge::process_test {
namespace {

// Takes the script by value and returns the extended copy, so a fresh
// `FakeEngineScript().handshake()` can be passed straight in. It appends the engine's side of
// "new": `ucinewgame`, then `isready` answered by `readyok`, then the start position.
FakeEngineScript new_game(FakeEngineScript script) {
  return script.expect("ucinewgame").expect("isready").send("readyok").expect("position startpos");
}

TEST_F(ProcessTest, UnknownLinesAreForwardedByteForByteAndLogged) {
  std::string long_line = "option " + std::string(5000, 'o');
  start_with_rc(FakeEngineScript().handshake(), "");
  expect_greeting();
  // Lines the bridge does not know are passed on unchanged. The empty line, the upper-case "NEW"
  // and the padded "  spaced  " prove that nothing is trimmed or case-folded.
  for (std::string line : {"protover 1", "", "accepted done", "NEW", "  spaced  ", "xboard",
                           "result 1-0 {White mates}", "random", "post", "computer"})
    say(line);
  say(long_line);
  say("done");
  // The GUI's lines are handled in order, so once "done" reaches the engine every earlier line has
  // been dealt with and `finish` cannot cut any off.
  ASSERT_TRUE(engine_received("done\n"));
  EXPECT_EQ(finish(), 0);
  // The record lacks xboard, result, random, post and computer: the bridge consumes those itself.
  // The 5000-character line arrives whole.
  EXPECT_EQ(record(), handshake_bytes() + "protover 1\n\naccepted done\nNEW\n  spaced  \n" +
                          long_line + "\ndone\n");
  // Every GUI line is logged, handled or not, the empty one included. For the long line only its
  // start is matched, so the check does not depend on how the log closes it.
  EXPECT_TRUE(appears_in_order(log(), {"from XBoard: <protover 1>\n", "from XBoard: <>\n",
                                       "from XBoard: <xboard>\n", "from XBoard: <" + long_line}))
      << log();
  EXPECT_NE(log().find("output to UCI: protover 1\n"), std::string::npos);
}

// Whatever line end the engine uses, every line the bridge writes ends in the
// platform's own and carries no carriage return of the engine's.
class EngineLineEnds : public ProcessTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EngineLineEnds, NeverReachTheGuiOrTheLog) {
  const std::string end = GetParam();
  auto script = new_game(FakeEngineScript().handshake());
  script.expect("position startpos moves e2e4")
      .expect("go wtime 300000 btime 300000 movestogo 40")
      .send_raw("info depth 3 score cp 20 time 1250 nodes 99 pv e7e5 g1f3" + end)
      .send_raw("bestmove e7e5" + end)
      .expect("isready")
      .send_raw("readyok" + end + "hello from the engine" + end);
  start_with_rc(script, "");
  expect_greeting();
  say("new");
  say("post");
  say("e2e4");
  // The columns are depth, score, time and nodes, then the pv. Time goes from the engine's
  // milliseconds to centiseconds: 1250 becomes 125.
  const std::string thinking = " 3         20        125         99 e7e5 g1f3";
  EXPECT_EQ(gui_line(), thinking); // without the engine's line end: no empty line follows
  EXPECT_EQ(gui_line(), "move e7e5");
  say("isready"); // the readyok nobody waited for relays the next line
  EXPECT_EQ(gui_line(), "hello from the engine");
  EXPECT_EQ(finish(), 0);
  // Nothing beyond the awaited lines was written. An unstripped "\r" would have shown up here as
  // an extra empty line.
  EXPECT_EQ(bridge->drain_stdout(kRead), "");
  std::string text = log();
  EXPECT_EQ(text.find('\r'), std::string::npos) << text;
  // Whatever line end came in, the log shows each engine line ending in a plain "\n" inside its
  // angle brackets.
  EXPECT_TRUE(appears_in_order(
      text, {"input from UCI: <info depth 3 score cp 20 time 1250 nodes 99 pv e7e5 g1f3\n>\n",
             "sending to stdout: " + thinking + "\ninput from UCI: <bestmove e7e5\n>\n",
             "sending to stdout: move e7e5\n", "input from UCI: <hello from the engine\n>\n",
             "sending to stdout: hello from the engine\nend: "}))
      << text;
}

// Parameters starting with a carriage return are named Crlf, the others Lf.
INSTANTIATE_TEST_SUITE_P(Ends, EngineLineEnds, ::testing::Values("\n", "\r\n"),
                         [](const auto& info) {
                           return std::string(info.param[0] == '\r' ? "Crlf" : "Lf");
                         });

TEST_F(ProcessTest, NewWaitsForReadyokBeforeSendingTheStartPosition) {
  start_with_rc(FakeEngineScript()
                    .handshake()
                    .expect("ucinewgame")
                    .expect("isready")
                    .sleep_ms(300)
                    .send("readyok")
                    .expect("position startpos"),
                "");
  expect_greeting();
  say("new");
  // The engine holds back `readyok` for 300 ms. The log order below proves the bridge waited for
  // it instead of sending the position at once.
  ASSERT_TRUE(engine_received("position startpos\n"));
  EXPECT_EQ(finish(), 0);
  EXPECT_TRUE(appears_in_order(log(), {"output to UCI: isready\n", "input from UCI: <readyok\n>",
                                       "output to UCI: position startpos\n"}))
      << log();
}

// After "new" the engine plays Black: its own clock ("time") goes out as btime.
TEST_F(ProcessTest, PlaysAGameWithClocksPonderHitAndPonderMiss) {
  auto script = new_game(FakeEngineScript().handshake());
  // The engine plays Black, so "time 30000" (centiseconds) becomes btime 300000 and "otim 29000"
  // becomes wtime 290000. "level 40 0:20 0.2" gives winc and binc 200 and movestogo 40. The clocks
  // stay at these GUI values, while movestogo drops to 39 and then 38 as moves are made.
  script.expect("position startpos moves e2e4")
      .expect("go wtime 290000 btime 300000 winc 200 binc 200 movestogo 40")
      .send("info depth 3 score mate 1 time 1259 nodes 99 pv e7e5 g1f3")
      .send_crlf("bestmove e7e5 ponder g1f3")
      .expect("position startpos moves e2e4 e7e5 g1f3")
      .expect("go ponder wtime 290000 btime 300000 winc 200 binc 200 movestogo 39")
      .expect("ponderhit")
      .send("bestmove b8c6 ponder f1b5")
      .expect("position startpos moves e2e4 e7e5 g1f3 b8c6 f1b5")
      .expect("go ponder wtime 290000 btime 300000 winc 200 binc 200 movestogo 38")
      .expect("stop")
      .send("bestmove a7a6")
      .expect("position startpos moves e2e4 e7e5 g1f3 b8c6 d2d4")
      .expect("go wtime 290000 btime 300000 winc 200 binc 200 movestogo 38")
      .send("bestmove e5d4");
  start(script);
  expect_greeting();
  for (const char* line :
       {"new", "hard", "post", "level 40 0:20 0.2", "time 30000", "otim 29000", "e2e4"})
    say(line);
  // The mate score is shown as 32765 rather than as centipawns.
  EXPECT_EQ(gui_line(), " 3      32765        125         99 e7e5 g1f3");
  EXPECT_EQ(gui_line(), "move e7e5");
  // After the move comes the result line for the mate the engine announced.
  EXPECT_EQ(gui_line(), "Black mates");
  say("g1f3"); // at once: a ponder hit
  EXPECT_EQ(gui_line(), "move b8c6");
  say("d2d4"); // a ponder miss: the ponder search's a7a6 is swallowed
  EXPECT_EQ(gui_line(), "move e5d4");
  EXPECT_EQ(finish(), 0);
  EXPECT_EQ(bridge->drain_stdout(kRead), "");
}

TEST_F(ProcessTest, AnalysisAnswersTheStatusRequestAndDropsEveryMove) {
  auto script = new_game(FakeEngineScript().handshake());
  script.expect("go infinite")
      .send("info depth 12 currmovenumber 1")
      .send("info currmovenumber 30 currmove a2a3")
      .send("info currmovenumber 3 currmove g1f3")
      .send("info depth 12 time 1250 nodes 456 score cp 31 pv g1f3")
      .expect("stop")
      .send("bestmove g1f3 ponder g8f6")
      .expect("position startpos moves e2e4")
      .expect("go infinite")
      .expect("stop")
      .send("bestmove e7e5");
  start(script);
  expect_greeting();
  for (const char* line : {"new", "post", "force", "analyze"})
    say(line);
  // Of the four info lines, only the one with a pv produces a thinking line.
  EXPECT_EQ(gui_line(), "12         31        125        456 g1f3");
  say(".");
  // The fields are time 125, nodes 456, depth 12, then 27 and 30, then g1f3. Here 30 is the
  // currmovenumber given with a2a3, and 27 is 30 minus the 3 given with g1f3, the current move.
  EXPECT_EQ(gui_line(), "stat01: 125 456 12 27 30 g1f3");
  // During analysis a move stops the search, sends the new position and starts `go infinite`
  // again. "exit" stops it for good. The bestmove of each stopped search is dropped.
  say("e2e4");
  say("exit");
  say(".");
  // After "exit" the status request is still answered, with the last statistics.
  EXPECT_EQ(gui_line(), "stat01: 125 456 12 27 30 g1f3");
  EXPECT_EQ(finish(), 0);
  EXPECT_EQ(bridge->drain_stdout(kRead), ""); // neither bestmove reached the GUI
}

TEST_F(ProcessTest, EditSetsUpThePositionAndWhiteAndBlackRewriteItsSide) {
  const std::string placement = "4k2r/3p4/8/8/8/8/4P3/R3K3";
  auto script = new_game(FakeEngineScript().handshake());
  // The side on move changes the game; the engine learns it with the next search.
  script.expect("position fen " + placement + " w Qk - 0 1")
      .expect("position fen " + placement + " b Qk - 0 1 moves e2e3")
      .expect_prefix("go wtime ");
  start_with_rc(script, "");
  expect_greeting();
  // Here "#" clears the board, "c" makes the following pieces Black, "zz" is logged as an error
  // and skipped, and "." ends the edit. The rights Qk follow from king e1 with rook a1 and king e8
  // with rook h8.
  for (const char* line : {"new", "edit", "#", "Ke1", "Pe2", "Ra1", "c", "ke8", "pd7", "rh8", "zz",
                           ".", "black", "force", "e2e3", "white", "go"})
    say(line);
  ASSERT_TRUE(engine_received(placement + " b Qk - 0 1 moves e2e3\ngo wtime"));
  EXPECT_EQ(finish(), 0);
  EXPECT_TRUE(appears_in_order(
      log(), {"from XBoard: <edit>\n", "Edit from XBoard: <#>\n", "Error in  ics-edit: <zz>\n",
              "Edit from XBoard: <.>\n", "\nBoard:\n....k..r\n...p....\n", "....P...\nR...K...\n\n",
              "FEN String: " + placement + " w Qk - 0 1\n", "from XBoard: <black>\n"}))
      << log();
}

TEST_F(ProcessTest, InFritzModeTheEditedPositionWaitsForTheNextPositionCommand) {
  auto script = FakeEngineScript().handshake();
  // In Fritz mode nothing goes out at ".". The edited position, with Black to move as set before
  // "edit", is sent only with the next search and with e1f1 appended.
  script.expect("position fen 8/8/8/8/8/8/8/4K2k b - - 0 1 moves e1f1")
      .expect("go wtime 300000 btime 300000 movestogo 40")
      .send("bestmove h1h2");
  start(script);
  expect_greeting();
  for (const char* line : {"fritz", "black", "edit", "Ke1", "c", "kh1", ".", "e1f1", "go"})
    say(line);
  EXPECT_EQ(gui_line(), "move h1h2");
  EXPECT_EQ(finish(), 0);
}

TEST_F(ProcessTest, AnEditedStartPositionIsSentAsTheStartPosition) {
  auto script = FakeEngineScript().handshake();
  script.expect("position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1")
      .expect("position startpos moves e2e4")
      .expect_prefix("go wtime ");
  start(script);
  expect_greeting();
  std::vector<std::string> edit{"force", "edit", "#"};
  const std::string back_rank = "RNBQKBNR";
  // Each file gets its back-rank piece on rank 1 and a pawn on rank 2. After "c" the same
  // upper-case letters go on ranks 8 and 7 as Black's pieces, which rebuilds the start position.
  for (int file = 0; file < 8; ++file) {
    std::string square(1, static_cast<char>('a' + file));
    edit.push_back(back_rank[file] + square + "1");
    edit.push_back("P" + square + "2");
  }
  edit.push_back("c");
  for (int file = 0; file < 8; ++file) {
    std::string square(1, static_cast<char>('a' + file));
    edit.push_back(back_rank[file] + square + "8");
    edit.push_back("P" + square + "7");
  }
  edit.insert(edit.end(), {".", "e2e4", "go"});
  for (const std::string& line : edit)
    say(line);
  // The FEN sent at "." is the full start position. The next position command recognises it and
  // uses startpos instead.
  ASSERT_TRUE(engine_received("position startpos moves e2e4\n"));
  EXPECT_EQ(finish(), 0);
}

TEST_F(ProcessTest, AnEngineThatIgnoresStopIsGivenUpAndItsLateMoveDropped) {
  auto script = new_game(FakeEngineScript().handshake());
  script.expect("position startpos moves e2e4")
      .expect("go wtime 300000 btime 300000 movestogo 40")
      .expect("stop") // never answered
      .expect("ucinewgame")
      .send("bestmove d7d5") // the late answer
      .expect("isready")
      .send("readyok")
      .expect("position startpos")
      .expect("go wtime 300000 btime 300000 movestogo 40")
      .send("bestmove e2e4");
  // After `stop` the bridge waits only 200 ms for a bestmove before it abandons the search.
  bounds += ",stop=200";
  start_with_rc(script, "");
  expect_greeting();
  // Here "force" stops the search the move started. The second "new" goes out even though no
  // bestmove has come, and the late d7d5 must not reach the GUI.
  for (const char* line : {"new", "e2e4", "force", "new", "go"})
    say(line);
  EXPECT_EQ(gui_line(20s), "move e2e4");
  EXPECT_EQ(finish(), 0);
  EXPECT_EQ(bridge->drain_stdout(kRead), "");
  EXPECT_TRUE(appears_in_order(log(), {"search abandoned\n", "input from UCI: <bestmove d7d5\n>",
                                       "bestmove of an abandoned search dropped\n"}))
      << log();
}

TEST_F(ProcessTest, GuiAnswersAtOnceAndEveryPonderCommandFollowsItsGoPonder) {
  // The GUI plays the expected reply as soon as it sees the engine's move:
  // the hand-over between the move reply and the ponder start, many times.
  constexpr int kMoves = 40;
  auto script = new_game(FakeEngineScript().handshake());
  std::string game = " e2e4";
  script.expect("position startpos moves e2e4").expect_prefix("go wtime ");
  for (int i = 0; i < kMoves; ++i) {
    // The moves are plain text to both sides. For i = 12 the reply is a5b12 and the expected move
    // c5d12; only the strings have to match.
    std::string reply = "a" + std::to_string(i % 8 + 1) + "b" + std::to_string(i);
    std::string expected = "c" + std::to_string(i % 8 + 1) + "d" + std::to_string(i);
    script.send("bestmove " + reply + " ponder " + expected);
    game += " " + reply;
    // Each round, the position for pondering is the whole game plus the expected move, then `go
    // ponder`. The GUI playing that very move turns into `ponderhit`.
    script.expect("position startpos moves" + game + " " + expected)
        .expect_prefix("go ponder wtime ")
        .expect("ponderhit");
    game += " " + expected;
  }
  // Answers the search that the last `ponderhit` turned into a normal one.
  script.send("bestmove h1h2");
  start(script);
  expect_greeting();
  say("new");
  say("hard");
  say("e2e4");
  for (int i = 0; i < kMoves; ++i) {
    std::string reply = "a" + std::to_string(i % 8 + 1) + "b" + std::to_string(i);
    ASSERT_EQ(gui_line(), "move " + reply);
    say("c" + std::to_string(i % 8 + 1) + "d" + std::to_string(i));
  }
  EXPECT_EQ(gui_line(), "move h1h2");
  EXPECT_EQ(finish(), 0);
}

TEST_F(ProcessTest, LongEngineLinesAndLongGamesArriveWhole) {
  std::string pv;
  // 1200 moves of five characters each make a pv of 6000 characters.
  for (int i = 0; i < 1200; ++i)
    pv += " e2e4";
  auto script = new_game(FakeEngineScript().handshake());
  std::string moves;
  script.expect("position startpos moves e2e4").expect("go wtime 300000 btime 300000 movestogo 40");
  script.send("info depth 50 score cp 1 pv" + pv);
  script.send("bestmove e7e5");
  moves = " e2e4 e7e5";
  for (int i = 0; i < 300; ++i)
    moves += " g1f3 f6g8 f3g1 g8f6";
  // Skips the position commands for the 1200 earlier moves and stops at the one holding them all.
  script.skip_until("position startpos moves" + moves);
  start(script);
  expect_greeting();
  say("new");
  say("post");
  say("e2e4");
  // The info line gives no time or nodes, so both columns show 0.
  EXPECT_EQ(gui_line(), "50          1          0          0 " + pv.substr(1));
  EXPECT_EQ(gui_line(), "move e7e5");
  say("force");
  for (int i = 0; i < 300; ++i)
    for (const char* move : {"g1f3", "f6g8", "f3g1", "g8f6"})
      say(move);
  say("go");
  // The whole last position: its tail alone repeats in earlier ones, and an
  // end with commands still queued would cut them off.
  ASSERT_TRUE(engine_received("position startpos moves" + moves + "\n", 20s));
  EXPECT_EQ(finish(), 0);
}

} // namespace
} // namespace uxbridge::process_test
