#include "xboard/game.h"

#include "state/game.h"
#include "state/game_clock.h"
#include "state/search_start.h"
#include "xboard/search_control.h"

namespace uxbridge {

void send_new_position(Bridge& bridge, std::string command) {
  send_to_engine(bridge, std::move(command));
  engine_has_game(bridge);
  if (bridge.analyze_mode) start_analysis(bridge);
}

void send_position(Bridge& bridge) {
  if (bridge.force_mode && !bridge.analyze_mode) return; // the next search sends it
  start_search(bridge);
}

bool is_move(std::string_view line) {
  return line.size() >= 2 && line[0] >= 'a' && line[0] <= 'h' && line[1] >= '1' && line[1] <= '8';
}

namespace {

void append_gui_move(Bridge& bridge, const std::string& move) {
  add_move(bridge, move);
  gui_move_made(bridge);
}

} // namespace

void gui_move(Bridge& bridge, Lock& lock, const std::string& move) {
  // A hit needs the whole game to be the ponder position, not only the
  // move (in fritz mode several moves may come before "go").
  bool hit = completes_ponder_position(bridge, move);
  if (bridge.fritz_mode) {
    // The ponder search waits for "go"; a search on the game before the move
    // is of no use.
    if (bridge.search.thinking()) stop_running_search(bridge, lock);
    append_gui_move(bridge, move);
    bridge.ponderhit_pending = hit;
    if (bridge.analyze_mode) start_analysis(bridge);
    return;
  }
  if (!hit) stop_running_search(bridge, lock);
  append_gui_move(bridge, move);
  if (hit)
    send_ponderhit(bridge);
  else
    send_position(bridge);
}

void undo_moves(Bridge& bridge, Lock& lock, int count) {
  stop_running_search(bridge, lock);
  for (int i = 0; i < count; ++i) {
    if (!take_back_move(bridge)) break;
    bridge.log.write_parts({"moves after undo: ", bridge.moves, "\n"});
  }
  if (bridge.analyze_mode) start_analysis(bridge);
}

void set_side(Bridge& bridge, Lock& lock, bool white) {
  stop_running_search(bridge, lock);
  set_side_to_move(bridge, white);
  if (bridge.analyze_mode) start_analysis(bridge);
}

} // namespace uxbridge
