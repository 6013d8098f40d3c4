// The GUI's moves, "undo"/"remove", "white"/"black", and the position
// commands that name the whole game to the engine.
#pragma once

#include <string>
#include <string_view>

#include "state/bridge.h"

namespace uxbridge {

// After a change of the game: the search the modes call for, which gives the
// engine the game first (none in force mode outside analysis).
void send_position(Bridge& bridge);
// Sends a position command that replaces the engine's position with the
// game's; in analysis mode a fresh "go infinite" follows, so the analysis
// follows the board. The engine must be idle: every command that changes the
// board stops the running search first, then ends here.
void send_new_position(Bridge& bridge, std::string command);

// A line whose first two characters name a square.
bool is_move(std::string_view line);

// A move of the GUI's: the expected reply confirms the ponder search;
// anything else stops what runs (its move thrown away) before the move joins
// the game.
void gui_move(Bridge& bridge, Lock& lock, const std::string& move);
// "undo" takes back 1 move, "remove" 2, after stopping what runs. No search
// starts (the GUI sends "go" or a move next), except a running analysis,
// which goes on from the shortened game.
void undo_moves(Bridge& bridge, Lock& lock, int count);
// "white" / "black": that side is on move; no search starts but an analysis.
void set_side(Bridge& bridge, Lock& lock, bool white);

} // namespace uxbridge
