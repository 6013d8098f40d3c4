#include "xboard/game.h"

#include "xboard/search_control.h"

namespace uxbridge {

std::string position_command(const Bridge& bridge, std::string_view extra_move) {
  std::string command =
      bridge.board == bridge.start_board ? "position startpos" : "position fen " + bridge.fen;
  command += " moves";
  command += bridge.moves;
  if (!extra_move.empty()) {
    command += ' ';
    command += extra_move;
  }
  command += '\n';
  return command;
}

std::string start_search(Bridge& bridge) {
  bridge.info.started = false;
  bridge.search = Search::thinking;
  return go_command(bridge.clock, bridge.engine_is_white);
}

void send_position(Bridge& bridge) {
  send_to_engine(bridge, position_command(bridge));
  if (!bridge.force_mode) {
    send_to_engine(bridge, start_search(bridge));
  } else if (bridge.analyze_mode) {
    bridge.search = Search::thinking;
    send_to_engine(bridge, "go infinite\n");
  }
}

bool is_move(std::string_view line) {
  return line.size() >= 2 && line[0] >= 'a' && line[0] <= 'h' && line[1] >= '1' && line[1] <= '8';
}

void gui_move(Bridge& bridge, Lock& lock, const std::string& move) {
  if (bridge.fritz_mode) {
    bridge.moves += ' ' + move;
    ++bridge.move_count;
    bridge.ponderhit_pending = bridge.search == Search::pondering && move == bridge.pondermove;
    return;
  }
  if (bridge.search == Search::thinking) stop_and_wait_for_move(bridge, lock);
  bridge.moves += ' ' + move;
  ++bridge.move_count;
  if (bridge.search == Search::pondering) {
    if (move == bridge.pondermove) {
      send_ponderhit(bridge);
      return;
    }
    stop_and_wait_for_pondermove(bridge, lock);
  }
  send_position(bridge);
}

void undo_moves(Bridge& bridge, Lock& lock, int count) {
  for (int i = 0; i < count; ++i) {
    size_t cut = bridge.moves.rfind(' ');
    if (cut == std::string::npos) break;
    bridge.moves.resize(cut);
    --bridge.move_count;
    bridge.log.write_parts({"moves after undo: ", bridge.moves, "\n"});
  }
  stop_running_search(bridge, lock);
  send_position(bridge);
}

void set_engine_colour(Bridge& bridge, bool white) {
  bridge.engine_is_white = white;
  if (!bridge.fen_side) return;
  bool even = bridge.move_count % 2 == 0;
  bridge.fen[*bridge.fen_side] = even == white ? 'w' : 'b';
  std::string command = "position fen " + bridge.fen;
  if (!bridge.moves.empty()) command += " moves" + bridge.moves;
  send_to_engine(bridge, command + "\n");
}

} // namespace uxbridge
