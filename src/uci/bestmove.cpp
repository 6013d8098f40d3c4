#include "uci/bestmove.h"

#include "app/text.h"
#include "xboard/game.h"

namespace uxbridge {
namespace {

constexpr std::string_view kDelimiters = " \n";

std::string_view without_cr(std::string_view token) {
  if (!token.empty() && token.back() == '\r') token.remove_suffix(1);
  return token;
}

// Ends the search the line answers; false when the line is not to be relayed.
bool end_search(Bridge& bridge) {
  if (bridge.abandoned_searches > 0) {
    --bridge.abandoned_searches;
    bridge.log.write("bestmove of an abandoned search dropped\n");
    return false;
  }
  Search ended = bridge.search;
  bridge.search = Search::idle;
  if (ended == Search::pondering) {
    bridge.pondermove.clear();
    bridge.log.write("pondermove stopped\n");
    return false;
  }
  return !bridge.analyze_mode && !bridge.force_mode;
}

void start_pondering(Bridge& bridge, std::string_view pondermove) {
  bridge.pondermove = pondermove;
  bridge.log.write_parts({"pondermove := <", bridge.pondermove, ">\n"});
  send_to_engine(bridge, position_command(bridge, bridge.pondermove));
  bridge.info.started = false;
  bridge.search = Search::pondering;
  send_to_engine(bridge, go_ponder_command(bridge.clock, bridge.engine_is_white));
}

} // namespace

void handle_bestmove(Bridge& bridge, std::string_view line) {
  if (!end_search(bridge)) return;
  Tokenizer tokens(line);
  tokens.next(kDelimiters);
  auto token = tokens.next(kDelimiters);
  if (!token) return;
  std::string_view move = without_cr(*token);
  if (move.empty()) return;
  bridge.moves += ' ';
  bridge.moves += move;
  send_to_gui(bridge, "move " + std::string(move));
  if (!bridge.info.mate_text.empty()) {
    send_to_gui(bridge, bridge.info.mate_text);
    bridge.info.mate_text.clear();
  }
  if (!bridge.ponder_enabled) return;
  token = tokens.next(kDelimiters);
  if (!token || *token != "ponder") return;
  token = tokens.next(kDelimiters);
  if (!token || without_cr(*token).empty()) return;
  start_pondering(bridge, without_cr(*token));
}

} // namespace uxbridge
