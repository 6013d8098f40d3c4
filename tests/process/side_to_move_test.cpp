// The side on move decides whose clock is the engine's, the side letter of a
// set-up position and who mates. Each row scripts the engine after the
// handshake and the GUI's lines ("=text": a line the GUI must receive).
#include "process_fixture.h"

#include <functional>

namespace uxbridge::process_test {
namespace {

// One row of the table: `engine` extends the fake engine's script after the handshake, and `gui`
// is the conversation handed to converse, where a line starting with "=" must arrive from the
// bridge and any other line is sent to it.
struct SideCase {
  const char* name;
  std::function<void(FakeEngineScript&)> engine;
  std::vector<std::string> gui;
};

// Googletest prints a failing parameter with this, so a failure names its row rather than dumping
// the bytes of the std::function.
void PrintTo(const SideCase& c, std::ostream* os) {
  *os << c.name;
}

// What the engine receives after the GUI's "new": ucinewgame, an isready answered with readyok,
// then the start position.
void new_game(FakeEngineScript& e) {
  e.expect("ucinewgame").expect("isready").send("readyok").expect("position startpos");
}

class SideToMove : public ProcessTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(SideToMove, DecidesClocksAndFen) {
  auto script = FakeEngineScript().handshake();
  GetParam().engine(script);
  start(script);
  expect_greeting();
  converse(GetParam().gui);
  // Once a line of the conversation has failed fatally, the quit and the exit checks are skipped.
  if (HasFatalFailure()) return;
  say("quit");
  // Each row's script ends by expecting quit, so the exit status is read only after the engine has
  // it.
  ASSERT_TRUE(engine_received("quit\n"));
  EXPECT_EQ(bridge->wait_exit(kRead), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SideToMove,
    ::testing::Values(SideCase{"EngineAsBlackAfterNewGetsItsClockAsBtime",
                               [](auto& e) {
                                 new_game(e);
                                 // The engine plays Black, so its own "time 3000" (centiseconds)
                                 // becomes btime 30000 and "otim 2900" becomes wtime 29000; its
                                 // mate in 1 is posted as score 32765 and is followed by "Black
                                 // mates".
                                 e.expect("position startpos moves e2e4")
                                     .expect("go wtime 29000 btime 30000")
                                     .send("info depth 1 score mate 1 pv e7e5")
                                     .send("bestmove e7e5")
                                     .expect("quit");
                               },
                               {"new", "post", "time 3000", "otim 2900", "e2e4",
                                "= 1      32765          0          0 e7e5", "=move e7e5",
                                "=Black mates"}},
                      SideCase{"EngineAsWhiteAfterWhiteAndGo",
                               [](auto& e) {
                                 new_game(e);
                                 // After "white" and "go" the engine's clock is wtime: 3000 and
                                 // 2900 become 30000 and 29000, then 2800 and 2700 become 28000
                                 // and 27000.
                                 e.expect("go wtime 30000 btime 29000")
                                     .send("bestmove e2e4")
                                     .expect("position startpos moves e2e4 e7e5")
                                     .expect("go wtime 28000 btime 27000")
                                     .send("bestmove g1f3")
                                     .expect("quit");
                               },
                               {"new", "white", "time 3000", "otim 2900", "go", "=move e2e4",
                                "time 2800", "otim 2700", "e7e5", "=move g1f3"}},
                      SideCase{"BlackToMoveSetUpSendsBAndTheBlackClock",
                               [](auto& e) {
                                 new_game(e);
                                 // Set up after a2a3, the position keeps Black on move, so the fen
                                 // carries "b" and the engine's "time 100" goes out as btime 1000.
                                 e.expect("position fen 4k3/8/8/8/8/8/8/4K3 b - - 0 1")
                                     .expect("go wtime 2000 btime 1000")
                                     .send("bestmove e8d8")
                                     .expect("quit");
                               },
                               {"new", "force", "a2a3", "edit", "#", "Ke1", "c", "ke8", ".",
                                "time 100", "otim 200", "go", "=move e8d8"}},
                      SideCase{"UndoGivesTheMoveBack",
                               [](auto& e) {
                                 new_game(e);
                                 // Undo takes back e7e5, leaving Black on move after e2e4.
                                 e.expect("position startpos moves e2e4")
                                     .expect("go wtime 2000 btime 1000")
                                     .send("bestmove c7c5")
                                     .expect("quit");
                               },
                               {"new", "force", "e2e4", "e7e5", "undo", "time 100", "otim 200",
                                "go", "=move c7c5"}},
                      SideCase{"WithoutNewTheGameStartsFromTheStandardPosition",
                               [](auto& e) {
                                 // With no "new" and no clock from the GUI, no ucinewgame is sent
                                 // and the search gets 300000 ms a side with movestogo 40.
                                 e.expect("position startpos moves d2d4")
                                     .expect("go wtime 300000 btime 300000 movestogo 40")
                                     .send("bestmove d7d5")
                                     .expect("quit");
                               },
                               {"d2d4", "=move d7d5"}}));

} // namespace
} // namespace uxbridge::process_test
