/*
 * Follows the pieces of a game from a FEN, together with, for each side and wing, the rook file
 * named in the FEN's castling field. apply turns a move's from-to text into piece changes. It
 * first asks castling_rook_of_move whether the move castles and clears the rights tied to the
 * squares it touches. castling_rook prefers the FEN's rook while it still stands there and
 * otherwise searches the back rank from the edge inward.
 */
#include "board/play_board.h"

#include <string>

#include "board/fen.h"

namespace uxbridge {
namespace {

bool is_white(char piece) {
  return piece >= 'A' && piece <= 'Z';
}

char of_colour(char piece, bool white) {
  if (white && piece >= 'a' && piece <= 'z') return static_cast<char>(piece - 'a' + 'A');
  if (!white && piece >= 'A' && piece <= 'Z') return static_cast<char>(piece - 'A' + 'a');
  return piece;
}

int file_of(int square) {
  return square % 8;
}
int rank_of(int square) {
  return square / 8;
}
int back_rank(bool white) {
  return white ? 0 : 7;
}

// Returns the third blank-separated field of a FEN (castling), or an empty view when there are
// fewer fields.
std::string_view castling_field(std::string_view fen) {
  size_t at = 0;
  for (int field = 0; field < 2; ++field) {
    at = fen.find_first_of(' ', at);
    if (at == std::string_view::npos) return {};
    at = fen.find_first_not_of(' ', at);
    if (at == std::string_view::npos) return {};
  }
  // When no blank follows, find gives npos and substr stops at the end of the text.
  return fen.substr(at, fen.find(' ', at) - at);
}

} // namespace

int square_at(std::string_view text) {
  if (text.size() < 2 || text[0] < 'a' || text[0] > 'h' || text[1] < '1' || text[1] > '8')
    return -1;
  // "e2" gives file 4 + 8 * 1 = 12; only the first two characters are read, so "e2e4" also gives
  // 12.
  return (text[0] - 'a') + 8 * (text[1] - '1');
}

std::string square_name(int square) {
  return {static_cast<char>('a' + file_of(square)), static_cast<char>('1' + rank_of(square))};
}

std::optional<PlayBoard> PlayBoard::from_fen(std::string_view text) {
  auto fen = read_fen(text, true); // any castling rook the FEN names
  if (!fen) return std::nullopt;
  PlayBoard board;
  board.squares_ = fen->board;
  board.white_to_move_ = fen->white_to_move;
  for (char letter : castling_field(fen->text)) {
    bool white = is_white(letter);
    int king = board.king_square(white);
    // A letter is ignored while that side's king is off its back rank.
    if (king < 0 || rank_of(king) != back_rank(white)) continue;
    char upper = of_colour(letter, true);
    int file = -1;
    if (upper == 'K' || upper == 'Q') {
      // X-FEN: the outermost rook on that side of the king.
      bool king_side = upper == 'K';
      // The wing's entry is cleared before castling_rook, so the search finds the outermost rook
      // rather than one named by an earlier letter.
      board.rook_files_[!white][!king_side] = -1;
      file = board.castling_rook(white, king_side);
      file = file < 0 ? -1 : file_of(file);
    } else if (upper >= 'A' && upper <= 'H') {
      // A file letter in either case gives its file: 'h' becomes 'H', which gives file 7.
      file = upper - 'A';
    }
    if (file < 0 || file == file_of(king)) continue;
    // Index 0 is the king side, a file beyond the king's. With the kings on e1 and e8, "HAha"
    // stores White's h1 in [0][0] and a1 in [0][1].
    board.rook_files_[!white][file > file_of(king) ? 0 : 1] = file;
  }
  return board;
}

int PlayBoard::king_square(bool white) const {
  for (int square = 0; square < 64; ++square)
    if (squares_[square] == (white ? 'K' : 'k')) return square;
  return -1;
}

int PlayBoard::castling_rook(bool white, bool king_side) const {
  int king = king_square(white);
  if (king < 0 || rank_of(king) != back_rank(white)) return -1;
  char rook = white ? 'R' : 'r';
  int base = 8 * back_rank(white);
  int named = rook_files_[!white][!king_side];
  // The named file is used only while a rook of that colour still stands on it.
  if (named >= 0 && squares_[base + named] == rook) return base + named;
  int step = king_side ? -1 : 1;
  // The search runs from the h- or a-file towards the king, so the outermost rook wins; it stops
  // at the king's own file.
  for (int file = king_side ? 7 : 0; file != file_of(king); file += step)
    if (squares_[base + file] == rook) return base + file;
  return -1;
}

int PlayBoard::castling_rook_of_move(int from, int to) const {
  char king = squares_[from];
  if (king != 'K' && king != 'k') return -1;
  bool white = king == 'K';
  if (rank_of(from) != back_rank(white) || rank_of(to) != rank_of(from)) return -1;
  // The king moving onto its own rook on the back rank counts as castling, wherever that rook
  // stands.
  if (squares_[to] == (white ? 'R' : 'r')) return to; // the king onto its own rook
  int distance = file_of(to) - file_of(from);
  // e1 to g1 gives distance 2 onto file 6 (king side), and e1 to c1 gives -2 onto file 2. A
  // one-square move, or one that ends elsewhere, does not castle.
  bool two_squares = (distance >= 2 && file_of(to) == 6) || (distance <= -2 && file_of(to) == 2);
  // The rook for a two-square move comes from castling_rook, so it needs such a rook on that wing.
  return two_squares ? castling_rook(white, distance > 0) : -1;
}

void PlayBoard::castle(int king, int rook) {
  char king_piece = squares_[king], rook_piece = squares_[rook];
  // The king always ends on g or c and the rook on f or d, whatever files they start from.
  bool king_side = file_of(rook) > file_of(king);
  int base = 8 * rank_of(king);
  // Both squares are cleared before the pieces are placed, because in Fischer Random one piece's
  // target can be the other's start square.
  squares_[king] = '.';
  squares_[rook] = '.';
  squares_[base + (king_side ? 6 : 2)] = king_piece;
  squares_[base + (king_side ? 5 : 3)] = rook_piece;
}

// A king that moves, or a rook that moves or is taken on its castling
// square, ends that castling right.
void PlayBoard::forget_rights_at(int square) {
  // Read before apply moves anything, so for `to` this is the piece about to be taken.
  char piece = squares_[square];
  if (piece == 'K' || piece == 'k') {
    // Index 1 is Black; a king move ends both of that side's rights.
    rook_files_[piece == 'k'] = {-1, -1};
    return;
  }
  for (int colour = 0; colour < 2; ++colour)
    for (int& file : rook_files_[colour])
      if (file >= 0 && square == 8 * back_rank(colour == 0) + file) file = -1;
}

bool PlayBoard::apply(std::string_view move) {
  int from = square_at(move);
  int to = move.size() >= 4 ? square_at(move.substr(2)) : -1;
  if (from < 0 || to < 0) return false;
  char piece = squares_[from];
  // Asked before the board changes, because it looks at the king on `from` and the rook on `to`.
  int rook = castling_rook_of_move(from, to);
  // Rights are cleared for both squares before the pieces move, so castling itself also ends the
  // king's rights.
  forget_rights_at(from);
  forget_rights_at(to);
  if (rook >= 0) {
    castle(from, rook);
  } else {
    bool pawn = piece == 'P' || piece == 'p';
    // A pawn moving diagonally onto an empty square captures en passant: e5 to d6 removes the pawn
    // on d5, which is on the from rank.
    if (pawn && file_of(from) != file_of(to) && squares_[to] == '.')
      squares_[8 * rank_of(from) + file_of(to)] = '.'; // taken en passant
    squares_[from] = '.';
    squares_[to] = piece;
    // A fifth character promotes in the mover's colour: "e7e8q" by a white pawn leaves 'Q'.
    if (move.size() >= 5 && std::string_view("nbrqNBRQ").find(move[4]) != std::string_view::npos)
      squares_[to] = of_colour(move[4], is_white(piece));
  }
  // The side to move flips on every applied move, castling included.
  white_to_move_ = !white_to_move_;
  return true;
}

} // namespace uxbridge
