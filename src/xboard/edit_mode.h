// The "edit" command: the edit lines read straight from the GUI, then the
// edited position as the start of a new game.
#pragma once

#include "engine/line_reader.h"
#include "state/bridge.h"

namespace uxbridge {

// Reads edit lines up to a line beginning with "." or the end of input.
// Runs without the bridge's lock: it touches no shared state but the log.
Board read_edit_lines(Log& log, LineReader& gui_input);

// Makes `board` the start of a new, empty game and tells the engine (not in
// fritz mode, where the next position command carries it).
void start_edited_game(Bridge& bridge, const Board& board);

// The whole "edit" command: stops the running search, reads the edit lines
// (without the lock) and starts the edited game.
void edit_position(Bridge& bridge, LineReader& gui_input);

} // namespace uxbridge
