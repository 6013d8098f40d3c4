// The stop and ponder transitions on the real binary: each row scripts the
// engine (every command it must receive, in order, and its answers) and the
// GUI's side of the conversation. A GUI entry "=text" is a line the GUI must
// receive at that point; every other entry is a line the GUI sends.
#include "process_fixture.h"

#include <functional>

namespace uxbridge::process_test {
namespace {

// One row of the table. `name` names the generated test and is what PrintTo prints. `engine` adds
// the row's exchange to the script FollowTheStateMachine has already begun, and `gui` goes to
// converse in order.
struct Transition {
  const char* name;
  std::function<void(FakeEngineScript&)> engine; // after the handshake and "new"
  std::vector<std::string> gui;                  // after "new", "hard", "time 0", "otim 0"
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a row's parameter, so
// a failure shows the row's name instead of the struct's bytes.
void PrintTo(const Transition& t, std::ostream* os) {
  *os << t.name;
}

// The engine's first move after the GUI's e2e4, with pondering on g1f3.
void thinking(FakeEngineScript& e) {
  // Both clocks read 100 because every row sets time and otim to 0 first. No bestmove is sent
  // here, so each row decides how this search ends.
  e.expect("position startpos moves e2e4").expect("go wtime 100 btime 100");
}
// Leaves the engine pondering: it answers e7e5 with ponder g1f3, and the next lines are that game
// with the expected reply appended and a "go ponder".
void pondering(FakeEngineScript& e) {
  thinking(e);
  e.send("bestmove e7e5 ponder g1f3")
      .expect("position startpos moves e2e4 e7e5 g1f3")
      .expect("go ponder wtime 100 btime 100");
}

class Transitions : public ProcessTest, public ::testing::WithParamInterface<Transition> {};

// The whole engine script, from the handshake to the row's last line, is built before
// start(script); only then does the GUI side of the conversation begin.
TEST_P(Transitions, FollowTheStateMachine) {
  auto script = FakeEngineScript().handshake();
  // These lines answer the GUI's "new" sent below, so every row starts from the start position
  // with a new game.
  script.expect("ucinewgame").expect("isready").send("readyok");
  script.expect("position startpos");
  GetParam().engine(script);
  start(script);
  expect_greeting();
  // The GUI's clocks of 0 rule (they go out as the floor), so every go
  // command reads the same.
  for (const char* line : {"new", "hard", "time 0", "otim 0"})
    say(line);
  converse(GetParam().gui);
  // After a fatal failure in converse the conversation is off its script, so the exit status and
  // leftover output are not checked.
  if (HasFatalFailure()) return;
  EXPECT_EQ(finish(), 0);
  EXPECT_EQ(bridge->drain_stdout(kRead), ""); // nothing else reached the GUI
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Transitions,
    ::testing::Values(
        Transition{"MoveNowInIdleSendsOneStop", [](auto& e) { e.expect("stop"); }, {"?"}},
        Transition{"MoveNowInThinkingRelaysTheMove",
                   [](auto& e) {
                     // "?" while thinking stops the search, and the bestmove that follows reaches
                     // the GUI as its move.
                     thinking(e);
                     e.expect("stop").send("bestmove d7d5").expect("quit");
                   },
                   {"e2e4", "?", "=move d7d5", "quit"}},
        Transition{"MoveNowInPonderingDropsThePonderMove",
                   [](auto& e) {
                     // No "=move" follows the "?": b8c6 answered the ponder search and reaches no
                     // one, and the GUI's g1f3 is then searched with a bare go.
                     pondering(e);
                     // The engine holds the game: the stopped ponder search's position.
                     e.expect("stop").send("bestmove b8c6").expect("go wtime 100 btime 100");
                   },
                   {"e2e4", "=move e7e5", "?", "g1f3"}},
        Transition{"ForceInPonderingSendsExactlyOneStop",
                   [](auto& e) {
                     // "force" stops the ponder search once and swallows its bestmove; the next
                     // thing the engine receives is quit.
                     pondering(e);
                     e.expect("stop").send("bestmove b8c6").expect("quit");
                   },
                   {"e2e4", "=move e7e5", "force", "quit"}},
        Transition{"ForceInThinkingDropsTheMove",
                   [](auto& e) {
                     // The d7d5 that answers the stop after "force" never reaches the GUI: its
                     // list holds no "=move".
                     thinking(e);
                     e.expect("stop").send("bestmove d7d5").expect("quit");
                   },
                   {"e2e4", "force", "quit"}},
        Transition{"AnalyzeInThinkingStopsThenAnalyses",
                   [](auto& e) {
                     // "analyze" waits for the stopped search's bestmove and then starts "go
                     // infinite" without resending the position.
                     thinking(e);
                     e.expect("stop").send("bestmove d7d5").expect("go infinite");
                   },
                   {"e2e4", "analyze"}},
        Transition{"ExitInIdleSendsNothing", [](auto& e) { e.expect("quit"); }, {"exit", "quit"}},
        Transition{"PonderMissStopsSwallowsAndSearchesTheGame",
                   [](auto& e) {
                     // The GUI plays d2d4 instead of the expected g1f3: the ponder search is
                     // stopped, its b8c6 swallowed, and a new search runs on e2e4 e7e5 d2d4, whose
                     // d7d5 is relayed.
                     pondering(e);
                     e.expect("stop")
                         .send("bestmove b8c6")
                         .expect("position startpos moves e2e4 e7e5 d2d4")
                         .expect("go wtime 100 btime 100")
                         .send("bestmove d7d5");
                   },
                   {"e2e4", "=move e7e5", "d2d4", "=move d7d5"}},
        Transition{"PromotionLetterMakesAPonderMiss",
                   [](auto& e) {
                     // The GUI's b7b8n differs from the ponder move b7b8q only in its promotion
                     // letter, and the row expects a stop and a new position ending in b7b8n
                     // rather than a ponderhit.
                     thinking(e);
                     e.send("bestmove a2a1q ponder b7b8q")
                         .expect("position startpos moves e2e4 a2a1q b7b8q")
                         .expect("go ponder wtime 100 btime 100")
                         .expect("stop")
                         .send("bestmove h7h6")
                         .expect("position startpos moves e2e4 a2a1q b7b8n")
                         .expect("go wtime 100 btime 100");
                   },
                   {"e2e4", "=move a2a1q", "b7b8n"}},
        Transition{"EasyKeepsTheNextPonderSearchFromStarting",
                   [](auto& e) {
                     // After "easy" the bestmove's ponder suggestion starts no search: the
                     // engine's next line is quit.
                     thinking(e);
                     e.send("bestmove e7e5 ponder g1f3").expect("quit");
                   },
                   {"easy", "e2e4", "=move e7e5", "quit"}},
        Transition{"UndoAndRemoveInForceModeWaitForTheNextSearch",
                   [](auto& e) {
                     // Nothing reaches the engine while the moves are recorded. Trace: e2e4 e7e5
                     // g1f3 d2d4 is four plies, undo leaves three and remove leaves one, so "go"
                     // searches after e2e4 alone.
                     e.expect("position startpos moves e2e4")
                         .expect("go wtime 100 btime 100")
                         .send("bestmove e7e5");
                   },
                   {"force", "e2e4", "e7e5", "g1f3", "d2d4", "undo", "remove", "go", "=move e7e5"}},
        // Fritz mode: moves are recorded, "go" decides between hit and miss.
        Transition{"FritzMovesWaitForGo",
                   [](auto& e) {
                     // Trace: e2e4 and go search; e7e5 with ponder g1f3 starts a ponder search;
                     // the GUI's g1f3 then go gives "ponderhit" with no new position, and b8c6 is
                     // relayed; d2d4 then go sends the full five-move game.
                     e.expect("position startpos moves e2e4")
                         .expect("go wtime 100 btime 100")
                         .send("bestmove e7e5 ponder g1f3")
                         .expect("position startpos moves e2e4 e7e5 g1f3")
                         .expect("go ponder wtime 100 btime 100")
                         .expect("ponderhit")
                         .send("bestmove b8c6")
                         .expect("position startpos moves e2e4 e7e5 g1f3 b8c6 d2d4")
                         .expect("go wtime 100 btime 100");
                   },
                   {"fritz", "e2e4", "go", "=move e7e5", "g1f3", "go", "=move b8c6", "d2d4",
                    "go"}},
        // The expected reply after another move is no hit: the ponder search
        // was on a game without that other move.
        Transition{"FritzTwoMovesBeforeGoAreNoPonderHit",
                   [](auto& e) {
                     // After the miss the new position holds both of the GUI's moves in the order
                     // they were sent: d2d4 then g1f3.
                     e.expect("position startpos moves e2e4")
                         .expect("go wtime 100 btime 100")
                         .send("bestmove e7e5 ponder g1f3")
                         .expect("position startpos moves e2e4 e7e5 g1f3")
                         .expect("go ponder wtime 100 btime 100")
                         .expect("stop")
                         .send("bestmove a7a6")
                         .expect("position startpos moves e2e4 e7e5 d2d4 g1f3")
                         .expect("go wtime 100 btime 100")
                         .send("bestmove b8c6");
                   },
                   {"fritz", "e2e4", "go", "=move e7e5", "d2d4", "g1f3", "go", "=move b8c6"}},
        Transition{"FritzMissStopsAtGo",
                   [](auto& e) {
                     // d2d4 differs from the ponder move g1f3, so stop, a swallowed a7a6 and a
                     // search on e2e4 e7e5 d2d4 follow.
                     e.expect("position startpos moves e2e4")
                         .expect("go wtime 100 btime 100")
                         .send("bestmove e7e5 ponder g1f3")
                         .expect("position startpos moves e2e4 e7e5 g1f3")
                         .expect("go ponder wtime 100 btime 100")
                         .expect("stop")
                         .send("bestmove a7a6")
                         .expect("position startpos moves e2e4 e7e5 d2d4")
                         .expect("go wtime 100 btime 100");
                   },
                   {"fritz", "e2e4", "go", "=move e7e5", "d2d4", "go"}},
        // Every search starts on the game the GUI shows: after a ponder
        // search, "go" gives the engine the game before it searches.
        Transition{"GoWhilePonderingSearchesTheGame",
                   [](auto& e) {
                     // The new position drops the ponder move g1f3 and ends at e7e5, and the
                     // engine's g1f3 from that search is relayed.
                     pondering(e);
                     e.expect("stop")
                         .send("bestmove b8c6")
                         .expect("position startpos moves e2e4 e7e5")
                         .expect("go wtime 100 btime 100")
                         .send("bestmove g1f3");
                   },
                   {"e2e4", "=move e7e5", "go", "=move g1f3"}},
        Transition{"AnalyzeWhilePonderingAnalysesTheGame",
                   [](auto& e) {
                     // "exit" stops the analysis: its bestmove g1f3 is not relayed, and the next
                     // line is quit.
                     pondering(e);
                     e.expect("stop")
                         .send("bestmove b8c6")
                         .expect("position startpos moves e2e4 e7e5")
                         .expect("go infinite")
                         .expect("stop")
                         .send("bestmove g1f3")
                         .expect("quit");
                   },
                   {"e2e4", "=move e7e5", "analyze", "exit", "quit"}},
        // Protocol 1: "black" puts Black on move, "go" makes the engine play it.
        Transition{"BlackThenGoSearchesBlackOnMove",
                   [](auto& e) {
                     // "black" makes the engine receive the start position as a FEN with "b" to
                     // move and an empty moves list; the engine's e7e5 and the GUI's g1f3 then
                     // extend that list.
                     e.expect("position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 "
                              "1 moves")
                         .expect("go wtime 100 btime 100")
                         .send("bestmove e7e5")
                         .expect("position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq "
                                 "- 0 1 moves e7e5 g1f3")
                         .expect("go wtime 100 btime 100");
                   },
                   {"black", "go", "=move e7e5", "g1f3"}},
        // XBoard's Retract Move: "remove" while the user is on move.
        Transition{"RemoveStartsNoSearchForTheUsersSide",
                   [](auto& e) {
                     // "remove" takes back both e2e4 and e7e5 after stopping the ponder search, so
                     // the GUI's d2d4 is searched from the start position.
                     pondering(e);
                     e.expect("stop")
                         .send("bestmove b8c6")
                         .expect("position startpos moves d2d4")
                         .expect("go wtime 100 btime 100")
                         .send("bestmove d7d5");
                   },
                   {"e2e4", "=move e7e5", "remove", "d2d4", "=move d7d5"}},
        Transition{"UndoWhileThinkingStopsBeforeTakingBack",
                   [](auto& e) {
                     // The single stop and the dropped e7e5 come before the takeback; undo then
                     // removes e2e4, so "go" searches d2d4 from the start position.
                     thinking(e);
                     e.expect("stop")
                         .send("bestmove e7e5")
                         .expect("position startpos moves d2d4")
                         .expect("go wtime 100 btime 100")
                         .send("bestmove d7d5");
                   },
                   {"e2e4", "force", "undo", "d2d4", "go", "=move d7d5"}},
        Transition{"NewWhileThinkingDropsTheOldGamesMove",
                   [](auto& e) {
                     // The stopped search's e7e5 is dropped, and "new" runs the same ucinewgame,
                     // isready and position lines as at the start.
                     thinking(e);
                     e.expect("stop")
                         .send("bestmove e7e5")
                         .expect("ucinewgame")
                         .expect("isready")
                         .send("readyok")
                         .expect("position startpos")
                         .expect("quit");
                   },
                   {"e2e4", "new", "quit"}},
        // What the engine still says between a stop and its bestmove belongs
        // to the position the GUI has left.
        Transition{"AStoppedSearchSendsNoMoreThinking",
                   [](auto& e) {
                     // The info line sent after stop is not shown to the GUI. In the post line of
                     // the new search, depth 1, score 20 and nodes 7 pass through, and 5 ms shows
                     // as 0 in the protocol's centisecond time column.
                     pondering(e);
                     e.expect("stop")
                         .send("info depth 9 score cp 10 pv b8c6")
                         .send("bestmove b8c6")
                         .expect("position startpos moves e2e4 e7e5 d2d4")
                         .expect("go wtime 100 btime 100")
                         .send("info depth 1 score cp 20 time 5 nodes 7 pv d7d5")
                         .send("bestmove d7d5");
                   },
                   {"post", "e2e4", "=move e7e5", "d2d4", "= 1         20          0          7 d7d5",
                    "=move d7d5"}},
        // A mate notice is the protocol's result claim: only after the move of
        // the engine's own search whose last score was a mate in one, for the
        // side the engine plays.
        Transition{"MateInOneClaimsTheWinForTheEnginesSide",
                   [](auto& e) {
                     // The engine answers e2e4, so it plays Black; its last score, mate 1, comes
                     // from its own search, and after the move the GUI gets the claim for Black.
                     thinking(e);
                     e.send("info depth 1 score mate 1 pv d8h4").send("bestmove d8h4");
                   },
                   {"e2e4", "=move d8h4", "=Black mates"}},
        Transition{"NoClaimFromAnAnalysisOrAnEarlierScore",
                   [](auto& e) {
                     // Three scores make no claim: a mate 1 found during analysis, a mate 1 at
                     // depth 1 replaced by cp 30 at depth 2, and a "mate 0". The GUI sees only the
                     // two moves.
                     e.expect("go infinite")
                         .send("info depth 1 score mate 1 pv f1c4")
                         .expect("stop")
                         .send("bestmove f1c4")
                         .expect("go wtime 100 btime 100")
                         .send("info depth 1 score mate 1 pv e2e4")
                         .send("info depth 2 score cp 30 pv e2e4")
                         .send("bestmove e2e4")
                         .expect("position startpos moves e2e4 c7c5")
                         .expect("go wtime 100 btime 100")
                         .send("info depth 1 score mate 0")
                         .send("bestmove g1f3");
                   },
                   {"force", "analyze", "exit", "go", "=move e2e4", "c7c5", "=move g1f3"}},
        // The moves to go come from the game, also after takebacks and "new".
        Transition{"MovesToGoFollowTheGame",
                   [](auto& e) {
                     // "level 3 0:30 0" sets three moves per session. Black has three left before
                     // its first move, and still three after that move is taken back. After e7e5
                     // is replaced by c7c5 and White plays g1f3, two are left; after "new" the
                     // count is three again.
                     e.expect("position startpos moves e2e4")
                         .expect("go wtime 100 btime 100 movestogo 3")
                         .send("bestmove e7e5")
                         .expect("go wtime 100 btime 100 movestogo 3") // the engine holds e2e4
                         .send("bestmove c7c5")
                         .expect("position startpos moves e2e4 c7c5 g1f3")
                         .expect("go wtime 100 btime 100 movestogo 2")
                         .send("bestmove d7d6")
                         .expect("ucinewgame")
                         .expect("isready")
                         .send("readyok")
                         .expect("position startpos")
                         .expect("position startpos moves e2e4")
                         .expect("go wtime 100 btime 100 movestogo 3");
                   },
                   {"level 3 0:30 0", "e2e4", "=move e7e5", "force", "undo", "go", "=move c7c5",
                    "g1f3", "=move d7d6", "new", "e2e4"}},
        Transition{"FritzNewLeavesTheEngineAloneResetDoesNot",
                   [](auto& e) {
                     // In fritz mode "new" resends only "position startpos", while "reset" runs
                     // the full ucinewgame, isready and position exchange.
                     e.expect("position startpos")
                         .expect("ucinewgame")
                         .expect("isready")
                         .send("readyok")
                         .expect("position startpos");
                   },
                   {"fritz", "new", "reset"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace uxbridge::process_test
