// Protocol 2 on the real binary: the feature reply for an engine that
// announces options of every type, the GUI's options and settings at the
// engine, the order of "pong" around moves, pondering and "new", setboard
// with a fixed time and depth, and XBoard's extra empty argument.
#include "process_fixture.h"

namespace uxbridge::process_test {
namespace {

// The handshake of an engine that describes itself with `options`.
FakeEngineScript announcing(const std::vector<std::string>& options) {
  FakeEngineScript script;
  script.expect("uci").send("id name Fake Engine 2.0");
  for (const std::string& option : options)
    script.send(option);
  script.send("uciok");
  return script.expect("isready").send("readyok");
}

const std::vector<std::string> kEveryType{
    "option name Hash type spin default 16 min 1 max 1024",
    "option name Threads type spin default 1 min 1 max 64",
    "option name Ponder type check default false",
    "option name SyzygyPath type string default <empty>",
    "option name UCI_AnalyseMode type check default false",
    "option name Skill Level type spin default 20 min 0 max 20",
    "option name Use Book type check default true",
    "option name Style type combo default Normal var Solid var Normal var Risky",
    "option name Clear Hash type button",
    "option name Log File type string default ",
    "option name Book Path type string default /usr/share/book dir",
    "option name Motto type string default say \"hi\"",
    "option name A=B type string default x"};

class Protover : public ProcessTest {
protected:
  // Waits for the GUI line `text`, passing over the lines before it.
  bool gui_line_matching(const std::string& text) {
    return gui_line_where([&](const std::string& line) { return line == text; }).has_value();
  }
};

TEST_F(Protover, FeaturesDeclareTheEngineAndItsOptionsWhichComeBackAsSetoption) {
  auto script = announcing(kEveryType);
  for (const char* line :
       {"setoption name Style value Risky", "setoption name Use Book value false",
        "setoption name Clear Hash", "setoption name Log File value /tmp/a  b.log",
        "setoption name A=B value =", "setoption name Hash value 64",
        "setoption name Threads value 2", "setoption name SyzygyPath value /tb/one dir",
        "setoption name Skill Level value 3", "quit"})
    script.expect(line);
  start(script);
  expect_greeting();
  say("xboard");
  say("protover 2");
  const char* reply[] = {
      "feature ping=1 setboard=1 usermove=1 san=0 time=1 sigint=0 sigterm=0 colors=0 draw=0 "
      "reuse=1 analyze=1 nps=0 variants=\"normal\" memory=1 smp=1 egt=\"syzygy\" "
      "myname=\"Fake Engine 2.0\"",
      "feature option=\"Skill Level -spin 20 0 20\"",
      "feature option=\"Use Book -check 1\"",
      "feature option=\"Style -combo Solid /// *Normal /// Risky\"",
      "feature option=\"Clear Hash -button\"",
      "feature option=\"Log File -file <empty>\"",
      "feature option=\"Book Path -path /usr/share/book dir\"",
      "feature option=\"A=B -string x\"",
      "feature done=1"};
  for (const char* line : reply)
    EXPECT_EQ(gui_line(), line);
  for (const char* line :
       {"accepted ping", "rejected nps", "option Style=Risky", "option Use Book=0",
        "option Clear Hash", "option Log File=/tmp/a  b.log", "option A=B==", "option Motto=x",
        "option Hash=8", "memory 64", "cores 2", "egtpath syzygy /tb/one dir",
        "egtpath scorpio /bb", "option Skill Level=3", "quit"})
    say(line);
  EXPECT_EQ(bridge->wait_exit(kRead), 0);
  EXPECT_EQ(bridge->drain_stdout(kRead), ""); // every line was understood
}

TEST_F(Protover, PongFollowsTheMoveAndTheEndOfNewButNotAPonderSearch) {
  auto script = announcing({});
  script.expect("ucinewgame")
      .expect("isready")
      .sleep_ms(200)
      .send("readyok")
      .expect("position startpos")
      .expect("position startpos moves e2e4")
      .expect("go wtime 30000 btime 30000")
      .sleep_ms(200)
      .send("bestmove e7e5 ponder g1f3")
      .expect("position startpos moves e2e4 e7e5 g1f3")
      .expect("go ponder wtime 30000 btime 30000")
      .expect("quit");
  start_with_rc(script, "");
  expect_greeting();
  say("protover 2");
  ASSERT_TRUE(gui_line_matching("feature done=1"));
  say("new");
  say("hard");
  say("ping 1");
  EXPECT_EQ(gui_line(), "pong 1");
  for (const char* line : {"time 3000", "otim 3000", "usermove e2e4", "ping 2"})
    say(line);
  EXPECT_EQ(gui_line(), "move e7e5"); // the engine searched 200 ms, the ping came at once
  EXPECT_EQ(gui_line(), "pong 2");
  ASSERT_TRUE(engine_received("go ponder"));
  say("ping 3"); // while the engine ponders: at once
  EXPECT_EQ(gui_line(), "pong 3");
  say("quit");
  EXPECT_EQ(bridge->wait_exit(kRead), 0);
  EXPECT_TRUE(appears_in_order(log(), {"input from UCI: <readyok\n>", "sending to stdout: pong 1\n",
                                       "from XBoard: <usermove e2e4>\n"}))
      << log();
}

TEST_F(Protover, SetboardStartsTheGameFromTheFenWithAFixedTimeAndDepth) {
  const std::string fen = "r3k2r/8/8/3pP3/8/8/8/R3K2R w Kq d6 0 30";
  auto script = announcing({});
  script.expect("ucinewgame")
      .expect("isready")
      .send("readyok")
      .expect("position startpos")
      .expect("position fen " + fen)
      .expect("position fen " + fen + " moves e5d6")
      .expect("go movetime 2850 depth 9")
      .send("bestmove e8c8")
      .expect("quit");
  start(script);
  expect_greeting();
  for (const std::string& line :
       std::vector<std::string>{"protover 2", "new", "easy", "st 3", "sd 9", "force",
                                "setboard " + fen, "usermove e5d6", "go"})
    say(line);
  EXPECT_TRUE(gui_line_matching("move e8c8"));
  say("quit");
  EXPECT_EQ(bridge->wait_exit(kRead), 0);
}

// ChessX analyses with "setboard", "post", "st 3" and "go", and sends
// neither "hard" nor "easy": no ponder search may follow the move, or its
// lines would stand in ChessX's pane as the analysis of its own position.
TEST_F(Protover, ChessXSeesOnlyTheLinesOfItsOwnPosition) {
  const std::string fen = "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3";
  auto script = announcing({});
  script.expect("position fen " + fen)
      .expect("go movetime 2850")
      .send("info depth 5 score cp 20 time 10 nodes 50 pv f1b5 a7a6")
      .send("bestmove f1b5 ponder a7a6")
      .expect("quit"); // no ponder search
  start(script);
  expect_greeting();
  for (const std::string& line :
       std::vector<std::string>{"xboard", "protover 2", "setboard " + fen, "post", "st 3", "go"})
    say(line);
  EXPECT_TRUE(gui_line_matching(" 5         20          1         50 f1b5 a7a6"));
  EXPECT_TRUE(gui_line_matching("move f1b5"));
  say("quit");
  EXPECT_EQ(bridge->wait_exit(kRead), 0);
  EXPECT_EQ(bridge->drain_stdout(kRead), "");
}

// "new" keeps the pondering the GUI last asked for.
TEST_F(Protover, PonderingWaitsForHardAndOutlastsNew) {
  auto script = announcing({});
  auto new_game = [&] {
    script.expect("ucinewgame").expect("isready").send("readyok");
    script.expect("position startpos");
  };
  new_game();
  script.expect("position startpos moves e2e4").expect_prefix("go ").send("bestmove e7e5 ponder g1f3");
  new_game();
  script.expect("position startpos moves d2d4").expect_prefix("go ").send("bestmove d7d5 ponder c2c4");
  script.expect("quit");
  start(script);
  expect_greeting();
  for (const char* line : {"new", "easy", "e2e4"})
    say(line);
  EXPECT_EQ(gui_line(), "move e7e5");
  for (const char* line : {"new", "d2d4"})
    say(line);
  EXPECT_EQ(gui_line(), "move d7d5");
  say("quit");
  EXPECT_EQ(bridge->wait_exit(kRead), 0);
}

// A GUI without "force" first (protocol 1 GUIs, GUIs without "ping"): the
// move of the search that "setboard" stopped belongs to the old game.
TEST_F(Protover, SetboardWhileThinkingDropsTheOldGamesMove) {
  const std::string fen = "4k3/8/8/8/8/8/8/4K2R w K - 0 1";
  auto script = announcing({});
  script.expect("ucinewgame")
      .expect("isready")
      .send("readyok")
      .expect("position startpos")
      .expect("position startpos moves e2e4")
      .expect_prefix("go ")
      .expect("stop")
      .send("bestmove e7e5")
      .expect("position fen " + fen)
      .expect_prefix("go ")
      .send("bestmove h1h8");
  start(script);
  expect_greeting();
  for (const std::string& line :
       std::vector<std::string>{"protover 2", "new", "usermove e2e4", "setboard " + fen, "go"})
    say(line);
  auto move = gui_line_where([](const std::string& line) { return line.starts_with("move"); });
  EXPECT_EQ(move, "move h1h8");
  EXPECT_EQ(finish(), 0);
}

TEST_F(Protover, TrailingEmptyArgumentsAreIgnored) {
  FakeEngineScript script = FakeEngineScript().handshake();
  script.save(dir.file("script"));
  launch({uxtest::uxbridge_binary(), engine_command(), dir.path(), "", ""});
  expect_greeting();
  EXPECT_EQ(finish(), 0);
}

} // namespace
} // namespace uxbridge::process_test
