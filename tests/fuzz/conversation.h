// A GUI conversation with an in-process bridge, one command at a time, for
// the random conversation test and the conversation fuzz target. The engine
// is a model that answers like a UCI engine and counts every command it must
// not receive in its state (a go, position or setoption while it searches, a
// ponderhit while it does not ponder); the GUI is the model of gui_model.h,
// which checks that every search is on the GUI's game and every move the GUI
// receives was searched on it, for the side on move. The engine answers from
// a thread of its own, so the bridge's two sides really interleave.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui_model.h"
#include "scripted_engine.h"

namespace uxbridge::testing_support {

class Conversation {
public:
  Conversation();
  ~Conversation();

  // The GUI's commands to pick from; every command that changes the board is
  // among them. A pick beyond them plays the engine's expected reply (a ponder
  // hit), or g1f3 when none is expected.
  static const std::vector<std::string>& commands();
  static unsigned picks() { return static_cast<unsigned>(commands().size()) + 3; }

  // Plays pick `pick` (modulo picks()); false when it was "fritz" and
  // `allow_fritz` is false (fritz mode lasts: callers make it rare).
  bool play(unsigned pick, bool allow_fritz = true);
  // Waits until the engine has handed over everything it wrote.
  void settle();

  // What is wrong with the bridge's search state right now, or "".
  std::string state_fault();
  // Every broken rule of the engine's and of the GUI's so far; call after settle().
  std::vector<std::string> violations();
  int engine_replies();

private:
  class EngineModel;

  void sync_gui_lines();
  void gui_sends(const std::string& line);
  void edit_kings();

  Log log_;
  Recorder gui_;
  EndRequest end_;
  Bridge bridge_;
  std::unique_ptr<EngineModel> model_;
  GuiModel gui_model_; // touched under the bridge's lock only
  size_t gui_lines_seen_ = 0;
  ScriptedEngine engine_; // destroyed first: its thread stops before the bridge goes
};

} // namespace uxbridge::testing_support
