/*
 * Converts castling between the notations used as moves pass between the GUI and the engine.
 * king_takes_rook and castling_as_o_o ask the PlayBoard for the side to move's king and castling
 * rook and leave every other move unchanged. pv_with_o_o works on its own copy of the board and
 * applies each move after converting it, so each castling move is judged in the position it is
 * played from.
 */
#include "board/castling.h"

namespace uxbridge {
namespace {

// "O-O" -> 1 (towards the h-file), "O-O-O" -> 2, with letter O or digit
// zero, and "+" or "#" after it; 0 for anything else.
int castling_words(std::string_view move) {
  // Check and mate marks are stripped first, so "O-O+" matches like "O-O".
  while (!move.empty() && (move.back() == '+' || move.back() == '#'))
    move.remove_suffix(1);
  for (char zero : {'O', '0'}) {
    std::string king_side{zero, '-', zero};
    if (move == king_side) return 1;
    // With zero 'O', king_side is "O-O" and king_side plus "-O" is "O-O-O".
    if (move == king_side + '-' + zero) return 2;
  }
  return 0;
}

} // namespace

std::string king_takes_rook(const PlayBoard& board, std::string_view move) {
  bool white = board.white_to_move();
  int king = board.king_square(white);
  if (int words = castling_words(move); words != 0) {
    int rook = board.castling_rook(white, words == 1);
    // With no king or no rook to castle with, the castling words pass on unchanged.
    if (king < 0 || rook < 0) return std::string(move);
    return square_name(king) + square_name(rook);
  }
  int from = square_at(move);
  int to = move.size() >= 4 ? square_at(move.substr(2)) : -1;
  // Only a move that starts on the king's square can castle. For "e1g1", with the king on e1 and a
  // rook on h1, castling_rook_of_move gives h1 and the result is "e1h1".
  if (from < 0 || from != king || to < 0) return std::string(move);
  int rook = board.castling_rook_of_move(from, to);
  return rook < 0 ? std::string(move) : square_name(king) + square_name(rook);
}

std::string castling_as_o_o(const PlayBoard& board, std::string_view move) {
  int from = square_at(move);
  int to = move.size() >= 4 ? square_at(move.substr(2)) : -1;
  if (from < 0 || to < 0 || from != board.king_square(board.white_to_move()))
    return std::string(move);
  int rook = board.castling_rook_of_move(from, to);
  if (rook < 0) return std::string(move);
  // A rook file beyond the king's file means king side: rook h1 (file 7) > king e1 (file 4) gives
  // "O-O".
  return rook % 8 > from % 8 ? "O-O" : "O-O-O";
}

std::string pv_with_o_o(PlayBoard board, std::string_view pv) {
  std::string shown;
  size_t at = 0;
  while (at < pv.size()) {
    size_t begin = pv.find_first_not_of(" \t\r\n", at);
    // The blanks before the next word are copied exactly as they stand.
    shown.append(pv, at, (begin == std::string_view::npos ? pv.size() : begin) - at);
    if (begin == std::string_view::npos) break;
    size_t end = pv.find_first_of(" \t\r\n", begin);
    if (end == std::string_view::npos) end = pv.size();
    std::string_view move = pv.substr(begin, end - begin);
    // The move is converted before apply, because apply moves the king and the rook, after which
    // castling_rook_of_move would no longer see a castling move.
    std::string written = castling_as_o_o(board, move);
    if (!board.apply(move)) {
      // From the first word that names no two squares, the text is copied verbatim, that word
      // included.
      shown.append(pv.substr(begin));
      break;
    }
    shown += written;
    at = end;
  }
  return shown;
}

} // namespace uxbridge
