// Random GUI conversations against an engine model that answers like a UCI
// engine and counts every command it must not receive in its state: a go,
// position or setoption while it searches, a ponderhit while it does not
// ponder. A GUI model keeps the game as the GUI sees it and checks that every
// search is on that game and every move the GUI receives was searched on it,
// for the side on move. Replies come from the engine's own thread, so the
// bridge's two sides really interleave.
#include "bridge_fixture.h"

#include <random>

#include "../fuzz/gui_model.h"
#include "os_pipe.h"
#include "xboard/edit_mode.h"
#include "xboard/search_control.h"

namespace uxbridge::testing_support {
namespace {

using Lines = std::vector<std::string>;

class EngineModel {
public:
  enum class State { idle, searching, pondering };

  // Called for each command, in the order the engine receives them.
  Lines receive(const std::string& command) {
    auto violation = [&](const char* what) {
      violations.push_back(std::string(what) + ": " + command);
      return Lines{};
    };
    if (command.rfind("go ponder", 0) == 0) {
      if (state != State::idle) return violation("go while busy");
      state = State::pondering;
      return {};
    }
    if (command.rfind("go infinite", 0) == 0) {
      if (state != State::idle) return violation("go while busy");
      state = State::searching;
      return {};
    }
    if (command.rfind("go", 0) == 0) {
      if (state != State::idle) return violation("go while busy");
      return answer(); // a quick search that ends by itself
    }
    if (command == "stop\n") return state == State::idle ? Lines{} : answer();
    if (command == "ponderhit\n") {
      if (state != State::pondering) return violation("ponderhit while not pondering");
      return answer();
    }
    if (command.rfind("position", 0) == 0 || command.rfind("setoption", 0) == 0) {
      if (state != State::idle) return violation("position or option while busy");
      return {};
    }
    if (command == "isready\n") return {"readyok"};
    return {};
  }

  Lines answer() {
    state = State::idle;
    ++replies;
    std::string move = "h" + std::to_string(replies % 8 + 1) + "m" + std::to_string(replies);
    if (gui) gui->engine_moves(move);
    if (replies % 3 == 0) return {"bestmove " + move};
    return {"bestmove " + move + " ponder a" + std::to_string(replies % 8 + 1) + "p" +
            std::to_string(replies)};
  }

  State state = State::idle;
  int replies = 0;
  std::vector<std::string> violations;
  GuiModel* gui = nullptr; // told which move answers which search
};

class SearchFuzz : public BridgeTest, public ::testing::WithParamInterface<unsigned> {
protected:
  // The GUI model learns of each GUI line the moment the bridge posts it
  // (under the bridge's lock); the lines are handed over before the next
  // command or engine command, which also run under that lock.
  void sync_gui_lines() {
    Lines lines = gui.lines();
    for (; gui_lines_seen < lines.size(); ++gui_lines_seen) {
      std::string line = lines[gui_lines_seen];
      gui_model.gui_receives(line.substr(0, line.size() - 1));
    }
  }

  // A GUI command: the GUI's game changes as the GUI sends it, before the
  // bridge handles it.
  void gui_sends(const std::string& line) {
    Lock lock(bridge.mutex);
    sync_gui_lines();
    gui_model.gui_sends(line);
    handle_gui_line(bridge, lock, line);
  }

  // "edit" as the command loop runs it, the edit lines coming from a pipe.
  void edit_kings() {
    {
      Lock lock(bridge.mutex);
      sync_gui_lines();
      gui_model.gui_edits("4k3/8/8/8/8/8/8/4K3");
      // As the bridge starts on "edit", under the same hold of the lock: a
      // move relayed before would have been relayed before the GUI's edit.
      stop_running_search(bridge, lock);
    }
    int fds[2];
    ASSERT_EQ(make_pipe(fds), 0);
    const std::string lines = "#\nKe1\nc\nke8\n.\n";
    ASSERT_EQ(::write(fds[1], lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
    ::close(fds[1]);
    LineReader reader(fds[0]);
    std::string line;
    edit_position(bridge, reader, line);
    ::close(fds[0]);
  }

  GuiModel gui_model; // touched under the bridge's lock only
  size_t gui_lines_seen = 0;
};

TEST_P(SearchFuzz, NeverSendsACommandTheEngineMustNotReceive) {
  EngineModel model; // touched only inside the bridge's posts, under its lock
  model.gui = &gui_model;
  engine.on("", [&](const std::string& command) {
    sync_gui_lines();
    gui_model.engine_receives(command);
    return model.receive(command);
  });
  std::mt19937 random(GetParam());
  // Every command that changes the board is among them.
  const std::vector<std::string> commands{
      "new",  "force", "go",    "?",         "analyze",  "exit",         "undo", "remove",
      "easy", "hard",  "fritz", "time 1000", "otim 900", "level 40 5 0", ".",    "b1c3",
      "d2d4", "e7e5",  "edit",  "white",     "black",    "reset"};
  for (int step = 0; step < 300; ++step) {
    std::string line;
    int pick = static_cast<int>(random() % (commands.size() + 3));
    if (pick >= static_cast<int>(commands.size())) {
      std::lock_guard lock(bridge.mutex);
      line = bridge.search.pondermove().empty()
                 ? "g1f3"
                 : bridge.search.pondermove(); // invites a ponder hit
    } else {
      line = commands[pick];
    }
    if (line == "fritz" && random() % 4 != 0) continue; // fritz mode lasts: make it rarer
    if (line == "edit")
      edit_kings();
    else
      gui_sends(line);
    {
      std::lock_guard lock(bridge.mutex);
      ASSERT_EQ(bridge.search.pondering(), !bridge.search.pondermove().empty()) << line;
      ASSERT_EQ(bridge.search.abandoned(), 0) << "a stop went unanswered after " << line;
    }
    if (random() % 2) engine.settle();
  }
  engine.settle();
  std::lock_guard lock(bridge.mutex);
  sync_gui_lines();
  EXPECT_EQ(model.violations, Lines{});
  EXPECT_EQ(gui_model.violations(), Lines{});
  EXPECT_GT(model.replies, 10);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SearchFuzz, ::testing::Range(1u, 25u));

} // namespace
} // namespace uxbridge::testing_support
