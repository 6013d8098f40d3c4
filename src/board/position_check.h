// What a position needs before an engine may have it. Engines trust the
// position they are given: a board without one king of each colour, a pawn
// on the first or last rank, a castling right without its king and rook, or
// an en-passant square that no pawn can have made, can crash them.
#pragma once

#include <string>
#include <string_view>

#include "board/board.h"

namespace uxbridge {

// Exactly one king of each colour and no pawn on the first or last rank.
bool engine_can_search(const Board& board);

// The castling rights of a FEN's castling field ("KQkq", the file letters
// "HAha", "-") that the board allows: a right stays only while its king and
// rook stand on their home squares of standard chess (e1 and h1 for "K" or
// "H", e1 and a1 for "Q" or "A", the same on the eighth rank for Black),
// once, in the order given. "-" when none is left. In Fischer Random a right
// stays while its king stands on its first rank and a rook of its colour on
// that rank on the side the right names: beyond the king towards the h-file
// ("K") or the a-file ("Q"), or on the file a file letter names.
std::string possible_castling(const Board& board, std::string_view rights,
                              bool fischer_random = false);

// A FEN's en-passant field ("e3", "-") when a double step of the side that
// has just moved can have made it: that side's pawn on the square in front
// of it, the square itself and the one behind it empty, on the rank that
// belongs to the side to move. "-" otherwise.
std::string possible_en_passant(const Board& board, bool white_to_move, std::string_view square);

} // namespace uxbridge
