// The stop and ponder logic against a scripted engine that answers at once,
// so the hand-over windows between the command loop and the reader are hit.
#include "bridge_fixture.h"

#include "xboard/search_control.h"

namespace uxbridge::testing_support {
namespace {

using Lines = std::vector<std::string>;

// Fixture that puts the bridge into a new game with pondering on (xboard's hard) and both clocks
// at zero. It then empties the engine log, so each test's expected command list begins with that
// test's own first command.
class SearchControl : public BridgeTest {
protected:
  void SetUp() override {
    // The table cases show that new sends ucinewgame and isready, so the scripted engine answers
    // isready with readyok for that reset.
    engine.on("isready", Lines{"readyok"});
    // The GUI's clocks of 0 rule (they go out as the floor), so every go command reads the same.
    for (const char* line : {"new", "hard", "time 0", "otim 0"})
      gui_says(line);
    // Drains what the setup sent (ucinewgame, isready, position startpos), so later engine_got()
    // calls return only the commands a test causes.
    engine_got();
  }
};

// The GUI plays the engine's predicted reply, g1f3. The bridge must confirm the running ponder
// search with a bare ponderhit, with no new position and no go. It must then relay that search's
// move b8c6 and start pondering on f1b5.
TEST_F(SearchControl, PonderHitSendsOnlyPonderhitAfterTheGoPonder) {
  // A silent go ponder keeps the ponder search running until the bridge ends it, as a UCI engine
  // keeps pondering until it gets stop or ponderhit.
  engine.on("go ponder", Lines{});
  engine.on("go", Lines{"bestmove e7e5 ponder g1f3"});
  engine.on("ponderhit", Lines{"bestmove b8c6 ponder f1b5"});
  gui_says("e2e4");
  ASSERT_TRUE(gui.wait_for("move e7e5"));
  gui_says("g1f3"); // at once, while the reader may still be starting the ponder search
  ASSERT_TRUE(gui.wait_for("move b8c6"));
  // The go ponder on f1b5 can reach the engine after move b8c6 reaches the GUI, so the test
  // settles before it reads the engine log.
  engine.settle();
  EXPECT_EQ(
      engine_got(),
      (Lines{"position startpos moves e2e4", "go wtime 100 btime 100",
             "position startpos moves e2e4 e7e5 g1f3", "go ponder wtime 100 btime 100", "ponderhit",
             "position startpos moves e2e4 e7e5 g1f3 b8c6 f1b5", "go ponder wtime 100 btime 100"}));
  // The game string holds each move with a leading space. f1b5 is only pondered, so it stays out
  // of the game.
  EXPECT_EQ(shared(&Bridge::moves), " e2e4 e7e5 g1f3 b8c6");
  EXPECT_EQ(pondermove(), "f1b5");
}

// Runs 150 rounds of alternating ponder misses and hits, to catch any reordering of commands
// between the command loop and the reader.
TEST_F(SearchControl, ManyPonderHitsAndMissesKeepTheOrderOfEveryCommand) {
  // The engine's moves are c1rN, its expected replies a1pN; the GUI alternates
  // hit (a1pN) and miss (b1mN).
  int reply = 0;
  // On a miss the bridge stops the ponder search. Its answer, h7h6, belongs to a position the game
  // never reached, so it must be discarded.
  engine.on("stop", [](const std::string&) { return Lines{"bestmove h7h6 ponder h2h3"}; });
  engine.on("go ponder", Lines{});
  // One counter serves both go and ponderhit, so each round yields the next c1rN however the round
  // went. After e2e4, go gives c1r1. The miss b1m1 costs a stop and a new go, which gives c1r2.
  // The hit a1p2 becomes a ponderhit, which gives c1r3.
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
  // The GUI's 150th move is the hit a1p150, and it brings c1r151, the last reply.
  ASSERT_TRUE(gui.wait_for("move c1r151"));
  engine.settle();
  // Every ponderhit and every stop of a ponder search follows that search's go ponder,
  // and the ponder search's own bestmove (h7h6) never reaches the GUI or the game.
  Lines got = engine_got();
  // Counts go ponder commands that have not yet ended. A second go ponder before the first one
  // ends, or a stop or ponderhit with no ponder search running, leaves the count at something
  // other than 1, and the check fails.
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
  // The game holds e2e4, then each c1rN followed by the GUI's reply to it, and finally c1r151. No
  // h7h6 ever enters it.
  EXPECT_EQ(shared(&Bridge::moves), expected_moves + " c1r151");
}

// Repeats new while the engine is thinking. Each stop's answer, d7d5, must be dropped, the game
// emptied and the phase left idle before the next e2e4 starts another search.
TEST_F(SearchControl, NewStopsTheSearchAndThrowsItsMoveAway) {
  engine.on("go ponder", Lines{});
  engine.on("stop", Lines{"bestmove d7d5 ponder c2c4"});
  // A silent go leaves the engine thinking when new arrives.
  engine.on("go", Lines{});
  gui_says("e2e4");
  for (int i = 0; i < 100; ++i) {
    gui_says("new"); // thinking: the stopped search's move belongs to the old game
    // The phase is read straight after new, so new must leave it idle by itself.
    EXPECT_EQ(phase(), SearchState::Phase::idle);
    EXPECT_EQ(shared(&Bridge::moves), "");
    gui_says("e2e4");
  }
  engine.settle();
  Lines got = engine_got();
  // got[1] is the first search's go. The next seven commands make up one full round: new's stop
  // and reset, then the position and go for e2e4, then the next new's stop.
  EXPECT_EQ(got[0], "position startpos moves e2e4");
  EXPECT_EQ(Lines(got.begin() + 2, got.begin() + 9),
            (Lines{"stop", "ucinewgame", "isready", "position startpos",
                   "position startpos moves e2e4", "go wtime 100 btime 100", "stop"}));
  // No move reaches the GUI, so every d7d5 was thrown away.
  EXPECT_EQ(gui_got(), Lines{});
  EXPECT_EQ(shared(&Bridge::moves), " e2e4");
}

// Each analyze starts an infinite search, and each exit stops it. The stop's answer, e2e4, is
// analysis output rather than a move of the game, so it must reach neither the GUI nor the move
// list.
TEST_F(SearchControl, AnalysisEndedByExitIsNeverRelayed) {
  // The engine answers stop with a bestmove line that carries a ponder move.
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

// One row of the stop table: the GUI lines that build a state, one command, what the engine and
// the GUI must see from that command on, and the phase left behind.
struct StopCase {
  const char* name;
  std::vector<std::string> before; // GUI lines that set the state up
  const char* command;
  Lines engine_after; // engine commands from the command on
  Lines gui_after;    // GUI lines from the command on
  SearchState::Phase state;
};

// Lets googletest print a failing case as its name instead of as raw bytes.
void PrintTo(const StopCase& c, std::ostream* os) {
  *os << c.name;
}

class StopTransition : public SearchControl, public ::testing::WithParamInterface<StopCase> {};

// Builds each case's state line by line, drains both logs, sends the command, and compares what
// follows against the row.
TEST_P(StopTransition, StopsWhatTheCommandNeedsStopped) {
  engine.on("go ponder", Lines{});
  engine.on("go infinite", Lines{});
  engine.on("stop", [this](const std::string&) {
    // Runs inside the bridge's post, under its lock. A ponder search answers
    // with a line of its own, which must never be relayed; an idle engine is silent.
    if (bridge.search.phase() == SearchState::Phase::idle) return Lines{};
    // The ponder answer x1x2 has no ponder move and would show up as "move x1x2" if it were
    // relayed. The thinking answer d7d5 ponder c2c4 is what MoveNowWhenThinking relays and then
    // ponders on.
    return bridge.search.phase() == SearchState::Phase::pondering
               ? Lines{"bestmove x1x2"}
               : Lines{"bestmove d7d5 ponder c2c4"};
  });
  engine.on("go", Lines{});
  for (const std::string& line : GetParam().before) {
    // Because go is answered with nothing, <bestmove> stands for the thinking search ending on its
    // own. e7e5 ponder g1f3 makes the bridge relay e7e5 and start a ponder search on g1f3.
    if (line == "<bestmove>")
      engine.emit({"bestmove e7e5 ponder g1f3"});
    else
      gui_says(line);
    // Settling after each line lets the bridge finish reacting before the next line, so each run
    // reaches the state the same way.
    engine.settle();
  }
  // Drops what the setup produced, so the expectations cover only the command.
  engine_got();
  gui_got();
  gui_says(GetParam().command);
  engine.settle();
  EXPECT_EQ(engine_got(), GetParam().engine_after);
  EXPECT_EQ(gui_got(), GetParam().gui_after);
  EXPECT_EQ(phase(), GetParam().state);
}

// Each case is named by its name field. In PonderMiss the game is e2e4 e7e5 with g1f3 pondered, so
// d2d4 stops the ponder search and e2e4 e7e5 d2d4 is searched. In RemoveTakesBackTwoMoves, remove
// drops g1f3 and e7e5, so go searches e2e4 alone. In FritzPendingHitLapses, force ends the ponder
// search, so the later go finds the engine already on e2e4 e7e5 g1f3 and sends only go.
INSTANTIATE_TEST_SUITE_P(
    Table, StopTransition,
    testing::Values(
        StopCase{"MoveNowWhenIdle", {}, "?", {"stop"}, {}, SearchState::Phase::idle},
        StopCase{"MoveNowWhenThinking",
                 {"e2e4"},
                 "?",
                 {"stop", "position startpos moves e2e4 d7d5 c2c4", "go ponder wtime 100 btime 100"},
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
        StopCase{"AnalyzeWhenPonderingAnalysesTheGame",
                 {"e2e4", "<bestmove>"},
                 "analyze",
                 {"stop", "position startpos moves e2e4 e7e5", "go infinite"},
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
        StopCase{"WhiteWhenThinkingStopsAndThrowsTheMoveAway",
                 {"e2e4"},
                 "white",
                 {"stop"},
                 {},
                 SearchState::Phase::idle},
        StopCase{"PonderMiss",
                 {"e2e4", "<bestmove>"},
                 "d2d4",
                 {"stop", "position startpos moves e2e4 e7e5 d2d4", "go wtime 100 btime 100"},
                 {},
                 SearchState::Phase::thinking},
        StopCase{"PonderHitInForceModeIsStillAHit",
                 {"e2e4", "<bestmove>"},
                 "g1f3",
                 {"ponderhit"},
                 {},
                 SearchState::Phase::thinking},
        StopCase{"GoWhenPonderingSearchesTheGame",
                 {"e2e4", "<bestmove>"},
                 "go",
                 {"stop", "position startpos moves e2e4 e7e5", "go wtime 100 btime 100"},
                 {},
                 SearchState::Phase::thinking},
        StopCase{"UndoWhenPonderingStopsAndStartsNoSearch",
                 {"e2e4", "<bestmove>"},
                 "undo",
                 {"stop"},
                 {},
                 SearchState::Phase::idle},
        StopCase{"UndoWhenThinkingThrowsTheMoveAway",
                 {"e2e4"},
                 "undo",
                 {"stop"},
                 {},
                 SearchState::Phase::idle},
        StopCase{"RemoveWhenThinkingStartsNoSearchForTheUser",
                 {"e2e4", "<bestmove>", "d2d4"},
                 "remove",
                 {"stop"},
                 {},
                 SearchState::Phase::idle},
        StopCase{"UndoInAnalysisAnalysesTheShortenedGame",
                 {"force", "e2e4", "e7e5", "analyze"},
                 "undo",
                 {"stop", "position startpos moves e2e4", "go infinite"},
                 {},
                 SearchState::Phase::thinking},
        StopCase{"UndoInForceModeSendsNothing",
                 {"force", "e2e4", "e7e5"},
                 "undo",
                 {},
                 {},
                 SearchState::Phase::idle},
        StopCase{"RemoveTakesBackTwoMoves",
                 {"force", "e2e4", "e7e5", "g1f3", "remove"},
                 "go",
                 {"position startpos moves e2e4", "go wtime 100 btime 100"},
                 {},
                 SearchState::Phase::thinking},
        StopCase{"AfterPonderhitNewStopsTheConfirmedSearch",
                 {"e2e4", "<bestmove>", "g1f3"},
                 "new",
                 {"stop", "ucinewgame", "isready", "position startpos"},
                 {},
                 SearchState::Phase::idle},
        StopCase{"AfterPonderhitForceStopsAndDrops",
                 {"e2e4", "<bestmove>", "g1f3"},
                 "force",
                 {"stop"},
                 {},
                 SearchState::Phase::idle},
        StopCase{"FritzMoveSendsNothing",
                 {"fritz", "e2e4", "go", "<bestmove>"},
                 "g1f3",
                 {},
                 {},
                 SearchState::Phase::pondering},
        // Fritz mode defers the ponder decision to "go", but a search of the
        // engine's own is on the game before the move.
        StopCase{"FritzMoveWhileThinkingThrowsTheMoveAway",
                 {"fritz", "e2e4", "go"},
                 "d2d4",
                 {"stop"},
                 {},
                 SearchState::Phase::idle},
        StopCase{"FritzGoConfirmsAPendingHit",
                 {"fritz", "e2e4", "go", "<bestmove>", "g1f3"},
                 "go",
                 {"ponderhit"},
                 {},
                 SearchState::Phase::thinking},
        StopCase{"FritzGoAfterAMissStopsThenSendsTheGame",
                 {"fritz", "e2e4", "go", "<bestmove>", "d2d4"},
                 "go",
                 {"stop", "position startpos moves e2e4 e7e5 d2d4", "go wtime 100 btime 100"},
                 {},
                 SearchState::Phase::thinking},
        StopCase{"FritzPendingHitLapsesWhenThePonderSearchEnded",
                 {"fritz", "e2e4", "go", "<bestmove>", "g1f3", "force"},
                 "go", // the engine holds the game: the stopped ponder search's position
                 {"go wtime 100 btime 100"},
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

// After ? ends a ponder search, the GUI's g1f3 is no longer treated as a hit, even though it
// matches the pondered move.
TEST_F(SearchControl, AfterMoveNowWhilePonderingTheNextMoveIsNoPonderHit) {
  engine.on("go ponder", Lines{});
  engine.on("stop", Lines{"bestmove a7a6"});
  engine.on("go", Lines{"bestmove e7e5 ponder g1f3"});
  gui_says("e2e4");
  ASSERT_TRUE(gui.wait_for("move e7e5"));
  gui_says("?");
  // The rules are replaced so that the next go stays silent and the log holds only what g1f3
  // causes.
  engine.clear_rules();
  engine.on("go", Lines{});
  engine_got();
  gui_says("g1f3"); // the stopped ponder search's position is the game: only "go"
  engine.settle();
  EXPECT_EQ(engine_got(), (Lines{"go wtime 100 btime 100"}));
}

// With bounds.stop cut to 100ms, an unanswered stop makes force wait that long and then give the
// search up. The search's late bestmove must not be taken as the answer to the next go.
TEST_F(SearchControl, AnEngineThatIgnoresStopIsGivenUpAndItsLateMoveDropped) {
  // Set before any search starts, so the wait for the unanswered stop below is short.
  bridge.bounds.stop = 100ms;
  engine.on("go", Lines{});
  gui_says("e2e4");
  auto started = std::chrono::steady_clock::now();
  gui_says("force"); // no answer to "stop"
  // The elapsed time covers the whole wait, so gui_says returns only after the bridge has given up
  // on the stop.
  EXPECT_GE(std::chrono::steady_clock::now() - started, bridge.bounds.stop);
  EXPECT_EQ(phase(), SearchState::Phase::idle);
  gui_says("go");
  engine.emit({"bestmove d7d5"}); // the late answer of the abandoned search
  engine.emit({"bestmove e7e5"}); // the answer to "go"
  engine.settle();
  // Only e7e5 reaches the GUI and the game; the abandoned search's d7d5 is dropped.
  EXPECT_EQ(gui_got(), Lines{"move e7e5"});
  EXPECT_EQ(shared(&Bridge::moves), " e2e4 e7e5");
}

// easy turns pondering off. It stops the running ponder search on g1f3 at once, the GUI's g1f3
// then gets a plain go, and no ponder search follows b8c6.
TEST_F(SearchControl, EasyEndsARunningPonderSearchAndNoneStartsAfter) {
  engine.on("go ponder", Lines{});
  engine.on("stop", Lines{"bestmove a7a6 ponder h2h3"});
  engine.on("go", Lines{"bestmove e7e5 ponder g1f3"});
  gui_says("e2e4");
  ASSERT_TRUE(gui.wait_for("move e7e5"));
  // Lets the go ponder on g1f3 reach the log before it is drained.
  engine.settle();
  engine_got();
  gui_says("easy");
  EXPECT_EQ(phase(), SearchState::Phase::idle);
  engine.clear_rules();
  engine.on("go", Lines{"bestmove b8c6 ponder f1b5"});
  gui_says("g1f3"); // no ponder hit: the game is searched afresh
  ASSERT_TRUE(gui.wait_for("move b8c6"));
  engine.settle();
  // The stop is easy's. No position follows it, because the stopped ponder search already had e2e4
  // e7e5 g1f3.
  EXPECT_EQ(engine_got(), (Lines{"stop", "go wtime 100 btime 100"}));
  EXPECT_EQ(gui_got(), (Lines{"move e7e5", "move b8c6"}));
  // The phase is idle because no ponder search started after b8c6.
  EXPECT_EQ(phase(), SearchState::Phase::idle);
}

} // namespace
} // namespace uxbridge::testing_support
