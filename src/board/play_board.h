// A board that follows a game move by move: the pieces placed from a FEN,
// the rooks each side may castle with, and moves applied mechanically
// (from-to, promotion, the pawn taken en passant, castling written as the
// king onto its own rook or as the king's move of two or more squares). It
// knows no rules: it never asks whether a move is legal.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "board/board.h"

namespace uxbridge {

class PlayBoard {
public:
  // Nothing for a FEN that read_fen refuses. The castling field may hold
  // the letters of the castling rooks' files (Shredder: "HAha") or "KQkq"
  // (the outermost rook on that side of the king, as X-FEN has it).
  static std::optional<PlayBoard> from_fen(std::string_view fen);

  // Moves the pieces; false, with the board unchanged, for a text that names
  // no two squares.
  bool apply(std::string_view move);

  const Board& squares() const { return squares_; }
  bool white_to_move() const { return white_to_move_; }
  // The king's square, -1 when there is none.
  int king_square(bool white) const;
  // The square of the rook `white` castles with towards the h-file
  // (`king_side`) or the a-file: the one the FEN named while it stands
  // there, else the outermost own rook on that side of the king on the back
  // rank; -1 when there is none.
  int castling_rook(bool white, bool king_side) const;
  // For a king's move from `from` to `to` that castles, the square of the
  // rook it castles with; -1 for any other move. Castling is the king onto
  // its own rook on the back rank, or its move of two or more squares there
  // onto the g- or c-file. Either way the king ends on the g- or c-file and
  // the rook beside it on the inner side.
  int castling_rook_of_move(int from, int to) const;

private:
  Board squares_{};
  bool white_to_move_ = true;
  // The files of the castling rooks the FEN named: [white][king side], -1 none.
  std::array<std::array<int, 2>, 2> rook_files_{{{-1, -1}, {-1, -1}}};

  void castle(int king, int rook);
  void forget_rights_at(int square);
};

// "e2" -> 12; -1 for anything else.
int square_at(std::string_view text);
std::string square_name(int square);

} // namespace uxbridge
