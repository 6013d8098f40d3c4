// Protocol-2 commands and the settings commands of both versions against a
// scripted engine: what reaches the engine and the GUI, and when.
#include "bridge_fixture.h"

#include "xboard/protover.h"

namespace uxbridge::testing_support {
namespace {

using Lines = std::vector<std::string>;

// One conversation: the steps are played on the fixture after SetUp, and only what follows the |
// step is compared.
struct ProtocolCase {
  const char* name;
  // GUI lines; "<...>" makes the engine write the text inside; "|" starts
  // the part whose output is checked.
  Lines steps;
  // The lines the engine receives after the | step, in the order they were sent.
  Lines engine_after;
  // The GUI's lines after the | step; an empty list means the GUI must get nothing.
  Lines gui_after;
};

// gtest prints a failing parameter through this, so the case's name appears instead of its raw
// bytes.
void PrintTo(const ProtocolCase& c, std::ostream* os) {
  *os << c.name;
}

class Protocol : public BridgeTest, public ::testing::WithParamInterface<ProtocolCase> {
protected:
  // Four options are listed, so option lines naming Skill Level, MultiPV, Clear Hash or Threads
  // are forwarded, and others such as Skill or Hash reach nobody. memory and cores still send Hash
  // and Threads.
  void SetUp() override {
    {
      // engine_description is written under bridge.mutex before any GUI line is sent.
      std::lock_guard lock(bridge.mutex);
      bridge.engine_description = {"Scripted",
                                   {{"Skill Level", "spin", "20", "0", "20", {}},
                                    {"MultiPV", "spin", "1", "1", "500", {}},
                                    {"Clear Hash", "button", "", "", "", {}},
                                    {"Threads", "spin", "1", "1", "8", {}}}};
    }
    // The GUI's clocks, so that the go commands show the GUI's values.
    gui_says("hard");
    // hard turns pondering on, which is why a move is followed by go ponder. With both clocks at
    // 0, every expected go line shows wtime 100 btime 100.
    gui_says("time 0");
    gui_says("otim 0");
  }
};

// The expectations show the conversions: a mate in 2 becomes 100002 under protocol 2 and 32763
// under protocol 1, mated in 1 becomes -100001 or -32765, and tab-separated engine words are read
// as blank-separated ones.
TEST_P(Protocol, SendsWhatTheCommandsAskForInOrder) {
  engine.on("isready", Lines{"readyok"});
  engine.on("go ponder", Lines{});
  engine.on("go infinite", Lines{});
  // The scripted stop answers according to the bridge's search state. It sends nothing when idle
  // and bestmove x1x2 when a ponder search ends. When the engine was searching its own move, it
  // sends d7d5 ponder c2c4, as after ? in PingAfterAMoveNowFollowsTheMove.
  engine.on("stop", [this](const std::string&) {
    if (bridge.search.idle()) return Lines{};
    return Lines{bridge.search.pondering() ? "bestmove x1x2" : "bestmove d7d5 ponder c2c4"};
  });
  // Searches get no reply of their own, so a bestmove arrives only from a <...> step or from a
  // stop.
  engine.on("go", Lines{});
  for (const std::string& step : GetParam().steps) {
    if (step == "|") {
      // Reading both logs here discards everything before the mark, so the comparison at the end
      // covers only the later steps.
      engine_got();
      gui_got();
    } else if (step.front() == '<') {
      // Strips the first and last characters, the angle brackets, and has the engine write the
      // rest as one line.
      engine.emit({step.substr(1, step.size() - 2)});
    } else {
      gui_says(step);
    }
    engine.settle();
  }
  // Both lists must match exactly, so an extra or missing line on either side fails the case.
  EXPECT_EQ(engine_got(), GetParam().engine_after);
  EXPECT_EQ(gui_got(), GetParam().gui_after);
}

// Black is to move, so usermove e8d7 in the setboard case is Black's move and the bridge then
// searches for White.
const char* kSetUp = "4k3/8/8/8/8/8/4P3/4K3 b - - 3 9";

// A ping while the engine thinks on its move is answered only after the move; during pondering or
// analysis it is answered at once. Under protocol 1, commands the bridge does not handle go to the
// engine word for word. Under protocol 2 they are consumed or, like variant suicide, refused.
// Settings repeated before a game reach the engine only when their value changed. An illegal
// setboard makes the bridge refuse moves until a legal setboard or new.
INSTANTIATE_TEST_SUITE_P(
    Conversations, Protocol,
    testing::Values(
        ProtocolCase{"PingWhileTheEngineIsOnMoveIsAnsweredAfterTheMove",
                     {"protover 2", "e2e4", "|", "ping 7", "<bestmove e7e5 ponder g1f3>"},
                     {"position startpos moves e2e4 e7e5 g1f3", "go ponder wtime 100 btime 100"},
                     {"move e7e5", "pong 7"}},
        ProtocolCase{"PingWhilePonderingIsAnsweredAtOnce",
                     {"protover 2", "e2e4", "<bestmove e7e5 ponder g1f3>", "|", "ping 8"},
                     {},
                     {"pong 8"}},
        ProtocolCase{"PingDuringAnalysisIsAnsweredAtOnce",
                     {"protover 2", "analyze", "|", "ping 9"},
                     {},
                     {"pong 9"}},
        ProtocolCase{
            "PingAfterAMoveNowFollowsTheMove",
            {"protover 2", "e2e4", "|", "?", "ping 10"},
            {"stop", "position startpos moves e2e4 d7d5 c2c4", "go ponder wtime 100 btime 100"},
            {"move d7d5", "pong 10"}},
        ProtocolCase{"AnOptionWhileTheEngineIsOnMoveWaitsForTheMove",
                     {"protover 2", "e2e4", "|", "option Skill Level=3", "ping 1",
                      "<bestmove e7e5 ponder g1f3>"},
                     {"setoption name Skill Level value 3",
                      "position startpos moves e2e4 e7e5 g1f3", "go ponder wtime 100 btime 100"},
                     {"move e7e5", "pong 1"}},
        ProtocolCase{"AnOptionDuringAnalysisRestartsIt",
                     {"protover 2", "analyze", "|", "option MultiPV=3"},
                     {"stop", "setoption name MultiPV value 3", "go infinite"},
                     {}},
        ProtocolCase{"AnOptionWhilePonderingEndsThePonderSearchFirst",
                     {"protover 2", "e2e4", "<bestmove e7e5 ponder g1f3>", "|", "option Clear Hash",
                      "cores 2"},
                     {"stop", "setoption name Clear Hash", "setoption name Threads value 2"},
                     {}},
        ProtocolCase{"AnUnknownOptionReachesNobody",
                     {"protover 2", "|", "option Skill=3", "option Hash=64"},
                     {},
                     {}},
        ProtocolCase{"SettingsCommandsUnderProtocolOne",
                     {"|", "memory 64", "cores 2", "egtpath syzygy /tb/a b"},
                     {"setoption name Hash value 64", "setoption name Threads value 2",
                      "setoption name SyzygyPath value /tb/a b"},
                     {}},
        ProtocolCase{"SettingsRepeatedBeforeEveryGameGoOnlyWhenChanged",
                     {"memory 64", "cores 2", "egtpath syzygy /tb", "|", "memory 64", "cores 2",
                      "egtpath syzygy /tb", "memory 32", "egtpath gaviota /tb", "memory 32"},
                     {"setoption name Hash value 32", "setoption name GaviotaTbPath value /tb"},
                     {}},
        ProtocolCase{"FixedTimeAndDepthGoWithEverySearch",
                     {"|", "st 2", "sd 7", "e2e4", "<bestmove e7e5 ponder g1f3>"},
                     {"position startpos moves e2e4", "go movetime 1900 depth 7",
                      "position startpos moves e2e4 e7e5 g1f3", "go ponder movetime 1900 depth 7"},
                     {"move e7e5"}},
        ProtocolCase{"NewClearsFixedTimeAndDepth",
                     {"st 2", "sd 7", "new", "|", "e2e4"},
                     {"position startpos moves e2e4", "go wtime 100 btime 100"},
                     {}},
        ProtocolCase{"LevelReplacesFixedTimeAndKeepsTheDepth",
                     {"st 2", "sd 7", "level 40 5 0", "|", "e2e4"},
                     {"position startpos moves e2e4", "go wtime 100 btime 100 movestogo 40 depth 7"},
                     {}},
        ProtocolCase{"SetboardEndsThePonderSearchAndTheGameStartsThere",
                     {"protover 2", "e2e4", "<bestmove e7e5 ponder g1f3>", "|",
                      std::string("setboard ") + kSetUp, "usermove e8d7"},
                     {"stop", std::string("position fen ") + kSetUp,
                      std::string("position fen ") + kSetUp + " moves e8d7", "go wtime 100 btime 100"},
                     {}},
        ProtocolCase{"SetboardDuringAnalysisAnalysesTheNewPosition",
                     {"protover 2", "analyze", "|",
                      "setboard rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"},
                     {"stop",
                      "position fen rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
                      "go infinite"},
                     {}},
        ProtocolCase{"SetboardOfTheStartPositionIsTheStandardStart",
                     {"protover 2", "force",
                      "setboard rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w "
                      "KQkq - 0 1",
                      "|", "e2e4", "go"},
                     {"position startpos moves e2e4", "go wtime 100 btime 100"},
                     {}},
        ProtocolCase{"AnIllegalPositionReachesOnlyTheGuiAndMovesAreRefusedAfterIt",
                     {"protover 2", "|", "setboard 8/8/8/8/8/8/8/8 w - - 0 1", "usermove e2e4",
                      "e2e4", "go", "?", "undo", "remove", "white", "black", "playother", "hint",
                      "force", "usermove e2e4"},
                     {},
                     {"tellusererror Illegal position: 8/8/8/8/8/8/8/8 w - - 0 1",
                      "Illegal move: e2e4", "Illegal move: e2e4", "Illegal move: e2e4"}},
        ProtocolCase{"ALegalSetboardEndsTheRefusalWithCastlingRightsTheBoardAllows",
                     {"protover 2", "setboard 4k3/8/8/8/8/8/8/4K2P w - - 0 1", "|",
                      "setboard 4k3/8/8/8/8/8/8/4K3 w KQkq e6 0 1", "usermove e1d1"},
                     {"position fen 4k3/8/8/8/8/8/8/4K3 w - - 0 1",
                      "position fen 4k3/8/8/8/8/8/8/4K3 w - - 0 1 moves e1d1",
                      "go wtime 100 btime 100"},
                     {}},
        ProtocolCase{"NewEndsTheRefusal",
                     {"protover 2", "setboard 8/8/8/8/8/8/8/8 w - - 0 1", "|", "new", "e2e4"},
                     {"ucinewgame", "isready", "position startpos", "position startpos moves e2e4",
                      "go wtime 100 btime 100"},
                     {}},
        ProtocolCase{"AnIllegalPositionStopsTheAnalysisUntilTheNextPosition",
                     {"protover 2", "analyze", "|", "setboard 4k3/8/8/8/8/8/8/4K3 w - - 0 1 x",
                      "usermove e2e4", "analyze", "setboard 4k3/8/8/8/8/8/8/4K3 b - - 0 1"},
                     {"stop", "position fen 4k3/8/8/8/8/8/8/4K3 b - - 0 1", "go infinite"},
                     {"tellusererror Illegal position: 4k3/8/8/8/8/8/8/4K3 w - - 0 1 x",
                      "Illegal move: e2e4"}},
        ProtocolCase{"UnknownCommandsAreRefusedAndKnownOnesConsumedUnderProtocolTwo",
                     {"protover 2", "|", "variant suicide", "accepted ping", "rejected nps", "draw",
                      "name Bob", "rating 2000 1500", "ics -", "pause", "resume", "bk", "computer",
                      "random", "result 1-0 {White mates}", "", "quit"},
                     {"quit"},
                     {"Error (unsupported variant): suicide"}},
        ProtocolCase{"ProtocolOneForwardsWhatItDoesNotKnow",
                     {"protover 1", "|", "ping 1", "usermove e2e4", "setboard 8/8 w", "option A=1",
                      "hint", "accepted ping", "playother"},
                     {"ping 1", "usermove e2e4", "setboard 8/8 w", "option A=1", "hint",
                      "accepted ping", "playother"},
                     {}},
        ProtocolCase{"HintNamesTheExpectedReplyWhileTheGameIsUnchanged",
                     {"protover 2", "easy", "e2e4", "<bestmove e7e5 ponder g1f3>", "|", "hint",
                      "force", "g1f3", "hint"},
                     {},
                     {"Hint: g1f3"}},
        ProtocolCase{"PonderOffFromScidIsEasy",
                     {"protover 2", "ponder off", "|", "e2e4", "<bestmove e7e5 ponder g1f3>",
                      "ponder on", "g1f3", "<bestmove b8c6 ponder f1b5>"},
                     {"position startpos moves e2e4", "go wtime 100 btime 100",
                      "position startpos moves e2e4 e7e5 g1f3", "go wtime 100 btime 100",
                      "position startpos moves e2e4 e7e5 g1f3 b8c6 f1b5",
                      "go ponder wtime 100 btime 100"},
                     {"move e7e5", "move b8c6"}},
        ProtocolCase{"TabsSeparateTheEngineWords",
                     {"protover 2", "post", "|", "e2e4",
                      "<info\tdepth\t3\tscore\tcp\t15\tpv\te7e5>",
                      "<bestmove\te7e5\tponder\tg1f3\t>"},
                     {"position startpos moves e2e4", "go wtime 100 btime 100",
                      "position startpos moves e2e4 e7e5 g1f3", "go ponder wtime 100 btime 100"},
                     {" 3         15          0          0 e7e5", "move e7e5"}},
        ProtocolCase{"MateScoresInTheFormOfProtocolTwo",
                     {"protover 2", "post", "e2e4", "|", "<info depth 3 score mate 2 pv d8h4>",
                      "<info depth 4 score mate -1 time 20 pv d8h4>"},
                     {},
                     {" 3     100002          0          0 d8h4",
                      " 4    -100001          2          0 d8h4"}},
        ProtocolCase{"MateScoresInTheFormOfProtocolOne",
                     {"post", "e2e4", "|", "<info depth 3 score mate 2 pv d8h4>",
                      "<info depth 4 score mate -1 nodes 7 pv d8h4>"},
                     {},
                     {" 3      32763          0          0 d8h4",
                      " 4     -32765          0          7 d8h4"}},
        ProtocolCase{"PlayotherLeavesForceModeAndWaitsForTheGuiMove",
                     {"protover 2", "force", "|", "playother", "e2e4"},
                     {"position startpos moves e2e4", "go wtime 100 btime 100"},
                     {}}));

TEST_F(BridgeTest, ThinkingOutputFollowsPostAndNopost) {
  engine.on("go", Lines{});
  gui_says("e2e4");
  // Emits one info line at the given depth, lets the bridge handle it, and returns how many GUI
  // lines it produced: 1 when thinking output is on, 0 when it is off.
  auto info = [&](int depth) {
    std::string line = "info depth ";
    line += std::to_string(depth); // (one expression trips GCC 12's -Wrestrict on 32 bits)
    engine.emit({line + " score cp 5 nodes 9 time 10 pv e7e5"});
    engine.settle();
    return gui_got().size();
  };
  EXPECT_EQ(info(1), 0u); // off until the first post
  gui_says("post");
  EXPECT_EQ(info(2), 1u);
  gui_says("nopost");
  EXPECT_EQ(info(3), 0u);
  gui_says("post");
  EXPECT_EQ(info(4), 1u);
}

TEST_F(BridgeTest, MovetimeKeepsAMarginBelowTheFixedTime) {
  // A fixed time per move in seconds becomes a movetime in milliseconds kept below it: 1 s gives
  // 950, 30 s gives 29500 and 0.5 s gives 450. Zero, and text that is not a number, give 0.
  EXPECT_EQ(movetime_for("1"), 950);
  EXPECT_EQ(movetime_for("30"), 29500);
  EXPECT_EQ(movetime_for("0.5"), 450);
  EXPECT_EQ(movetime_for("0"), 0);
  EXPECT_EQ(movetime_for("x"), 0);
}

} // namespace
} // namespace uxbridge::testing_support
