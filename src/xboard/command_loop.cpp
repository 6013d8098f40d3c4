#include "xboard/command_loop.h"

#include "app/text.h"
#include "board/edit_mode.h"
#include "xboard/commands.h"
#include "xboard/game.h"
#include "xboard/search_control.h"

namespace uxbridge {
namespace {

// Sends a GUI line, or a composed command, to the engine with a line feed;
// true when it was a "quit", which ends the loop.
bool forward_line(Bridge& bridge, std::string line) {
  bool quit = begins_with(line, "quit");
  if (line.empty() || line.back() != '\n') line += '\n';
  send_to_engine(bridge, std::move(line));
  return quit;
}

void new_game(Bridge& bridge, Lock& lock, bool reset) {
  stop_running_search(bridge, lock);
  bridge.force_mode = false;
  bridge.ponder_enabled = true;
  bridge.moves.clear();
  bridge.info.started = false;
  if (!bridge.fritz_mode || reset) {
    send_to_engine(bridge, "setoption name Clear Hash\n");
    if (!wait_until_ready(bridge, lock, kReadyTimeout))
      bridge.log.write("no readyok from the engine within %lld ms\n",
                       static_cast<long long>(kReadyTimeout.count()));
  }
  bridge.board = bridge.start_board;
  bridge.engine_is_white = true;
  send_to_engine(bridge, "position startpos\n");
}

void go(Bridge& bridge, Lock& lock) {
  bridge.force_mode = false;
  if (!bridge.fritz_mode) {
    stop_running_search(bridge, lock);
    send_to_engine(bridge, start_search(bridge));
    return;
  }
  bool hit = bridge.ponderhit_pending && bridge.search == Search::pondering;
  bridge.ponderhit_pending = false;
  if (hit) {
    send_ponderhit(bridge);
    return;
  }
  stop_running_search(bridge, lock);
  send_position(bridge);
}

void analyze(Bridge& bridge, Lock& lock) {
  bridge.analyze_mode = true;
  stop_running_search(bridge, lock);
  bridge.search = Search::thinking;
  bridge.info.started = false;
  send_to_engine(bridge, "go infinite\n");
}

void leave_analysis(Bridge& bridge, Lock& lock) {
  if (bridge.search == Search::thinking) stop_and_wait_for_move(bridge, lock);
  bridge.analyze_mode = false;
}

void force(Bridge& bridge, Lock& lock) {
  bridge.force_mode = true;
  stop_running_search(bridge, lock);
}

} // namespace

bool handle_gui_line(Bridge& bridge, Lock& lock, const std::string& line) {
  switch (classify(line)) {
  case Command::ignored:
    break;
  case Command::fritz:
    bridge.fritz_mode = true;
    break;
  case Command::hard:
    bridge.ponder_enabled = true;
    break;
  case Command::easy:
    bridge.ponder_enabled = false;
    break;
  case Command::force:
    force(bridge, lock);
    break;
  case Command::undo:
    undo_moves(bridge, lock, 1);
    break;
  case Command::remove:
    undo_moves(bridge, lock, 2);
    break;
  case Command::move_now:
    move_now(bridge, lock);
    break;
  case Command::black:
    set_engine_colour(bridge, false);
    break;
  case Command::white:
    set_engine_colour(bridge, true);
    break;
  case Command::level:
    read_level(bridge.clock, line);
    break;
  case Command::otim:
    read_otim(bridge.clock, line);
    break;
  case Command::time:
    read_time(bridge.clock, line);
    break;
  case Command::exit:
    leave_analysis(bridge, lock);
    break;
  case Command::analyze:
    analyze(bridge, lock);
    break;
  case Command::status:
    send_to_gui(bridge, status_line(bridge.info.thinking));
    break;
  case Command::new_game:
    new_game(bridge, lock, false);
    break;
  case Command::reset:
    new_game(bridge, lock, true);
    break;
  case Command::go:
    go(bridge, lock);
    break;
  case Command::move:
    gui_move(bridge, lock, line);
    break;
  case Command::edit:
    break; // handled by the loop: it reads the GUI itself
  case Command::forward:
    return forward_line(bridge, line);
  }
  return false;
}

bool wait_until_ready(Bridge& bridge, Lock& lock, std::chrono::milliseconds timeout) {
  int target = ++bridge.isready_sent;
  bridge.awaiting_readyok = true;
  send_to_engine(bridge, "isready\n");
  bool ready = bridge.changed.wait_for(
      lock, timeout, [&] { return bridge.readyok_count >= target || bridge.reader_ended; });
  bridge.awaiting_readyok = false;
  bridge.relay_pending = false;
  return ready && bridge.readyok_count >= target;
}

void xboard_loop(Bridge& bridge, LineReader& gui_input) {
  std::string line;
  for (;;) {
    auto status = gui_input.read_line(line);
    if (status == LineReader::Status::end || status == LineReader::Status::error) return;
    strip_newline(line);
    bridge.log.write_parts({"from XBoard: <", line, ">\n"});
    if (classify(line) == Command::edit) {
      Board edited = read_edit_lines(bridge.log, gui_input);
      Lock lock(bridge.mutex);
      start_edited_game(bridge, edited);
      continue;
    }
    Lock lock(bridge.mutex);
    if (handle_gui_line(bridge, lock, line)) return;
  }
}

} // namespace uxbridge
