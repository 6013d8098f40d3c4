// The 64-square board the game starts from, the standard start position, and
// the FEN text of a board set up by the GUI.
#pragma once

#include <array>
#include <string>

namespace uxbridge {

// Square index file + 8 * rank, a1 = 0, h8 = 63; '.' is an empty square,
// otherwise a FEN piece letter (upper case White).
using Board = std::array<char, 64>;

// Stands where the side to move belongs until the edit command fills it in.
constexpr char kSidePlaceholder = 'X';

Board start_position();

// All six FEN fields: placement, the side placeholder, the castling rights
// that the kings and rooks on their home squares imply, no en-passant
// square, and the counters 0 and 1.
std::string board_to_fen(const Board& board);

// Squares a to h of each rank from the eighth down, as the log shows them.
std::string board_dump(const Board& board);

} // namespace uxbridge
