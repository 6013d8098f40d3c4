/*
 * Stops searches under the bridge's lock. Each stop sends "stop", records in bridge.search what
 * the coming "bestmove" is for, and waits on bridge.changed until the reader moves the search out
 * of that phase. stop_running_search repeats the stops until neither a ponder nor a thinking
 * search runs.
 */
#include "xboard/search_control.h"

#include "state/game_clock.h"

namespace uxbridge {
namespace {

// Waits until the reader has ended the search in `state`; on time-out the
// search counts as ended and its late "bestmove" will be dropped.
void wait_for_end_of(Bridge& bridge, Lock& lock, SearchState::Phase phase, const char* routine) {
  // The wait ends once the search has left the phase it was in when the wait began.
  auto over = [&] { return bridge.search.phase() != phase; };
  auto timeout = bridge.bounds.stop;
  bool ended =
      bridge.changed.wait_for(lock, timeout, [&] { return over() || bridge.reader_ended; });
  if (ended && over()) return;
  bridge.log.write("%s: no bestmove from the engine within %lld ms, search abandoned\n", routine,
                   static_cast<long long>(timeout.count()));
  bridge.search.abandon();
}

} // namespace

void stop_and_wait_for_move(Bridge& bridge, Lock& lock, SearchState::Fate fate) {
  bridge.log.write("stop_and_wait_for_move starting...\n");
  // "stop" is sent even when no search is thinking; only the wait depends on the phase.
  send_to_engine(bridge, "stop\n");
  if (bridge.search.thinking()) {
    // The fate is recorded before waiting, so the reader knows whether to relay or drop the
    // "bestmove" it receives.
    bridge.search.stop(fate);
    wait_for_end_of(bridge, lock, SearchState::Phase::thinking, "stop_and_wait_for_move");
  }
  bridge.log.write("stop_and_wait_for_move ending...\n");
}

void stop_and_wait_for_pondermove(Bridge& bridge, Lock& lock) {
  bridge.log.write("stop_and_wait_for_pondermove starting...\n");
  send_to_engine(bridge, "stop\n");
  if (bridge.search.pondering()) {
    bridge.search.stop(SearchState::Fate::discard);
    wait_for_end_of(bridge, lock, SearchState::Phase::pondering, "stop_and_wait_for_pondermove");
  }
  bridge.log.write("stop_and_wait_for_pondermove ending...\n");
}

void stop_running_search(Bridge& bridge, Lock& lock) {
  // The phases are checked again after each stop, and the loop returns only when the engine is
  // idle.
  for (;;) {
    if (bridge.search.pondering())
      stop_and_wait_for_pondermove(bridge, lock);
    else if (bridge.search.thinking())
      stop_and_wait_for_move(bridge, lock, SearchState::Fate::discard);
    else
      return;
  }
}

void send_ponderhit(Bridge& bridge) {
  send_to_engine(bridge, "ponderhit\n");
  // The search becomes the engine's own before own_search_starts is called for the side it
  // searches for.
  bridge.search.hit();
  own_search_starts(bridge, bridge.search.for_white());
}

void move_now(Bridge& bridge, Lock& lock) {
  // During pondering nothing is relayed; otherwise the thinking search's move goes to the GUI.
  if (bridge.search.pondering())
    stop_and_wait_for_pondermove(bridge, lock);
  else
    stop_and_wait_for_move(bridge, lock, SearchState::Fate::relay);
}

} // namespace uxbridge
