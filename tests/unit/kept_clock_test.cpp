// The bridge's own clocks through a whole exchange of moves, on a clock the
// test advances: the engine's thinking time from its search's start (go or
// ponderhit) to its move, the opponent's from that move to the GUI's next.
#include "bridge_fixture.h"

namespace uxbridge::testing_support {
namespace {

using Lines = std::vector<std::string>;

class KeptClock : public BridgeTest {
protected:
  KeptClock() {
    std::lock_guard lock(bridge.mutex);
    bridge.now = [this] { return time; };
  }
  void SetUp() override {
    engine.on("isready", Lines{"readyok"});
    gui_says("new");
    gui_says("hard");
    engine_got();
  }
  void pass(std::chrono::milliseconds duration) {
    std::lock_guard lock(bridge.mutex);
    time += duration;
  }
  void engine_says(const std::string& line) {
    engine.emit({line});
    engine.settle();
  }

  SteadyTime time{}; // read by the bridge under its lock
};

TEST_F(KeptClock, TakesEachSidesThinkingTimeOffItsClock) {
  gui_says("level 2 1 5"); // 2 moves per minute, 5 s a move
  gui_says("e2e4");
  EXPECT_EQ(engine_got(), (Lines{"position startpos moves e2e4",
                                 "go wtime 60000 btime 60000 winc 5000 binc 5000 movestogo 2"}));
  pass(10s);
  engine_says("bestmove e7e5 ponder g1f3"); // Black: 60 - 10 + 5
  EXPECT_EQ(engine_got(),
            (Lines{"position startpos moves e2e4 e7e5 g1f3",
                   "go ponder wtime 60000 btime 55000 winc 5000 binc 5000 movestogo 1"}));
  pass(4s);
  gui_says("g1f3"); // White: 60 - 4 + 5, and its second move ends the period: + 60
  EXPECT_EQ(engine_got(), Lines{"ponderhit"});
  pass(3s);
  engine_says("bestmove b8c6"); // Black, from the ponderhit: 55 - 3 + 5 + 60
  pass(1s);
  gui_says("f1b5"); // White: 121 - 1 + 5
  EXPECT_EQ(engine_got(), (Lines{"position startpos moves e2e4 e7e5 g1f3 b8c6 f1b5",
                                 "go wtime 125000 btime 117000 winc 5000 binc 5000 movestogo 2"}));
  EXPECT_EQ(gui_got(), (Lines{"move e7e5", "move b8c6"}));
}

TEST_F(KeptClock, RunsOnlyForTimedMovesAndStartsAgainWithANewGame) {
  gui_says("force");
  pass(30s);
  gui_says("e2e4"); // no clock ran: nothing taken off, no increment
  gui_says("go");
  pass(2s);
  engine_says("bestmove e7e5");
  pass(7s);
  gui_says("force");
  gui_says("d2d4"); // White's clock ran since Black's move
  gui_says("go");
  EXPECT_EQ(engine_got(),
            (Lines{"position startpos moves e2e4", "go wtime 300000 btime 300000 movestogo 40",
                   "position startpos moves e2e4 e7e5 d2d4",
                   "go wtime 293000 btime 298000 movestogo 39"}));
  pass(1s);
  engine_says("bestmove g8f6");
  gui_says("new");
  gui_says("e2e4");
  EXPECT_EQ(engine_got(),
            (Lines{"ucinewgame", "isready", "position startpos",
                   "position startpos moves e2e4", "go wtime 300000 btime 300000 movestogo 40"}));
}

} // namespace
} // namespace uxbridge::testing_support
