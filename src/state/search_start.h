// The one place where every search starts: the engine's own move, an
// analysis and its restarts, a ponder search. Each first makes sure that the
// engine holds the game the GUI shows: the bridge remembers the position it
// last gave the engine and sends the game's position whenever that differs
// (after a ponder search, a set-up, a change of side, a takeback), then the
// go command. No search starts on a position the bridge has not sent.
#pragma once

#include <string>
#include <string_view>

#include "state/bridge.h"

namespace uxbridge {

// The engine has just been given the position of the game (in a form of its
// own, such as "position startpos" after "new").
void engine_has_game(Bridge& bridge);

// The engine's own search for the side on move, or, in analysis mode, a
// fresh analysis of the game.
void start_search(Bridge& bridge);
// A fresh analysis of the game: "go infinite".
void start_analysis(Bridge& bridge);
// The engine ponders for the side that just moved, on the game followed by
// the reply it expects.
void start_ponder_search(Bridge& bridge, std::string_view pondermove);
// The game followed by `move` is the position the engine ponders on: the
// ponder search can become the engine's own search ("ponderhit").
bool completes_ponder_position(const Bridge& bridge, std::string_view move);

} // namespace uxbridge
