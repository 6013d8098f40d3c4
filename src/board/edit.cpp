/*
 * Applies the GUI's board-edit lines to a board that starts empty: "#" clears it, "c" switches the
 * colour being placed, and a piece letter or "x" followed by a square places a piece or empties
 * that square.
 */
#include "board/edit.h"

namespace uxbridge {
namespace {

int square_of(std::string_view line) {
  if (line.size() < 3) return -1;
  // The square is in characters 2 and 3, after the piece letter: "Pe4" gives e4 = 4 + 8 * 3 = 28.
  char file = line[1], rank = line[2];
  if (file < 'a' || file > 'h' || rank < '1' || rank > '8') return -1;
  return (file - 'a') + 8 * (rank - '1');
}

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool BoardEditor::apply(std::string_view line) {
  if (line.empty()) return false;
  char what = lower(line.front());
  if (what == '#') {
    board_.fill('.');
    return true;
  }
  if (what == 'c') {
    // Only the colour of the pieces placed next changes; the board stays as it is.
    white_ = !white_;
    return true;
  }
  if (std::string_view("pnbrqkx").find(what) == std::string_view::npos) return false;
  int square = square_of(line);
  if (square < 0) return false;
  if (what == 'x')
    board_[square] = '.';
  else
    board_[square] = white_ ? static_cast<char>(what - 'a' + 'A') : what;
  return true;
}

} // namespace uxbridge
