// Stopping searches and confirming ponder searches (the states and their
// changes are those of state/search.h).
//
// Every stop sends "stop", records what becomes of the search's "bestmove",
// and waits until the reader has handled that "bestmove", at most
// `Bridge::bounds.stop`. An engine that does not answer in time is taken to
// have ended that search: the bridge goes on as idle and drops the late
// "bestmove" when it comes.
#pragma once

#include "state/bridge.h"

namespace uxbridge {

// Stops a thinking search (its own move or an analysis) and waits for its end.
void stop_and_wait_for_move(Bridge& bridge, Lock& lock, SearchState::Fate fate);
// Stops a ponder search and waits for its end; its move is never relayed.
void stop_and_wait_for_pondermove(Bridge& bridge, Lock& lock);
// Stops whatever runs, its move thrown away, until the engine is idle.
void stop_running_search(Bridge& bridge, Lock& lock);
// The ponder search becomes the engine's own search.
void send_ponderhit(Bridge& bridge);
// "?": the engine is to move now; the move of its own search is relayed.
void move_now(Bridge& bridge, Lock& lock);

} // namespace uxbridge
