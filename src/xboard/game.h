// The GUI's moves, "undo"/"remove", "white"/"black", and the position
// commands that name the whole game to the engine.
#pragma once

#include <string>
#include <string_view>

#include "state/bridge.h"

namespace uxbridge {

// The position of the whole game, then the search the modes call for.
void send_position(Bridge& bridge);
// Sends a position command that replaces the engine's position; in analysis
// mode a fresh "go infinite" follows, so the analysis follows the board. The
// engine must be idle: every command that changes the board stops the running
// search first, then ends here.
void send_new_position(Bridge& bridge, std::string command);

// A line whose first two characters name a square.
bool is_move(std::string_view line);

void gui_move(Bridge& bridge, Lock& lock, const std::string& move);
void undo_moves(Bridge& bridge, Lock& lock, int count); // "undo" takes 1, "remove" 2
void set_side(Bridge& bridge, Lock& lock, bool white);  // "white" / "black"

// The go command for a search of the engine's own move by the side on move;
// marks it thinking.
std::string start_search(Bridge& bridge);
// Starts a fresh analysis of the position the engine has: "go infinite".
void start_analysis(Bridge& bridge);

} // namespace uxbridge
