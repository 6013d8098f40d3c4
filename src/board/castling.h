// Castling in the notations that meet in Fischer Random: the GUI's "O-O",
// "O-O-O" (or with zeros, with "+" or "#" after it) or the king's two-square
// move, the engine's king onto its own rook, and "O-O" / "O-O-O" for a GUI
// that knows no other form.
#pragma once

#include <string>
#include <string_view>

#include "board/play_board.h"

namespace uxbridge {

// A castling move of the side to move written as the king onto its own rook
// ("e1h1"); any other move unchanged.
std::string king_takes_rook(const PlayBoard& board, std::string_view move);

// A castling move of the side to move written as "O-O" or "O-O-O"; any other
// move unchanged.
std::string castling_as_o_o(const PlayBoard& board, std::string_view move);

// A principal variation from `board` with each castling move written as
// "O-O" or "O-O-O"; the blanks between the moves and whatever follows the
// first word that is no move stay as they are.
std::string pv_with_o_o(PlayBoard board, std::string_view pv);

} // namespace uxbridge
