/*
 * Queues lines for the GUI or the engine, in order, while the engine searches for its own move,
 * and sends them once it no longer does. It also keeps the engine's expected reply together with
 * the game it was given for.
 */
#include "state/protocol.h"

#include "state/bridge.h"

namespace uxbridge {

bool engine_on_move(const Bridge& bridge) {
  return bridge.search.on_move();
}

namespace {

void send_now(Bridge& bridge, const HeldLine& line) {
  // GUI lines are passed on as stored, while engine lines get a line end added.
  if (line.to == HeldLine::To::gui)
    send_to_gui(bridge, line.text);
  else
    send_to_engine(bridge, line.text + "\n");
}

} // namespace

void send_or_hold(Bridge& bridge, HeldLine line) {
  // Earlier held lines go out first, so a new line never overtakes them.
  release_held_lines(bridge);
  if (engine_on_move(bridge))
    bridge.protocol.held.push_back(std::move(line));
  else
    send_now(bridge, line);
}

void release_held_lines(Bridge& bridge) {
  if (engine_on_move(bridge) || bridge.protocol.held.empty()) return;
  std::vector<HeldLine> held;
  // The queue is swapped out, so the stored list is already empty while the lines are being sent.
  held.swap(bridge.protocol.held);
  for (const HeldLine& line : held)
    send_now(bridge, line);
}

void note_hint(Bridge& bridge, std::string_view ponder_move) {
  bridge.protocol.hint = ponder_move;
  bridge.protocol.hint_moves = bridge.moves;
  bridge.protocol.hint_fen = bridge.fen;
}

std::string current_hint(const Bridge& bridge) {
  const ProtocolState& p = bridge.protocol;
  // Any move added or taken back, or a different start FEN, makes the remembered reply stale.
  if (p.hint_moves != bridge.moves || p.hint_fen != bridge.fen) return {};
  return p.hint;
}

} // namespace uxbridge
