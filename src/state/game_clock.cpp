/*
 * Ties the kept clocks to the game: the engine's clock starts with its own search, each appended
 * move stops the mover's clock and credits it, and after an engine move the side now on move
 * starts running.
 */
#include "state/game_clock.h"

#include "state/game.h"

namespace uxbridge {

std::string own_search_go(Bridge& bridge, bool white) {
  own_search_starts(bridge, white);
  // The clock is started first, so any running clock is charged before the go command reports its
  // time.
  return go_command(bridge.clock, white, moves_made(bridge, white));
}

std::string ponder_search_go(const Bridge& bridge, bool white) {
  return go_ponder_command(bridge.clock, white, moves_made(bridge, white));
}

void own_search_starts(Bridge& bridge, bool white) {
  start_kept_clock(bridge.clock, white, bridge.now());
}

namespace {

// The side that made the last move stops its clock.
void last_move_made(Bridge& bridge) {
  // The move has already been appended, so the mover is the side not now on move.
  bool mover = !white_to_move(bridge);
  kept_clock_move(bridge.clock, mover, moves_made(bridge, mover), bridge.now());
}

} // namespace

void gui_move_made(Bridge& bridge) {
  last_move_made(bridge);
}

void engine_move_made(Bridge& bridge) {
  last_move_made(bridge);
  start_kept_clock(bridge.clock, white_to_move(bridge), bridge.now());
}

} // namespace uxbridge
