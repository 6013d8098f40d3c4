// Commands that change the board: each stops what the engine is searching
// before the engine learns the new position, and in analysis mode each new
// position is analysed at once. Each row scripts the engine after the
// handshake and "new", and the GUI's lines after "new", "time 3000" and
// "otim 3000" ("=text": a line the GUI must receive at that point).
#include "process_fixture.h"

#include <functional>

namespace uxbridge::process_test {
namespace {

struct BoardChange {
  const char* name;
  std::function<void(FakeEngineScript&)> engine;
  std::vector<std::string> gui;
};

void PrintTo(const BoardChange& c, std::ostream* os) {
  *os << c.name;
}

const std::string kKings = "position fen 4k3/8/8/8/8/8/8/4K3 w - - 0 1";

std::vector<std::string> edit_kings(std::vector<std::string> before = {},
                                    std::vector<std::string> after = {}) {
  before.insert(before.end(), {"edit", "#", "Ke1", "c", "ke8", "."});
  before.insert(before.end(), after.begin(), after.end());
  return before;
}

// The engine (Black) answers e2e4 with e7e5 and ponders on g1f3.
void pondering(FakeEngineScript& e) {
  e.expect("position startpos moves e2e4")
      .expect("go wtime 30000 btime 30000")
      .send("bestmove e7e5 ponder g1f3")
      .expect("position startpos moves e2e4 e7e5 g1f3")
      .expect("go ponder wtime 30000 btime 30000");
}

// A stop whose answer is the end of an analysis or a ponder search: dropped.
void stopped(FakeEngineScript& e) {
  e.expect("stop").send("bestmove a7a6 ponder h2h3");
}

class BoardChanges : public ProcessTest, public ::testing::WithParamInterface<BoardChange> {};

TEST_P(BoardChanges, StopTheSearchFirst) {
  auto script = FakeEngineScript().handshake();
  script.expect("ucinewgame")
      .expect("isready")
      .send("readyok")
      .expect("position startpos");
  GetParam().engine(script);
  start(script);
  expect_greeting();
  for (const char* line : {"new", "time 3000", "otim 3000"})
    say(line);
  converse(GetParam().gui);
  if (HasFatalFailure()) return;
  EXPECT_EQ(finish(), 0);
  EXPECT_EQ(bridge->drain_stdout(kRead), ""); // nothing else reached the GUI
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BoardChanges,
    ::testing::Values(
        BoardChange{"EditWhilePonderingEndsThePonderSearch",
                    [](auto& e) {
                      pondering(e);
                      stopped(e);
                      e.expect(kKings)
                          .expect(kKings + " moves g1f3")
                          .expect("go wtime 30000 btime 30000")
                          .send("bestmove e8d8");
                    },
                    edit_kings({"hard", "e2e4", "=move e7e5"}, {"g1f3", "=move e8d8"})},
        // The stopped search's move belongs to the old game: it is thrown away.
        BoardChange{"EditWhileThinkingStopsTheSearchFirst",
                    [](auto& e) {
                      e.expect("position startpos moves e2e4")
                          .expect("go wtime 30000 btime 30000")
                          .expect("stop")
                          .send("bestmove d7d5")
                          .expect("position fen 4k3/8/8/8/8/8/8/4K3 b - - 0 1") // Black on move
                          .expect("quit");
                    },
                    edit_kings({"e2e4"}, {"quit"})},
        BoardChange{"WhiteWhilePonderingEndsThePonderSearch",
                    [](auto& e) {
                      pondering(e);
                      stopped(e);
                      // The engine holds the game: the ponder search's position.
                      e.expect("go wtime 30000 btime 30000").send("bestmove b8c6");
                    },
                    {"hard", "e2e4", "=move e7e5", "white", "g1f3", "=move b8c6"}},
        BoardChange{"BlackWhileThinkingStopsBeforeTheNewSideGoesOut",
                    [](auto& e) {
                      e.expect(kKings)
                          .expect("go wtime 30000 btime 30000")
                          .expect("stop")
                          .send("bestmove e1d1")
                          .expect("position fen 4k3/8/8/8/8/8/8/4K3 b - - 0 1 moves")
                          .expect("go wtime 30000 btime 30000")
                          .send("bestmove e8d8");
                    },
                    edit_kings({}, {"go", "black", "go", "=move e8d8"})},
        // PyChess analyses with "force", "edit ... ." and "exit".
        BoardChange{"AnalysisGoesOnAfterForceAndFollowsAnEdit",
                    [](auto& e) {
                      e.expect("go infinite");
                      stopped(e);
                      e.expect(kKings).expect("go infinite");
                      stopped(e);
                      e.expect("quit");
                    },
                    edit_kings({"force", "analyze", "force"}, {"exit", "quit"})},
        BoardChange{"AnalysisFollowsMovesUndoAndNew",
                    [](auto& e) {
                      e.expect("go infinite");
                      stopped(e);
                      e.expect("position startpos moves e2e4").expect("go infinite");
                      stopped(e);
                      e.expect("position startpos moves").expect("go infinite");
                      stopped(e);
                      e.expect("ucinewgame")
                          .expect("isready")
                          .send("readyok")
                          .expect("position startpos")
                          .expect("go infinite");
                      stopped(e);
                      e.expect("quit");
                    },
                    {"analyze", "e2e4", "undo", "new", "exit", "quit"}},
        BoardChange{"AnalysisFollowsTheSideOnMove",
                    [](auto& e) {
                      e.expect(kKings).expect("go infinite");
                      stopped(e);
                      e.expect("position fen 4k3/8/8/8/8/8/8/4K3 b - - 0 1 moves").expect("go infinite");
                      stopped(e);
                      e.expect("quit");
                    },
                    edit_kings({"force"}, {"analyze", "black", "exit", "quit"})}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace uxbridge::process_test
