#include "xboard/game.h"

#include "state/game.h"
#include "state/game_clock.h"
#include "xboard/search_control.h"

namespace uxbridge {

std::string start_search(Bridge& bridge) {
  bool white = white_to_move(bridge);
  bridge.info.started = false;
  bridge.search.start(white);
  return own_search_go(bridge, white);
}

void start_analysis(Bridge& bridge) {
  bridge.info.started = false;
  bridge.search.start(white_to_move(bridge));
  send_to_engine(bridge, "go infinite\n");
}

void send_new_position(Bridge& bridge, std::string command) {
  send_to_engine(bridge, std::move(command));
  if (bridge.analyze_mode) start_analysis(bridge);
}

void send_position(Bridge& bridge) {
  if (bridge.analyze_mode || bridge.force_mode) {
    send_new_position(bridge, position_command(bridge));
    return;
  }
  std::string commands = position_command(bridge);
  commands += start_search(bridge);
  send_to_engine(bridge, commands);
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
  if (bridge.fritz_mode) {
    append_gui_move(bridge, move);
    bridge.ponderhit_pending = bridge.search.pondering() && move == bridge.search.pondermove();
    return;
  }
  if (bridge.search.thinking()) stop_and_wait_for_move(bridge, lock);
  append_gui_move(bridge, move);
  if (bridge.search.pondering()) {
    if (move == bridge.search.pondermove()) {
      send_ponderhit(bridge);
      return;
    }
    stop_and_wait_for_pondermove(bridge, lock);
  }
  send_position(bridge);
}

void undo_moves(Bridge& bridge, Lock& lock, int count) {
  for (int i = 0; i < count; ++i) {
    if (!take_back_move(bridge)) break;
    bridge.log.write_parts({"moves after undo: ", bridge.moves, "\n"});
  }
  stop_running_search(bridge, lock);
  send_position(bridge);
}

void set_side(Bridge& bridge, Lock& lock, bool white) {
  stop_running_search(bridge, lock);
  set_side_to_move(bridge, white);
  if (!bridge.fen.empty()) {
    std::string command = "position fen " + start_fen(bridge);
    if (!bridge.moves.empty()) command += " moves" + bridge.moves;
    send_new_position(bridge, command + "\n");
  } else if (bridge.analyze_mode) {
    send_new_position(bridge, position_command(bridge));
  } // else the standard start: the next position command carries the side
}

} // namespace uxbridge
