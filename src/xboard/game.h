// The game record (`moves`, each move preceded by a blank) and the position
// commands that name the whole game to the engine.
#pragma once

#include <string>
#include <string_view>

#include "app/bridge.h"

namespace uxbridge {

// "position startpos moves e2e4 e7e5\n", or "position fen <fen> moves ...\n"
// after an edit; `extra_move`, when given, follows the list (ponder start).
std::string position_command(const Bridge& bridge, std::string_view extra_move = {});

// The position of the whole game, then the search the modes call for.
void send_position(Bridge& bridge);

// A line whose first two characters name a square.
bool is_move(std::string_view line);

void gui_move(Bridge& bridge, Lock& lock, const std::string& move);
void undo_moves(Bridge& bridge, Lock& lock, int count); // "undo" takes 1, "remove" 2
void set_engine_colour(Bridge& bridge, bool white);     // "white" / "black"

// The go command for a search of the engine's own move; marks it thinking.
std::string start_search(Bridge& bridge);

} // namespace uxbridge
