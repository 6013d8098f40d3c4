// The engine's "bestmove" lines: the end of a search, the move for the GUI
// and the start of a ponder search on the expected reply.
#pragma once

#include <string_view>

#include "state/bridge.h"

namespace uxbridge {

// Runs on the reader with the bridge's lock held.
void handle_bestmove(Bridge& bridge, std::string_view line);

} // namespace uxbridge
