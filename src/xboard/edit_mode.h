// The "edit" command: the edit lines read straight from the GUI, then the
// edited position as the start of a new game.
#pragma once

#include <optional>
#include <string>

#include "engine/line_reader.h"
#include "state/bridge.h"

namespace uxbridge {

// Reads edit lines, each into `line`, up to a line beginning with "." or the
// end of input. Nothing when a "quit" ends the edit unfinished; `line` then
// holds it. Runs without the bridge's lock: it touches no shared state but
// the log.
std::optional<Board> read_edit_lines(Log& log, LineReader& gui_input, std::string& line);

// Makes `board` the start of a new, empty game and tells the engine (not in
// fritz mode, where the next position command carries it).
void start_edited_game(Bridge& bridge, const Board& board);

// The whole "edit" command: stops the running search, reads the edit lines
// (without the lock) and starts the edited game, unless no engine can search
// the edited board. True when a "quit" ended the edit: `line` holds it, for
// the command loop to handle as at any other time.
bool edit_position(Bridge& bridge, LineReader& gui_input, std::string& line);

} // namespace uxbridge
