/*
 * Builds boards as 64 characters indexed file + 8 * rank and turns them into the FEN text and the
 * log dump that the edit path uses. start_position lays out both back ranks from one string of
 * White's letters. board_to_fen walks the ranks from the eighth down, folds runs of empty squares
 * into digits, and leaves kSidePlaceholder in the side field for the caller to replace.
 */
#include "board/board.h"

namespace uxbridge {

Board start_position() {
  Board board;
  board.fill('.');
  const char back_rank[] = "RNBQKBNR";
  for (int file = 0; file < 8; ++file) {
    board[file] = back_rank[file];
    board[8 + file] = 'P';
    board[48 + file] = 'p';
    // Black's back rank is White's letters in lower case, so 'R' becomes 'r' and 'K' becomes 'k'.
    board[56 + file] = static_cast<char>(back_rank[file] - 'A' + 'a');
  }
  return board;
}

namespace {

std::string castling_rights(const Board& board) {
  std::string rights;
  if (board[4] == 'K' && board[7] == 'R') rights += 'K';
  if (board[4] == 'K' && board[0] == 'R') rights += 'Q';
  if (board[60] == 'k' && board[63] == 'r') rights += 'k';
  if (board[60] == 'k' && board[56] == 'r') rights += 'q';
  return rights.empty() ? "-" : rights;
}

} // namespace

std::string board_to_fen(const Board& board) {
  std::string fen;
  for (int rank = 7; rank >= 0; --rank) {
    int empty = 0;
    for (int file = 0; file < 8; ++file) {
      char square = board[file + 8 * rank];
      if (square == '.') {
        ++empty;
        continue;
      }
      // A run of empty squares before a piece is written as one digit; a run never exceeds 8, so
      // one digit always suffices.
      if (empty > 0) fen += static_cast<char>('0' + empty);
      empty = 0;
      fen += square;
    }
    if (empty > 0) fen += static_cast<char>('0' + empty);
    fen += rank > 0 ? '/' : ' ';
  }
  fen += kSidePlaceholder;
  // The castling field comes from castling_rights, which looks only at e1, h1 and a1 and at e8, h8
  // and a8.
  fen += ' ' + castling_rights(board) + " - 0 1";
  return fen;
}

std::string board_dump(const Board& board) {
  std::string dump = "\nBoard:\n";
  for (int rank = 7; rank >= 0; --rank) {
    // The eight squares of a rank lie next to each other in the array, so one append writes files
    // a to h.
    dump.append(&board[8 * rank], 8);
    dump += '\n';
  }
  return dump + "\n";
}

} // namespace uxbridge
