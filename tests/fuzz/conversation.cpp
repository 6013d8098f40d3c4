#include "conversation.h"

#include "base/text.h"
#include "xboard/command_loop.h"
#include "xboard/edit_mode.h"
#include "xboard/search_control.h"

namespace uxbridge::testing_support {

using Lines = std::vector<std::string>;

class Conversation::EngineModel {
public:
  enum class State { idle, searching, pondering };

  explicit EngineModel(GuiModel& gui) : gui_(gui) {}

  // Called for each command, in the order the engine receives them.
  Lines receive(const std::string& command) {
    auto violation = [&](const char* what) {
      violations.push_back(std::string(what) + ": " + command);
      return Lines{};
    };
    if (command.starts_with("go ponder")) {
      if (state != State::idle) return violation("go while busy");
      state = State::pondering;
      return {};
    }
    if (command.starts_with("go infinite")) {
      if (state != State::idle) return violation("go while busy");
      state = State::searching;
      return {};
    }
    if (command.starts_with("go")) {
      if (state != State::idle) return violation("go while busy");
      return answer(); // a quick search that ends by itself
    }
    if (command == "stop\n") return state == State::idle ? Lines{} : answer();
    if (command == "ponderhit\n") {
      if (state != State::pondering) return violation("ponderhit while not pondering");
      return answer();
    }
    if (command.starts_with("position") || command.starts_with("setoption")) {
      if (state != State::idle) return violation("position or option while busy");
      return {};
    }
    if (command == "isready\n") return {"readyok"};
    return {};
  }

  // Every move has a name of its own, so the GUI model knows which search
  // made it.
  Lines answer() {
    state = State::idle;
    ++replies;
    int file = replies % 8 + 1;
    std::string move = format("h%dm%d", file, replies);
    gui_.engine_moves(move);
    if (replies % 3 == 0) return {"bestmove " + move};
    return {format("bestmove %s ponder a%dp%d", move.c_str(), file, replies)};
  }

  State state = State::idle;
  int replies = 0;
  std::vector<std::string> violations;

private:
  GuiModel& gui_;
};

Conversation::Conversation()
    : bridge_(log_, engine_, gui_, end_), model_(std::make_unique<EngineModel>(gui_model_)) {
  bridge_.got_uciok = true;
  engine_.on("", [this](const std::string& command) {
    sync_gui_lines();
    gui_model_.engine_receives(command);
    return model_->receive(command);
  });
  engine_.attach(bridge_);
}

Conversation::~Conversation() = default;

const std::vector<std::string>& Conversation::commands() {
  static const std::vector<std::string> list{
      "new",  "force", "go",    "?",         "analyze",  "exit",         "undo", "remove",
      "easy", "hard",  "fritz", "time 1000", "otim 900", "level 40 5 0", ".",    "b1c3",
      "d2d4", "e7e5",  "edit",  "white",     "black",    "reset"};
  return list;
}

bool Conversation::play(unsigned pick, bool allow_fritz) {
  pick %= picks();
  std::string line;
  if (pick >= commands().size()) {
    std::lock_guard lock(bridge_.mutex);
    line = bridge_.search.pondermove().empty() ? "g1f3" : bridge_.search.pondermove();
  } else {
    line = commands()[pick];
  }
  if (line == "fritz" && !allow_fritz) return false;
  if (line == "edit")
    edit_kings();
  else
    gui_sends(line);
  return true;
}

void Conversation::settle() {
  engine_.settle();
}

// The GUI model learns of each GUI line in the order the bridge posts them
// (under the bridge's lock), before the next command or engine command,
// which also run under that lock.
void Conversation::sync_gui_lines() {
  Lines lines = gui_.lines();
  for (; gui_lines_seen_ < lines.size(); ++gui_lines_seen_) {
    const std::string& line = lines[gui_lines_seen_];
    gui_model_.gui_receives(std::string_view(line).substr(0, line.size() - 1));
  }
}

// A GUI command: the GUI's game changes as the GUI sends it, before the bridge
// handles it.
void Conversation::gui_sends(const std::string& line) {
  Lock lock(bridge_.mutex);
  sync_gui_lines();
  gui_model_.gui_sends(line);
  handle_gui_line(bridge_, lock, line);
}

// "edit" as the command loop runs it, the edit lines coming from the GUI's input.
void Conversation::edit_kings() {
  {
    Lock lock(bridge_.mutex);
    sync_gui_lines();
    gui_model_.gui_edits("4k3/8/8/8/8/8/8/4K3");
    // As the bridge starts on "edit", under the same hold of the lock: a move
    // relayed before would have been relayed before the GUI's edit.
    stop_running_search(bridge_, lock);
  }
  std::string lines = "#\nKe1\nc\nke8\n.\n";
  LineReader reader([&lines](char* buffer, unsigned long capacity, int&) -> long {
    size_t n = std::min<size_t>(capacity, lines.size());
    lines.copy(buffer, n);
    lines.erase(0, n);
    return static_cast<long>(n);
  });
  std::string quit;
  edit_position(bridge_, reader, quit);
}

std::string Conversation::state_fault() {
  std::lock_guard lock(bridge_.mutex);
  if (bridge_.search.pondering() == bridge_.search.pondermove().empty())
    return "pondering without a ponder move, or the other way round";
  if (bridge_.search.abandoned() != 0) return "a stop went unanswered";
  return {};
}

std::vector<std::string> Conversation::violations() {
  std::lock_guard lock(bridge_.mutex);
  sync_gui_lines();
  std::vector<std::string> all = model_->violations;
  all.insert(all.end(), gui_model_.violations().begin(), gui_model_.violations().end());
  return all;
}

int Conversation::engine_replies() {
  std::lock_guard lock(bridge_.mutex);
  return model_->replies;
}

} // namespace uxbridge::testing_support
