/*
 * Keeps the game record in the Bridge: a start position (board, optional FEN, white_starts) and a
 * blank-led move string with its ply count. From these it derives the side to move, each side's
 * move count and the UCI position command. add_move and take_back_move change the moves and plies
 * together. Each start_* function clears both and lifts no_position, while refuse_set_up_position
 * clears them and sets it.
 */
#include "state/game.h"

namespace uxbridge {
namespace {

bool odd_number_of_moves(const Bridge& bridge) {
  return bridge.plies % 2 == 1;
}

void clear_moves(Bridge& bridge) {
  bridge.moves.clear();
  bridge.plies = 0;
}

constexpr std::string_view kStandardFen =
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

} // namespace

std::string start_fen(const Bridge& bridge) {
  // Without a stored FEN the board is turned into one, and its side field is then overwritten from
  // white_starts.
  std::string fen = bridge.fen.empty() ? board_to_fen(bridge.board) : bridge.fen;
  size_t side = fen.find(' ');
  // Only the character after the first blank, the side-to-move field, is replaced.
  if (side != std::string::npos && side + 1 < fen.size())
    fen[side + 1] = bridge.white_starts ? 'w' : 'b';
  return fen;
}

namespace {

// The standard start, also when set up by the GUI: from a FEN, castling
// rights and en-passant square must be the standard ones as well.
bool standard_start(const Bridge& bridge) {
  // The FEN comparison sends a standard board with other castling rights or en-passant square as
  // "position fen".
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
  // Example: Black starts and 3 plies are made, so the count is odd and false != true gives White
  // on move.
  return bridge.white_starts != odd_number_of_moves(bridge);
}

int moves_made(const Bridge& bridge, bool white) {
  // Example: White starts and 5 plies are made, so White has made 3 moves and Black 2.
  return white == bridge.white_starts ? (bridge.plies + 1) / 2 : bridge.plies / 2;
}

void add_move(Bridge& bridge, std::string_view move) {
  bridge.moves += ' ';
  bridge.moves += move;
  ++bridge.plies;
}

bool take_back_move(Bridge& bridge) {
  // Every move is preceded by a blank, so the last blank starts the last move; an empty record
  // finds none and returns false.
  size_t cut = bridge.moves.rfind(' ');
  if (cut == std::string::npos) return false;
  bridge.moves.resize(cut);
  --bridge.plies;
  return true;
}

void set_side_to_move(Bridge& bridge, bool white) {
  // Example: 3 plies with White to move now gives white_starts = true != true = false, so Black
  // started.
  bridge.white_starts = white != odd_number_of_moves(bridge);
}

void start_new_game(Bridge& bridge) {
  clear_moves(bridge);
  bridge.no_position = false;
  bridge.board = bridge.start_board;
  bridge.fen.clear();
  bridge.white_starts = true;
  // Only a new game resets the kept clocks; set-up and FEN games leave them running as they were.
  reset_kept_clocks(bridge.clock);
}

void start_set_up_game(Bridge& bridge, const Board& board) {
  // The side is read before clear_moves, because zeroing plies would change what white_to_move
  // returns.
  bool white = white_to_move(bridge);
  clear_moves(bridge);
  bridge.no_position = false;
  bridge.board = board;
  bridge.fen = board_to_fen(board);
  bridge.white_starts = white;
  // start_fen reads the FEN just stored and writes the side kept above into it.
  bridge.fen = start_fen(bridge);
}

void start_fen_game(Bridge& bridge, const Fen& fen) {
  clear_moves(bridge);
  bridge.no_position = false;
  bridge.board = fen.board;
  bridge.fen = fen.text;
  bridge.white_starts = fen.white_to_move;
}

void refuse_set_up_position(Bridge& bridge) {
  clear_moves(bridge);
  bridge.no_position = true;
}

} // namespace uxbridge
