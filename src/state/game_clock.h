// The clocks as the game runs them: the engine's clock runs from the start of
// its own search to its move, the opponent's from that move to the GUI's
// next move. They count only while the GUI sends no clocks (state/clock.h).
#pragma once

#include <string>

#include "state/bridge.h"

namespace uxbridge {

// The go command of a search of the engine's own for `white`, whose clock
// starts now.
std::string own_search_go(Bridge& bridge, bool white);
// The go command of a ponder search for `white`; no clock of its own runs.
std::string ponder_search_go(const Bridge& bridge, bool white);
// The ponder search for `white` becomes its own search now ("ponderhit").
void own_search_starts(Bridge& bridge, bool white);

// The last move of the game has just been appended.
void gui_move_made(Bridge& bridge);
void engine_move_made(Bridge& bridge); // the opponent's clock starts

} // namespace uxbridge
