/*
 * Keeps the engine's UCI_Chess960 option in step with the game and rewrites castling moves between
 * the GUI's notation and the engine's. Each rewrite rebuilds the game's board by replaying
 * `bridge.moves` from the start position, then lets board/castling turn the move into
 * king-takes-rook or into "O-O". `engine_set` records what was last sent, so starting and ending
 * send the option only when its value changes.
 */
#include "state/chess960.h"

#include <algorithm>

#include "board/castling.h"
#include "state/bridge.h"
#include "state/game.h"

namespace uxbridge {
namespace {

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// UCI option names do not depend on case.
bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

void send_chess960(Bridge& bridge, bool on) {
  auto name = chess960_option(bridge);
  // An engine without the option gets nothing, and `engine_set` stays as it was.
  if (!name) return;
  send_to_engine(bridge, "setoption name " + *name + " value " + (on ? "true" : "false") + "\n");
  bridge.chess960.engine_set = on;
}

} // namespace

bool gui_wants_o_o(const Bridge& bridge) {
  return bridge.chess960.active && bridge.chess960.oocastle_rejected;
}

std::optional<std::string> chess960_option(const Bridge& bridge) {
  for (const EngineOption& option : bridge.engine_description.options)
    if (same_name(option.name, "UCI_Chess960") && option.type == "check") return option.name;
  return std::nullopt;
}

bool start_chess960(Bridge& bridge) {
  if (!chess960_option(bridge)) return false;
  bridge.chess960.active = true;
  if (!bridge.chess960.engine_set) send_chess960(bridge, true);
  return true;
}

void end_chess960(Bridge& bridge) {
  bridge.chess960.active = false;
  if (bridge.chess960.engine_set) send_chess960(bridge, false);
}

std::optional<PlayBoard> game_board(const Bridge& bridge, std::string_view extra_move) {
  auto board = PlayBoard::from_fen(start_fen(bridge));
  if (!board) return std::nullopt;
  std::string_view moves = bridge.moves;
  for (size_t at = 0; at < moves.size();) {
    size_t begin = moves.find_first_not_of(' ', at);
    if (begin == std::string_view::npos) break;
    // For the last move, find returns npos, which min caps at the size. For example, " e2e4 e7e5"
    // applies "e2e4", then "e7e5".
    size_t end = std::min(moves.find(' ', begin), moves.size());
    board->apply(moves.substr(begin, end - begin));
    at = end;
  }
  if (!extra_move.empty()) board->apply(extra_move);
  return board;
}

std::string move_from_gui(const Bridge& bridge, std::string_view move) {
  if (!bridge.chess960.active) return std::string(move);
  auto board = game_board(bridge);
  return board ? king_takes_rook(*board, move) : std::string(move);
}

std::string move_for_gui(const Bridge& bridge, std::string_view move) {
  if (!gui_wants_o_o(bridge)) return std::string(move);
  auto board = game_board(bridge);
  return board ? castling_as_o_o(*board, move) : std::string(move);
}

std::string pv_for_gui(const Bridge& bridge, std::string_view pv) {
  if (!gui_wants_o_o(bridge)) return std::string(pv);
  // While pondering, the principal variation follows the ponder move, so the board must include
  // that move.
  auto board = game_board(bridge, bridge.search.pondering() ? bridge.search.pondermove() : "");
  return board ? pv_with_o_o(*board, pv) : std::string(pv);
}

} // namespace uxbridge
