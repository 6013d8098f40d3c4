// The stop and ponder logic against a scripted engine that answers at once,
// so the hand-over windows between the command loop and the reader are hit.
#include "bridge_fixture.h"

#include "xboard/search_control.h"

namespace uxbridge::testing_support {
namespace {

using Lines = std::vector<std::string>;

class SearchControl : public BridgeTest {
protected:
  void SetUp() override {
    engine.on("isready", Lines{"readyok"});
    // The GUI's clocks of 0 rule, so every go command reads the same.
    for (const char* line : {"new", "time 0", "otim 0"})
      gui_says(line);
    engine_got();
  }
};

TEST_F(SearchControl, PonderHitSendsOnlyPonderhitAfterTheGoPonder) {
  engine.on("go ponder", Lines{});
  engine.on("go", Lines{"bestmove e7e5 ponder g1f3"});
  engine.on("ponderhit", Lines{"bestmove b8c6 ponder f1b5"});
  gui_says("e2e4");
  ASSERT_TRUE(gui.wait_for("move e7e5"));
  gui_says("g1f3"); // at once, while the reader may still be starting the ponder search
  ASSERT_TRUE(gui.wait_for("move b8c6"));
  engine.settle();
  EXPECT_EQ(
      engine_got(),
      (Lines{"position startpos moves e2e4", "go wtime 0 btime 0",
             "position startpos moves e2e4 e7e5 g1f3", "go ponder wtime 0 btime 0", "ponderhit",
             "position startpos moves e2e4 e7e5 g1f3 b8c6 f1b5", "go ponder wtime 0 btime 0"}));
  EXPECT_EQ(shared(&Bridge::moves), " e2e4 e7e5 g1f3 b8c6");
  EXPECT_EQ(pondermove(), "f1b5");
}

TEST_F(SearchControl, ManyPonderHitsAndMissesKeepTheOrderOfEveryCommand) {
  // The engine's moves are c1rN, its expected replies a1pN; the GUI alternates
  // hit (a1pN) and miss (b1mN).
  int reply = 0;
  engine.on("stop", [](const std::string&) { return Lines{"bestmove h7h6 ponder h2h3"}; });
  engine.on("go ponder", Lines{});
  auto answer = [&reply](const std::string&) {
    ++reply;
    return Lines{"bestmove c1r" + std::to_string(reply) + " ponder a1p" + std::to_string(reply)};
  };
  engine.on("go", answer);
  engine.on("ponderhit", answer);
  gui_says("e2e4");
  std::string expected_moves = " e2e4";
  for (int i = 1; i <= 150; ++i) {
    std::string move = "c1r" + std::to_string(i);
    ASSERT_TRUE(gui.wait_for("move " + move)) << i;
    expected_moves += " " + move;
    bool hit = i % 2 == 0;
    std::string gui_move = (hit ? "a1p" : "b1m") + std::to_string(i);
    gui_says(gui_move);
    expected_moves += " " + gui_move;
  }
  ASSERT_TRUE(gui.wait_for("move c1r151"));
  engine.settle();
  // Every ponderhit and every stop of a ponder search follows that search's go ponder,
  // and the ponder search's own bestmove (h7h6) never reaches the GUI or the game.
  Lines got = engine_got();
  int pondering = 0;
  for (const std::string& command : got) {
    if (command.rfind("go ponder", 0) == 0) ++pondering;
    if (command == "ponderhit" || command == "stop") {
      EXPECT_EQ(pondering, 1) << command;
      --pondering;
    }
  }
  for (const std::string& line : gui_got())
    EXPECT_NE(line, "move h7h6");
  EXPECT_EQ(shared(&Bridge::moves), expected_moves + " c1r151");
}

TEST_F(SearchControl, NewStopsTheSearchAndItsPonderSearchBeforeTheNewGame) {
  engine.on("go ponder", Lines{});
  engine.on("stop", Lines{"bestmove d7d5 ponder c2c4"});
  engine.on("go", Lines{});
  gui_says("e2e4");
  for (int i = 0; i < 100; ++i) {
    gui_says("new"); // thinking: the stopped move is relayed and starts pondering; both end
    EXPECT_EQ(phase(), SearchState::Phase::idle);
    EXPECT_EQ(shared(&Bridge::moves), "");
    gui_says("e2e4");
  }
  engine.settle();
  Lines got = engine_got();
  EXPECT_EQ(got[0], "position startpos moves e2e4");
  EXPECT_EQ(Lines(got.begin() + 2, got.begin() + 12),
            (Lines{"stop", "position startpos moves e2e4 d7d5 c2c4", "go ponder wtime 0 btime 0",
                   "stop", "ucinewgame", "isready", "position startpos",
                   "position startpos moves e2e4", "go wtime 0 btime 0", "stop"}));
  EXPECT_EQ(shared(&Bridge::moves), " e2e4");
}

TEST_F(SearchControl, AnalysisEndedByExitIsNeverRelayed) {
  engine.on("stop", Lines{"bestmove e2e4 ponder e7e5"});
  for (int i = 0; i < 100; ++i) {
    gui_says("analyze");
    gui_says("exit");
  }
  engine.settle();
  EXPECT_EQ(gui_got(), Lines{});
  EXPECT_EQ(shared(&Bridge::moves), "");
  EXPECT_EQ(phase(), SearchState::Phase::idle);
  EXPECT_FALSE(shared(&Bridge::analyze_mode));
}

struct StopCase {
  const char* name;
  std::vector<std::string> before; // GUI lines that set the state up
  const char* command;
  Lines engine_after; // engine commands from the command on
  Lines gui_after;    // GUI lines from the command on
  SearchState::Phase state;
};

void PrintTo(const StopCase& c, std::ostream* os) {
  *os << c.name;
}

class StopTransition : public SearchControl, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopTransition, StopsWhatTheCommandNeedsStopped) {
  engine.on("go ponder", Lines{});
  engine.on("go infinite", Lines{});
  engine.on("stop", [this](const std::string&) {
    // Runs inside the bridge's post, under its lock. A ponder search answers
    // with a line of its own, which must never be relayed; an idle engine is silent.
    if (bridge.search.phase() == SearchState::Phase::idle) return Lines{};
    return bridge.search.phase() == SearchState::Phase::pondering
               ? Lines{"bestmove x1x2"}
               : Lines{"bestmove d7d5 ponder c2c4"};
  });
  engine.on("go", Lines{});
  for (const std::string& line : GetParam().before) {
    if (line == "<bestmove>")
      engine.emit({"bestmove e7e5 ponder g1f3"});
    else
      gui_says(line);
    engine.settle();
  }
  engine_got();
  gui_got();
  gui_says(GetParam().command);
  engine.settle();
  EXPECT_EQ(engine_got(), GetParam().engine_after);
  EXPECT_EQ(gui_got(), GetParam().gui_after);
  EXPECT_EQ(phase(), GetParam().state);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StopTransition,
    testing::Values(
        StopCase{"MoveNowWhenIdle", {}, "?", {"stop"}, {}, SearchState::Phase::idle},
        StopCase{"MoveNowWhenThinking",
                 {"e2e4"},
                 "?",
                 {"stop", "position startpos moves e2e4 d7d5 c2c4", "go ponder wtime 0 btime 0"},
                 {"move d7d5"},
                 SearchState::Phase::pondering},
        StopCase{"MoveNowWhenPondering",
                 {"e2e4", "<bestmove>"},
                 "?",
                 {"stop"},
                 {},
                 SearchState::Phase::idle},
        StopCase{"ForceWhenThinking", {"e2e4"}, "force", {"stop"}, {}, SearchState::Phase::idle},
        StopCase{"ForceWhenPondering",
                 {"e2e4", "<bestmove>"},
                 "force",
                 {"stop"},
                 {},
                 SearchState::Phase::idle},
        StopCase{"AnalyzeWhenThinking",
                 {"e2e4"},
                 "analyze",
                 {"stop", "go infinite"},
                 {},
                 SearchState::Phase::thinking},
        StopCase{"AnalyzeWhenPondering",
                 {"e2e4", "<bestmove>"},
                 "analyze",
                 {"stop", "go infinite"},
                 {},
                 SearchState::Phase::thinking},
        StopCase{"ExitWhenIdle", {}, "exit", {}, {}, SearchState::Phase::idle},
        StopCase{"ForceLeavesAnAnalysisRunning",
                 {"analyze"},
                 "force",
                 {},
                 {},
                 SearchState::Phase::thinking},
        StopCase{"AMoveInAnalysisIsAnalysedAtOnce",
                 {"analyze"},
                 "e2e4",
                 {"stop", "position startpos moves e2e4", "go infinite"},
                 {},
                 SearchState::Phase::thinking},
        StopCase{"BlackWhenPonderingEndsThePonderSearch",
                 {"e2e4", "<bestmove>"},
                 "black",
                 {"stop"},
                 {},
                 SearchState::Phase::idle},
        StopCase{
            "WhiteWhenThinkingStopsAndRelays",
            {"e2e4"},
            "white",
            {"stop", "position startpos moves e2e4 d7d5 c2c4", "go ponder wtime 0 btime 0", "stop"},
            {"move d7d5"},
            SearchState::Phase::idle},
        StopCase{"PonderMiss",
                 {"e2e4", "<bestmove>"},
                 "d2d4",
                 {"stop", "position startpos moves e2e4 e7e5 d2d4", "go wtime 0 btime 0"},
                 {},
                 SearchState::Phase::thinking},
        StopCase{"PonderHitInForceModeIsStillAHit",
                 {"e2e4", "<bestmove>"},
                 "g1f3",
                 {"ponderhit"},
                 {},
                 SearchState::Phase::thinking},
        StopCase{"GoWhenPonderingStopsThePonderSearch",
                 {"e2e4", "<bestmove>"},
                 "go",
                 {"stop", "go wtime 0 btime 0"},
                 {},
                 SearchState::Phase::thinking},
        StopCase{"UndoWhenPonderingStopsThePonderSearch",
                 {"e2e4", "<bestmove>"},
                 "undo",
                 {"stop", "position startpos moves e2e4", "go wtime 0 btime 0"},
                 {},
                 SearchState::Phase::thinking},
        StopCase{"UndoInForceModeSendsOnlyThePosition",
                 {"force", "e2e4", "e7e5"},
                 "undo",
                 {"position startpos moves e2e4"},
                 {},
                 SearchState::Phase::idle},
        StopCase{"RemoveTakesBackTwoMoves",
                 {"force", "e2e4", "e7e5", "g1f3"},
                 "remove",
                 {"position startpos moves e2e4"},
                 {},
                 SearchState::Phase::idle},
        StopCase{"AfterPonderhitNewStopsTheConfirmedSearch",
                 {"e2e4", "<bestmove>", "g1f3"},
                 "new",
                 {"stop", "position startpos moves e2e4 e7e5 g1f3 d7d5 c2c4",
                  "go ponder wtime 0 btime 0", "stop", "ucinewgame", "isready",
                  "position startpos"},
                 {"move d7d5"},
                 SearchState::Phase::idle},
        StopCase{"AfterPonderhitForceStopsAndDrops",
                 {"e2e4", "<bestmove>", "g1f3"},
                 "force",
                 {"stop"},
                 {},
                 SearchState::Phase::idle},
        StopCase{"FritzMoveSendsNothing",
                 {"fritz", "e2e4", "<bestmove>"},
                 "g1f3",
                 {},
                 {},
                 SearchState::Phase::pondering},
        StopCase{"FritzGoConfirmsAPendingHit",
                 {"fritz", "e2e4", "go", "<bestmove>", "g1f3"},
                 "go",
                 {"ponderhit"},
                 {},
                 SearchState::Phase::thinking},
        StopCase{"FritzGoAfterAMissStopsThenSendsTheGame",
                 {"fritz", "e2e4", "go", "<bestmove>", "d2d4"},
                 "go",
                 {"stop", "position startpos moves e2e4 e7e5 d2d4", "go wtime 0 btime 0"},
                 {},
                 SearchState::Phase::thinking},
        StopCase{"FritzPendingHitLapsesWhenThePonderSearchEnded",
                 {"fritz", "e2e4", "go", "<bestmove>", "g1f3", "force"},
                 "go",
                 {"position startpos moves e2e4 e7e5 g1f3", "go wtime 0 btime 0"},
                 {},
                 SearchState::Phase::thinking},
        StopCase{"FritzNewDoesNotResetTheEngine",
                 {"fritz"},
                 "new",
                 {"position startpos"},
                 {},
                 SearchState::Phase::idle},
        StopCase{"FritzResetDoes",
                 {"fritz"},
                 "reset",
                 {"ucinewgame", "isready", "position startpos"},
                 {},
                 SearchState::Phase::idle}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SearchControl, AfterMoveNowWhilePonderingTheNextMoveIsNoPonderHit) {
  engine.on("go ponder", Lines{});
  engine.on("stop", Lines{"bestmove a7a6"});
  engine.on("go", Lines{"bestmove e7e5 ponder g1f3"});
  gui_says("e2e4");
  ASSERT_TRUE(gui.wait_for("move e7e5"));
  gui_says("?");
  engine.clear_rules();
  engine.on("go", Lines{});
  engine_got();
  gui_says("g1f3");
  engine.settle();
  EXPECT_EQ(engine_got(), (Lines{"position startpos moves e2e4 e7e5 g1f3", "go wtime 0 btime 0"}));
}

TEST_F(SearchControl, AnEngineThatIgnoresStopIsGivenUpAndItsLateMoveDropped) {
  bridge.bounds.stop = 100ms;
  engine.on("go", Lines{});
  gui_says("e2e4");
  auto started = std::chrono::steady_clock::now();
  gui_says("force"); // no answer to "stop"
  EXPECT_GE(std::chrono::steady_clock::now() - started, bridge.bounds.stop);
  EXPECT_EQ(phase(), SearchState::Phase::idle);
  gui_says("go");
  engine.emit({"bestmove d7d5"}); // the late answer of the abandoned search
  engine.emit({"bestmove e7e5"}); // the answer to "go"
  engine.settle();
  EXPECT_EQ(gui_got(), Lines{"move e7e5"});
  EXPECT_EQ(shared(&Bridge::moves), " e2e4 e7e5");
}

TEST_F(SearchControl, PonderingWaitsForTheEnginesMoveNotForTheReply) {
  // "easy" keeps the next ponder search from starting but leaves a running one alone.
  engine.on("go ponder", Lines{});
  engine.on("go", Lines{"bestmove e7e5 ponder g1f3"});
  gui_says("e2e4");
  ASSERT_TRUE(gui.wait_for("move e7e5"));
  engine.settle();
  gui_says("easy");
  EXPECT_EQ(phase(), SearchState::Phase::pondering);
  engine.clear_rules();
  engine.on("ponderhit", Lines{"bestmove b8c6 ponder f1b5"});
  gui_says("g1f3");
  ASSERT_TRUE(gui.wait_for("move b8c6"));
  engine.settle();
  EXPECT_EQ(phase(), SearchState::Phase::idle);
  EXPECT_EQ(pondermove(), "");
}

} // namespace
} // namespace uxbridge::testing_support
