/*
 * Starts every search by sending the position only when it differs from the last one given, then
 * updates the search state and sends the go command. engine_position holds the exact text of the
 * last position command. Comparing strings therefore decides both whether to resend and whether a
 * ponder search can be hit.
 */
#include "state/search_start.h"

#include "state/game.h"
#include "state/game_clock.h"

namespace uxbridge {
namespace {

// The position command that gives the engine the game (and `extra_move`),
// or nothing when the engine holds that position already.
std::string position_if_changed(Bridge& bridge, std::string_view extra_move = {}) {
  std::string command = position_command(bridge, extra_move);
  // Identical text means the engine already holds this position, so nothing is resent.
  if (command == bridge.engine_position) return {};
  bridge.engine_position = command;
  return command;
}

void search_begins(Bridge& bridge) {
  bridge.info.started = false;
  bridge.info.mate_in_one = false;
}

std::string own_search_commands(Bridge& bridge) {
  std::string commands = position_if_changed(bridge);
  bool white = white_to_move(bridge);
  search_begins(bridge);
  // The state changes before own_search_go, which starts the engine's kept clock.
  bridge.search.start(SearchState::Kind::own_move, white);
  return commands + own_search_go(bridge, white);
}

} // namespace

void engine_has_game(Bridge& bridge) {
  // Only records the command without sending it, so the next search sends no position while the
  // game still matches.
  bridge.engine_position = position_command(bridge);
}

void start_search(Bridge& bridge) {
  if (bridge.analyze_mode)
    start_analysis(bridge);
  else
    send_to_engine(bridge, own_search_commands(bridge));
}

void start_analysis(Bridge& bridge) {
  std::string commands = position_if_changed(bridge);
  search_begins(bridge);
  bridge.search.start(SearchState::Kind::analysis, white_to_move(bridge));
  send_to_engine(bridge, commands + "go infinite\n");
}

bool completes_ponder_position(const Bridge& bridge, std::string_view move) {
  // True only when the game plus `move` yields exactly the command last sent for the ponder
  // search.
  return bridge.search.pondering() && position_command(bridge, move) == bridge.engine_position;
}

void start_ponder_search(Bridge& bridge, std::string_view pondermove) {
  // The engine's move has already been added, so the engine is the side not on move.
  bool engine_white = !white_to_move(bridge);
  std::string commands = position_if_changed(bridge, pondermove);
  search_begins(bridge);
  bridge.search.ponder(pondermove, engine_white);
  // The ponder go reports the clocks for the engine's side without starting any clock.
  send_to_engine(bridge, commands + ponder_search_go(bridge, engine_white));
}

} // namespace uxbridge
