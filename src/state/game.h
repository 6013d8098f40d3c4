// The game record: the position the game starts from, the moves since (each
// preceded by a blank, in the form the GUI and the engine wrote them) and
// the side on move, which every move flips and every move taken back flips
// back.
#pragma once

#include <string>
#include <string_view>

#include "board/fen.h"
#include "state/bridge.h"

namespace uxbridge {

// "position startpos moves e2e4 e7e5\n", or "position fen <fen> moves ...\n"
// from a set-up position; `extra_move`, when given, follows the list (ponder
// start).
std::string position_command(const Bridge& bridge, std::string_view extra_move = {});

// The FEN of the position the game starts from, with its side to move.
std::string start_fen(const Bridge& bridge);

bool white_to_move(const Bridge& bridge);
// Adds a move, as the GUI or the engine wrote it, to the game.
void add_move(Bridge& bridge, std::string_view move);
// Takes the last move back; false when there is none.
bool take_back_move(Bridge& bridge);
// The moves `white` has made since the game's start.
int moves_made(const Bridge& bridge, bool white);
// Puts `white` on move now, whatever moves the game holds.
void set_side_to_move(Bridge& bridge, bool white);

// A new game from the standard position, White on move, the kept clocks
// back at the base time.
void start_new_game(Bridge& bridge);
// A new game from a board set up by the GUI; the side on move stays.
void start_set_up_game(Bridge& bridge, const Board& board);
// A new game from a FEN, with its own side to move, castling rights and
// en-passant square.
void start_fen_game(Bridge& bridge, const Fen& fen);
// The GUI has set up a position that cannot go to the engine: the game has
// no position until the next of the three starts above.
void refuse_set_up_position(Bridge& bridge);

} // namespace uxbridge
