// A position set up by the GUI that no engine can search ("setboard" or
// "edit"): the GUI is told, the engine gets nothing of it, and until the next
// "new", "setboard" or "edit" the GUI's moves are refused.
#pragma once

#include <string>
#include <string_view>

#include "state/bridge.h"

namespace uxbridge {

// Sends "tellusererror TEXT" and leaves the game without a position. The
// engine must be idle.
void refuse_position(Bridge& bridge, std::string_view text);

// While the game has no position: answers a move ("e2e4", "usermove e2e4")
// with "Illegal move: e2e4" and drops what would have the engine search or
// change its position; "analyze" only enters analysis mode, which starts
// with the next position. True when the line was taken so.
bool refused_without_position(Bridge& bridge, const std::string& line);

} // namespace uxbridge
