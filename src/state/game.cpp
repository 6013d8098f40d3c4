#include "state/game.h"

#include <algorithm>

namespace uxbridge {
namespace {

int number_of_moves(const Bridge& bridge) {
  return static_cast<int>(std::count(bridge.moves.begin(), bridge.moves.end(), ' '));
}

bool odd_number_of_moves(const Bridge& bridge) {
  return number_of_moves(bridge) % 2 == 1;
}

constexpr std::string_view kStandardFen =
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

} // namespace

std::string start_fen(const Bridge& bridge) {
  std::string fen = bridge.fen.empty() ? board_to_fen(bridge.board) : bridge.fen;
  size_t side = fen.find(' ');
  if (side != std::string::npos && side + 1 < fen.size())
    fen[side + 1] = bridge.white_starts ? 'w' : 'b';
  return fen;
}

namespace {

// The standard start, also when set up by the GUI: from a FEN, castling
// rights and en-passant square must be the standard ones as well.
bool standard_start(const Bridge& bridge) {
  return bridge.board == bridge.start_board && bridge.white_starts &&
         (bridge.fen.empty() || start_fen(bridge) == kStandardFen);
}

} // namespace

std::string position_command(const Bridge& bridge, std::string_view extra_move) {
  std::string command =
      standard_start(bridge) ? "position startpos" : "position fen " + start_fen(bridge);
  command += " moves";
  command += bridge.moves;
  if (!extra_move.empty()) {
    command += ' ';
    command += extra_move;
  }
  command += '\n';
  return command;
}

bool white_to_move(const Bridge& bridge) {
  return bridge.white_starts != odd_number_of_moves(bridge);
}

int moves_made(const Bridge& bridge, bool white) {
  int moves = number_of_moves(bridge);
  return white == bridge.white_starts ? (moves + 1) / 2 : moves / 2;
}

void set_side_to_move(Bridge& bridge, bool white) {
  bridge.white_starts = white != odd_number_of_moves(bridge);
}

void start_new_game(Bridge& bridge) {
  bridge.moves.clear();
  bridge.board = bridge.start_board;
  bridge.fen.clear();
  bridge.white_starts = true;
  reset_kept_clocks(bridge.clock);
}

void start_set_up_game(Bridge& bridge, const Board& board) {
  bool white = white_to_move(bridge);
  bridge.moves.clear();
  bridge.board = board;
  bridge.fen = board_to_fen(board);
  bridge.white_starts = white;
  bridge.fen = start_fen(bridge);
}

void start_fen_game(Bridge& bridge, const Fen& fen) {
  bridge.moves.clear();
  bridge.board = fen.board;
  bridge.fen = fen.text;
  bridge.white_starts = fen.white_to_move;
}

} // namespace uxbridge
