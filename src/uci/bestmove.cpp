#include "uci/bestmove.h"

#include "base/text.h"
#include "state/game.h"
#include "state/game_clock.h"
#include "uci/engine_line.h"

namespace uxbridge {
namespace {

std::string_view without_cr(std::string_view token) {
  if (!token.empty() && token.back() == '\r') token.remove_suffix(1);
  return token;
}

// Ends the search the line answers; false when the line is not to be relayed.
bool end_search(Bridge& bridge) {
  switch (bridge.search.ended()) {
  case SearchState::Ended::abandoned_search:
    bridge.log.write("bestmove of an abandoned search dropped\n");
    return false;
  case SearchState::Ended::ponder_search:
    bridge.log.write("pondermove stopped\n");
    return false;
  case SearchState::Ended::own_search:
    break;
  }
  return !bridge.analyze_mode && !bridge.force_mode;
}

// The engine ponders for the side that just moved, on the position after
// the reply it expects.
void start_pondering(Bridge& bridge, std::string_view pondermove) {
  bool engine_white = !white_to_move(bridge);
  bridge.log.write_parts({"pondermove := <", pondermove, ">\n"});
  std::string commands = position_command(bridge, pondermove);
  bridge.info.started = false;
  bridge.search.ponder(pondermove, engine_white);
  commands += ponder_search_go(bridge, engine_white);
  send_to_engine(bridge, commands);
}

// The reply the engine expects, from the rest of the line: "ponder MOVE".
std::string_view ponder_move(Tokenizer& tokens) {
  auto token = tokens.next(kUciTokenEnds);
  if (!token || *token != "ponder") return {};
  token = tokens.next(kUciTokenEnds);
  return token ? without_cr(*token) : std::string_view{};
}

} // namespace

void handle_bestmove(Bridge& bridge, std::string_view line) {
  Tokenizer tokens(line);
  tokens.next(kUciTokenEnds);
  auto token = tokens.next(kUciTokenEnds);
  std::string_view move = token ? without_cr(*token) : std::string_view{};
  if (!end_search(bridge) || move.empty()) {
    release_held_lines(bridge);
    return;
  }
  if (move == "(none)" || move == "0000") { // the engine has no legal move
    bridge.log.write_text("no move in the engine's answer: " + std::string(move) + "\n");
    release_held_lines(bridge);
    return;
  }
  add_move(bridge, move);
  engine_move_made(bridge);
  send_to_gui(bridge, "move " + std::string(move));
  if (!bridge.info.mate_text.empty()) {
    send_to_gui(bridge, bridge.info.mate_text);
    bridge.info.mate_text.clear();
  }
  std::string_view pondermove = ponder_move(tokens);
  note_hint(bridge, pondermove);
  release_held_lines(bridge); // what waited for the move: a "pong", an engine option
  if (bridge.ponder_enabled && !pondermove.empty()) start_pondering(bridge, pondermove);
}

} // namespace uxbridge
