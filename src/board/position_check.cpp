/*
 * Checks a position before an engine gets it. engine_can_search counts the kings and looks for
 * pawns on the outer ranks. possible_castling and possible_en_passant keep only the FEN rights
 * that the board supports. Standard rights are looked up in kCastlingRights, where each right is
 * listed under its letter and its rook's file letter; Fischer Random rights are checked by
 * searching along the king's rank.
 */
#include "board/position_check.h"

#include <array>

namespace uxbridge {
namespace {

constexpr int square(int file, int rank) {
  return file + 8 * rank;
}

struct CastlingRight {
  char letter;      // the standard letter
  char file_letter; // the same right as the file of its rook
  char king;
  char rook;
  int king_square;
  int rook_square;
};

// Kings on e1 and e8, rooks on the h- and a-files.
constexpr std::array<CastlingRight, 4> kCastlingRights{{
    {'K', 'H', 'K', 'R', square(4, 0), square(7, 0)},
    {'Q', 'A', 'K', 'R', square(4, 0), square(0, 0)},
    {'k', 'h', 'k', 'r', square(4, 7), square(7, 7)},
    {'q', 'a', 'k', 'r', square(4, 7), square(0, 7)},
}};

const CastlingRight* right_of(char letter) {
  for (const CastlingRight& right : kCastlingRights)
    if (letter == right.letter || letter == right.file_letter) return &right;
  return nullptr;
}

} // namespace

bool engine_can_search(const Board& board) {
  int white_kings = 0, black_kings = 0;
  for (int at = 0; at < 64; ++at) {
    char piece = board[at];
    white_kings += piece == 'K';
    black_kings += piece == 'k';
    // Squares 0 to 7 are the first rank and 56 to 63 the eighth.
    bool back_rank = at < 8 || at >= 56;
    if (back_rank && (piece == 'P' || piece == 'p')) return false;
  }
  // No king, or two kings, of a colour fails.
  return white_kings == 1 && black_kings == 1;
}

namespace {

bool is_upper(char c) {
  return c >= 'A' && c <= 'Z';
}

// A Fischer Random right: its king on its first rank, a rook of its colour
// on that rank where the right points.
bool fischer_random_right(const Board& board, char letter) {
  // The letter's case gives the colour: "K" or "H" is White, "k" or "h" is Black.
  bool white = is_upper(letter);
  int rank = white ? 0 : 7;
  char king = white ? 'K' : 'k', rook = white ? 'R' : 'r';
  int king_file = -1;
  for (int file = 0; file < 8; ++file)
    if (board[square(file, rank)] == king) king_file = file;
  if (king_file < 0) return false;
  // Black's letters are turned to upper case, so one set of comparisons serves both colours.
  char side = white ? letter : static_cast<char>(letter - 'a' + 'A');
  auto rook_on = [&](int file) { return board[square(file, rank)] == rook; };
  if (side == 'K' || side == 'Q') {
    int step = side == 'K' ? 1 : -1;
    // "K" searches from the king towards the h-file and "Q" towards the a-file, for any rook of
    // that colour.
    for (int file = king_file + step; file >= 0 && file < 8; file += step)
      if (rook_on(file)) return true;
    return false;
  }
  int file = side - 'A';
  // A file letter names the rook's square: "B" with the king on e1 needs a white rook on b1.
  return file >= 0 && file < 8 && file != king_file && rook_on(file);
}

std::string possible_fischer_random_castling(const Board& board, std::string_view rights) {
  std::string kept;
  for (char letter : rights)
    if (kept.find(letter) == std::string::npos && fischer_random_right(board, letter))
      kept += letter;
  return kept.empty() ? "-" : kept;
}

} // namespace

std::string possible_castling(const Board& board, std::string_view rights, bool fischer_random) {
  if (fischer_random) return possible_fischer_random_castling(board, rights);
  std::string kept;
  std::array<bool, 4> seen{};
  for (char letter : rights) {
    const CastlingRight* right = right_of(letter);
    if (!right) continue;
    // The entry's index, so "K" and "H" share one seen slot: "KH" keeps only "K".
    size_t index = static_cast<size_t>(right - kCastlingRights.data());
    if (seen[index]) continue;
    seen[index] = true;
    // The letter is kept as written, so "H" stays "H" and is not changed to "K".
    if (board[right->king_square] == right->king && board[right->rook_square] == right->rook)
      kept += letter;
  }
  return kept.empty() ? "-" : kept;
}

std::string possible_en_passant(const Board& board, bool white_to_move, std::string_view text) {
  if (text.size() != 2 || text[0] < 'a' || text[0] > 'h') return "-";
  int file = text[0] - 'a';
  // text[1] is not range-checked here; any rank other than expected_rank is refused below, before
  // the board is read.
  int rank = text[1] - '1';
  // White to move: Black's pawn went from the seventh rank to the fifth.
  int expected_rank = white_to_move ? 5 : 2;
  int forward = white_to_move ? -1 : 1; // from the square towards the pawn
  char pawn = white_to_move ? 'p' : 'P';
  // Past this check, rank plus or minus 1 stays on the board: 4 to 6 with White to move, 1 to 3
  // with Black.
  if (rank != expected_rank) return "-";
  // With White to move, "d6" needs d6 and d7 empty and a black pawn on d5.
  bool made = board[square(file, rank)] == '.' && board[square(file, rank - forward)] == '.' &&
              board[square(file, rank + forward)] == pawn;
  return made ? std::string(text) : "-";
}

} // namespace uxbridge
