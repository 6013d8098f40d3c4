// The game as a GUI sees it, held against what the engine is told. A GUI
// keeps its own game from the commands it sends (moves, takebacks, "new",
// "setboard", "edit", the side on move) and from the moves it receives; the
// engine keeps the position of the last position command it received. The
// model checks the bridge's promise between the two:
//   - every search the engine starts ("go", "go infinite", a "ponderhit")
//     is on the GUI's game;
//   - every move the GUI receives was searched on the GUI's game as it
//     stands then, for the side on move, while the GUI waits for the
//     engine's move (not in force mode, not in analysis, the engine's side
//     on move).
// Moves need no rules here: they are names, and a game is its start and the
// list of names.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace uxbridge::testing_support {

class GuiModel {
public:
  // A position as the engine is told it: the start (piece placement and the
  // side on move) and the moves since.
  struct Game {
    std::string placement = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";
    bool white_starts = true;
    std::vector<std::string> moves;
    bool white_to_move() const { return white_starts != (moves.size() % 2 == 1); }
    bool operator==(const Game&) const = default;
    std::string text() const;
  };

  // The GUI sends `line`; call it before the bridge handles the line.
  void gui_sends(std::string_view line);
  // The GUI sends "edit" with a board of this placement.
  void gui_edits(std::string_view placement);
  // A line the bridge sent to the GUI.
  void gui_receives(std::string_view line);
  // A command the engine received, in order.
  void engine_receives(std::string_view command);
  // The engine answers its running search with `move`.
  void engine_moves(std::string_view move);

  const Game& game() const { return gui_; }
  // What broke the promise, one text each.
  const std::vector<std::string>& violations() const { return violations_; }

private:
  void set_side_to_move(bool white);
  void check_search(std::string_view what);
  void fault(std::string text);

  // The GUI's side.
  Game gui_;
  bool force_ = false;
  bool analyze_ = false;
  bool engine_white_ = false; // the side the GUI expects the engine to play
  // The engine's side.
  Game engine_;
  Game searched_; // the position of the engine's running search
  bool engine_pondering_ = false;
  std::map<std::string, Game, std::less<>> answers_; // each move's searched position
  std::vector<std::string> violations_;
};

} // namespace uxbridge::testing_support
