// The GUI's board-edit lines ("#", "c", a piece letter with a square, "x"
// with a square), applied to a board that starts empty with White placing.
#pragma once

#include <string_view>

#include "board/board.h"

namespace uxbridge {

class BoardEditor {
public:
  BoardEditor() { board_.fill('.'); }

  // A line beginning with "." ends the edit.
  static bool is_end(std::string_view line) { return !line.empty() && line.front() == '.'; }

  // Applies one edit line; false when the line means nothing to the edit
  // (unknown first character, or no square a1 to h8 in characters 2 and 3).
  bool apply(std::string_view line);

  const Board& board() const { return board_; }

private:
  Board board_;
  bool white_ = true;
};

} // namespace uxbridge
