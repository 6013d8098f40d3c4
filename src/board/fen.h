// A FEN from the GUI ("setboard"): checked, completed and kept as text, so
// that its own side to move, castling rights and en-passant square reach the
// engine as the GUI wrote them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "board/board.h"

namespace uxbridge {

struct Fen {
  Board board;
  bool white_to_move = true;
  std::string text; // all six fields, one blank between them
};

// Reads a FEN of standard chess, or of Fischer Random when `fischer_random`
// (castling rights by the files of their rooks). Missing trailing fields are completed with
// "-", "-", "0" and "1"; castling rights and an en-passant square that the
// board does not allow are dropped (board/position_check.h). Nothing for a
// malformed FEN or a board that no engine can search (not one king of each
// colour, a pawn on the first or last rank).
std::optional<Fen> read_fen(std::string_view text, bool fischer_random = false);

} // namespace uxbridge
