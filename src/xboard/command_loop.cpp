#include "xboard/command_loop.h"

#include "base/text.h"
#include "state/chess960.h"
#include "state/game.h"
#include "state/search_start.h"
#include "state/variant.h"
#include "uci/info.h"
#include "xboard/clock_commands.h"
#include "xboard/commands.h"
#include "xboard/edit_mode.h"
#include "xboard/game.h"
#include "xboard/gui_input.h"
#include "xboard/illegal_position.h"
#include "xboard/protover.h"
#include "xboard/search_control.h"

namespace uxbridge {
namespace {

// Sends a GUI line, or a composed command, to the engine with a line feed;
// true when it was a "quit", which ends the loop. The end is asked for before
// "quit" goes out, so that the engine's end that follows is an expected one;
// the end begins only after this command has let go of the lock, with
// "quit" queued for the engine.
bool forward_line(Bridge& bridge, std::string line) {
  bool quit = begins_with(line, "quit");
  if (quit) bridge.end.request(EndCause::quit);
  if (line.empty() || line.back() != '\n') line += '\n';
  send_to_engine(bridge, std::move(line));
  return quit;
}

void new_game(Bridge& bridge, Lock& lock, bool reset) {
  stop_running_search(bridge, lock);
  bridge.force_mode = false;
  bridge.info.started = false;
  if (!bridge.fritz_mode || reset) {
    send_to_engine(bridge, "ucinewgame\n");
    if (!wait_until_ready(bridge, lock, bridge.bounds.ready))
      bridge.log.write("no readyok from the engine within %lld ms\n",
                       static_cast<long long>(bridge.bounds.ready.count()));
  }
  start_new_game(bridge);
  end_chess960(bridge); // a Fischer Random game names its variant again after "new"
  end_variant(bridge);
  bridge.clock.movetime_ms = 0;
  bridge.clock.depth = 0;
  send_new_position(bridge, "position startpos\n");
}

// The engine is to move: on the game, whatever it searched before.
void go(Bridge& bridge, Lock& lock) {
  bridge.force_mode = false;
  bool hit = bridge.fritz_mode && bridge.ponderhit_pending && bridge.search.pondering();
  bridge.ponderhit_pending = false;
  if (hit) {
    send_ponderhit(bridge);
    return;
  }
  stop_running_search(bridge, lock);
  start_search(bridge);
}

void analyze(Bridge& bridge, Lock& lock) {
  bridge.analyze_mode = true;
  stop_running_search(bridge, lock);
  start_analysis(bridge);
}

void leave_analysis(Bridge& bridge, Lock& lock) {
  if (bridge.search.thinking())
    stop_and_wait_for_move(bridge, lock, SearchState::Fate::discard);
  bridge.analyze_mode = false;
}

void easy(Bridge& bridge, Lock& lock) {
  bridge.ponder_enabled = false;
  if (bridge.search.pondering()) stop_and_wait_for_pondermove(bridge, lock);
}

void force(Bridge& bridge, Lock& lock) {
  bridge.force_mode = true;
  if (!bridge.analyze_mode) stop_running_search(bridge, lock); // an analysis goes on
}

bool handle_classic_command(Bridge& bridge, Lock& lock, const std::string& line) {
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
    easy(bridge, lock);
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
    set_side(bridge, lock, false);
    break;
  case Command::white:
    set_side(bridge, lock, true);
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
    if (is_variant_move(bridge, line)) {
      gui_move(bridge, lock, line);
      break;
    }
    if (reject_unknown_command(bridge, line)) break;
    return forward_line(bridge, line);
  }
  return false;
}

} // namespace

bool handle_line_during_start(Bridge& bridge, const std::string& line) {
  bool quit = begins_with(line, "quit");
  bool protover_2 = begins_with(line, "protover ") && int_value(line.substr(9)) >= 2;
  if (!quit && !protover_2) return true;
  Lock lock(bridge.mutex);
  bridge.log.write_parts({"from XBoard while the engine starts: <", line, ">\n"});
  if (quit) return !forward_line(bridge, line);
  send_to_gui(bridge, "feature done=0");
  return true;
}

bool handle_gui_line(Bridge& bridge, Lock& lock, const std::string& line) {
  if (refused_without_position(bridge, line)) return false;
  bool quit = false;
  if (!handle_protocol_command(bridge, lock, line))
    quit = handle_classic_command(bridge, lock, line);
  release_held_lines(bridge); // a search given up has ended without a move
  return quit;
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
    if (!read_gui_line(gui_input, bridge.log, line)) return;
    bridge.log.write_parts({"from XBoard: <", line, ">\n"});
    if (classify(line) == Command::edit && !edit_position(bridge, gui_input, line)) continue;
    Lock lock(bridge.mutex);
    if (handle_gui_line(bridge, lock, line)) return;
  }
}

} // namespace uxbridge
