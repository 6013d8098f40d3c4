#include "uci/bestmove.h"

#include "base/text.h"
#include "state/chess960.h"
#include "state/game.h"
#include "state/game_clock.h"
#include "state/search_start.h"
#include "uci/thinking_relay.h"
#include "uci/engine_line.h"

namespace uxbridge {
namespace {

std::string_view without_cr(std::string_view token) {
  if (!token.empty() && token.back() == '\r') token.remove_suffix(1);
  return token;
}

// Ends the search the line answers; true when its move is the engine's move
// in the game. What happens to it was decided when the search was stopped.
bool end_search(Bridge& bridge) {
  switch (bridge.search.ended()) {
  case SearchState::Ended::own_move:
    return true;
  case SearchState::Ended::ponder_search:
    bridge.log.write("pondermove stopped\n");
    return false;
  case SearchState::Ended::discarded:
    bridge.log.write("bestmove of a stopped search dropped\n");
    return false;
  case SearchState::Ended::analysis:
    return false;
  case SearchState::Ended::abandoned_search:
    bridge.log.write("bestmove of an abandoned search dropped\n");
    return false;
  case SearchState::Ended::none:
    bridge.log.write("bestmove without a search dropped\n");
    return false;
  }
  return false;
}

// The reply the engine expects, from the rest of the line: "ponder MOVE".
std::string_view ponder_move(Tokenizer& tokens) {
  auto token = tokens.next(kUciTokenEnds);
  if (!token || *token != "ponder") return {};
  token = tokens.next(kUciTokenEnds);
  return token ? without_cr(*token) : std::string_view{};
}

// The engine's move mates: the protocol's result claim, right after the move.
void send_mate_notice(Bridge& bridge, bool engine_white) {
  if (!bridge.info.mate_in_one) return;
  bridge.info.mate_in_one = false;
  send_to_gui(bridge, engine_white ? "White mates" : "Black mates");
}

} // namespace

void handle_bestmove(Bridge& bridge, std::string_view line) {
  // The search's last thinking lines, before its move; none of a search
  // stopped or given up, whose lines belong to a position the GUI has left.
  if (bridge.search.reporting()) flush_thinking(bridge);
  Tokenizer tokens(line);
  tokens.next(kUciTokenEnds);
  auto token = tokens.next(kUciTokenEnds);
  std::string_view move = token ? without_cr(*token) : std::string_view{};
  bool engine_white = bridge.search.for_white();
  if (!end_search(bridge) || move.empty()) {
    release_held_lines(bridge);
    return;
  }
  if (move == "(none)" || move == "0000") { // the engine has no legal move
    bridge.log.write_text("no move in the engine's answer: " + std::string(move) + "\n");
    release_held_lines(bridge);
    return;
  }
  std::string shown = move_for_gui(bridge, move);
  add_move(bridge, move);
  engine_move_made(bridge);
  send_to_gui(bridge, "move " + shown);
  send_mate_notice(bridge, engine_white);
  std::string_view pondermove = ponder_move(tokens);
  note_hint(bridge, pondermove);
  release_held_lines(bridge); // what waited for the move: a "pong", an engine option
  if (bridge.ponder_enabled && !pondermove.empty()) {
    bridge.log.write_parts({"pondermove := <", pondermove, ">\n"});
    start_ponder_search(bridge, pondermove);
  }
}

} // namespace uxbridge
