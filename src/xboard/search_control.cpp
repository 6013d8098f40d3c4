#include "xboard/search_control.h"

namespace uxbridge {
namespace {

// Waits until the reader has ended the search in `state`; on time-out the
// search counts as ended and its late "bestmove" will be dropped.
void wait_for_end_of(Bridge& bridge, Lock& lock, Search state, const char* routine) {
  bool ended = bridge.changed.wait_for(
      lock, bridge.bounds.stop, [&] { return bridge.search != state || bridge.reader_ended; });
  if (ended && bridge.search != state) return;
  bridge.log.write("%s: no bestmove from the engine within %lld ms, search abandoned\n", routine,
                   static_cast<long long>(bridge.bounds.stop.count()));
  ++bridge.abandoned_searches;
  bridge.search = Search::idle;
  bridge.pondermove.clear();
}

} // namespace

void stop_and_wait_for_move(Bridge& bridge, Lock& lock) {
  bridge.log.write("stop_and_wait_for_move starting...\n");
  send_to_engine(bridge, "stop\n");
  if (bridge.search == Search::thinking)
    wait_for_end_of(bridge, lock, Search::thinking, "stop_and_wait_for_move");
  bridge.log.write("stop_and_wait_for_move ending...\n");
}

void stop_and_wait_for_pondermove(Bridge& bridge, Lock& lock) {
  bridge.log.write("stop_and_wait_for_pondermove starting...\n");
  send_to_engine(bridge, "stop\n");
  if (bridge.search == Search::pondering)
    wait_for_end_of(bridge, lock, Search::pondering, "stop_and_wait_for_pondermove");
  bridge.pondermove.clear();
  bridge.log.write("stop_and_wait_for_pondermove ending...\n");
}

void stop_running_search(Bridge& bridge, Lock& lock) {
  // A stopped search of the engine's own may be relayed and start a ponder
  // search, which is then stopped too.
  for (;;) {
    if (bridge.search == Search::pondering)
      stop_and_wait_for_pondermove(bridge, lock);
    else if (bridge.search == Search::thinking)
      stop_and_wait_for_move(bridge, lock);
    else
      return;
  }
}

void send_ponderhit(Bridge& bridge) {
  send_to_engine(bridge, "ponderhit\n");
  bridge.pondermove.clear();
  bridge.search = Search::thinking;
  count_down_movestogo(bridge.clock);
}

void move_now(Bridge& bridge, Lock& lock) {
  if (bridge.search == Search::pondering)
    stop_and_wait_for_pondermove(bridge, lock);
  else
    stop_and_wait_for_move(bridge, lock);
}

} // namespace uxbridge
