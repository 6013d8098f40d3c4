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

} // namespace

std::string start_fen(const Bridge& bridge) {
  std::string fen = bridge.fen.empty() ? board_to_fen(bridge.board) : bridge.fen;
  size_t side = fen.find(' ');
  if (side != std::string::npos && side + 1 < fen.size())
    fen[side + 1] = bridge.white_starts ? 'w' : 'b';
  return fen;
}

std::string position_command(const Bridge& bridge, std::string_view extra_move) {
  std::string command = bridge.board == bridge.start_board && bridge.white_starts
                            ? "position startpos"
                            : "position fen " + start_fen(bridge);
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

} // namespace uxbridge
