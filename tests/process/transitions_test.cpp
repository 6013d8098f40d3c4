// The stop and ponder transitions on the real binary: each row scripts the
// engine (every command it must receive, in order, and its answers) and the
// GUI's side of the conversation. A GUI entry "=text" is a line the GUI must
// receive at that point; every other entry is a line the GUI sends.
#include "process_fixture.h"

#include <functional>

namespace uxbridge::process_test {
namespace {

struct Transition {
  const char* name;
  std::function<void(FakeEngineScript&)> engine; // after the handshake and "new"
  std::vector<std::string> gui;                  // after "new", "time 0", "otim 0"
};

void PrintTo(const Transition& t, std::ostream* os) {
  *os << t.name;
}

// The engine's first move after the GUI's e2e4, with pondering on g1f3.
void thinking(FakeEngineScript& e) {
  e.expect("position startpos moves e2e4").expect("go wtime 0 btime 0");
}
void pondering(FakeEngineScript& e) {
  thinking(e);
  e.send("bestmove e7e5 ponder g1f3")
      .expect("position startpos moves e2e4 e7e5 g1f3")
      .expect("go ponder wtime 0 btime 0");
}

class Transitions : public ProcessTest, public ::testing::WithParamInterface<Transition> {};

TEST_P(Transitions, FollowTheStateMachine) {
  auto script = FakeEngineScript().handshake();
  script.expect("ucinewgame").expect("isready").send("readyok");
  script.expect("position startpos");
  GetParam().engine(script);
  start(script);
  expect_greeting();
  // The GUI's clocks of 0 rule, so every go command reads the same.
  for (const char* line : {"new", "time 0", "otim 0"})
    say(line);
  converse(GetParam().gui);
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
                     thinking(e);
                     e.expect("stop").send("bestmove d7d5").expect("quit");
                   },
                   {"e2e4", "?", "=move d7d5", "quit"}},
        Transition{"MoveNowInPonderingDropsThePonderMove",
                   [](auto& e) {
                     pondering(e);
                     e.expect("stop")
                         .send("bestmove b8c6")
                         .expect("position startpos moves e2e4 e7e5 g1f3")
                         .expect("go wtime 0 btime 0");
                   },
                   {"e2e4", "=move e7e5", "?", "g1f3"}},
        Transition{"ForceInPonderingSendsExactlyOneStop",
                   [](auto& e) {
                     pondering(e);
                     e.expect("stop").send("bestmove b8c6").expect("quit");
                   },
                   {"e2e4", "=move e7e5", "force", "quit"}},
        Transition{"ForceInThinkingDropsTheMove",
                   [](auto& e) {
                     thinking(e);
                     e.expect("stop").send("bestmove d7d5").expect("quit");
                   },
                   {"e2e4", "force", "quit"}},
        Transition{"AnalyzeInThinkingStopsThenAnalyses",
                   [](auto& e) {
                     thinking(e);
                     e.expect("stop").send("bestmove d7d5").expect("go infinite");
                   },
                   {"e2e4", "analyze"}},
        Transition{"ExitInIdleSendsNothing", [](auto& e) { e.expect("quit"); }, {"exit", "quit"}},
        Transition{"PonderMissStopsSwallowsAndSearchesTheGame",
                   [](auto& e) {
                     pondering(e);
                     e.expect("stop")
                         .send("bestmove b8c6")
                         .expect("position startpos moves e2e4 e7e5 d2d4")
                         .expect("go wtime 0 btime 0")
                         .send("bestmove d7d5");
                   },
                   {"e2e4", "=move e7e5", "d2d4", "=move d7d5"}},
        Transition{"PromotionLetterMakesAPonderMiss",
                   [](auto& e) {
                     thinking(e);
                     e.send("bestmove a2a1q ponder b7b8q")
                         .expect("position startpos moves e2e4 a2a1q b7b8q")
                         .expect("go ponder wtime 0 btime 0")
                         .expect("stop")
                         .send("bestmove h7h6")
                         .expect("position startpos moves e2e4 a2a1q b7b8n")
                         .expect("go wtime 0 btime 0");
                   },
                   {"e2e4", "=move a2a1q", "b7b8n"}},
        Transition{"EasyKeepsTheNextPonderSearchFromStarting",
                   [](auto& e) {
                     thinking(e);
                     e.send("bestmove e7e5 ponder g1f3").expect("quit");
                   },
                   {"easy", "e2e4", "=move e7e5", "quit"}},
        Transition{"UndoAndRemoveInForceModeResendTheGame",
                   [](auto& e) {
                     e.expect("position startpos moves e2e4")
                         .expect("position startpos moves e2e4 e7e5")
                         .expect("position startpos moves e2e4 e7e5 g1f3")
                         .expect("position startpos moves e2e4 e7e5")
                         .expect("position startpos moves")
                         .expect("position startpos moves");
                   },
                   {"force", "e2e4", "e7e5", "g1f3", "undo", "remove", "undo"}},
        // Two moves before "go": both are recorded, the last decides the hit.
        Transition{"FritzMovesWaitForGo",
                   [](auto& e) {
                     e.expect("position startpos moves e2e4")
                         .expect("go wtime 0 btime 0")
                         .send("bestmove e7e5 ponder g1f3")
                         .expect("position startpos moves e2e4 e7e5 g1f3")
                         .expect("go ponder wtime 0 btime 0")
                         .expect("ponderhit")
                         .send("bestmove b8c6")
                         .expect("position startpos moves e2e4 e7e5 d2d4 g1f3 b8c6 d2d4")
                         .expect("go wtime 0 btime 0");
                   },
                   {"fritz", "e2e4", "go", "=move e7e5", "d2d4", "g1f3", "go", "=move b8c6", "d2d4",
                    "go"}},
        Transition{"FritzMissStopsAtGo",
                   [](auto& e) {
                     e.expect("position startpos moves e2e4")
                         .expect("go wtime 0 btime 0")
                         .send("bestmove e7e5 ponder g1f3")
                         .expect("position startpos moves e2e4 e7e5 g1f3")
                         .expect("go ponder wtime 0 btime 0")
                         .expect("stop")
                         .send("bestmove a7a6")
                         .expect("position startpos moves e2e4 e7e5 d2d4")
                         .expect("go wtime 0 btime 0");
                   },
                   {"fritz", "e2e4", "go", "=move e7e5", "d2d4", "go"}},
        Transition{"FritzNewLeavesTheEngineAloneResetDoesNot",
                   [](auto& e) {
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
