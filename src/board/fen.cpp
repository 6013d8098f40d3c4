/*
 * Parses and checks a FEN from the GUI. fields_of splits the text at blanks and tabs, and read_fen
 * fills in missing trailing fields. It then checks the placement with read_placement and
 * engine_can_search and checks the form of each other field. Finally it replaces the castling and
 * en-passant fields with what possible_castling and possible_en_passant allow and joins the six
 * fields with single blanks.
 */
#include "board/fen.h"

#include <vector>

#include "board/position_check.h"

namespace uxbridge {
namespace {

constexpr std::string_view kPieces = "PNBRQKpnbrqk";

std::vector<std::string_view> fields_of(std::string_view text) {
  std::vector<std::string_view> fields;
  size_t at = 0;
  while (at < text.size()) {
    // Runs of blanks and tabs separate like one, and leading or trailing ones produce no field.
    size_t begin = text.find_first_not_of(" \t", at);
    if (begin == std::string_view::npos) break;
    size_t end = text.find_first_of(" \t", begin);
    if (end == std::string_view::npos) end = text.size();
    fields.push_back(text.substr(begin, end - begin));
    at = end;
  }
  return fields;
}

std::optional<Board> read_placement(std::string_view placement) {
  Board board;
  board.fill('.');
  int rank = 7, file = 0;
  for (char c : placement) {
    if (c == '/') {
      // A '/' is allowed only after exactly eight files and not after the first rank, so
      // "8/8/8/8/8/8/8/8/" fails here at rank 0.
      if (file != 8 || rank == 0) return std::nullopt;
      --rank;
      file = 0;
    } else if (c >= '1' && c <= '8') {
      // Digits 1 to 8 skip empty squares; '9' or '0' falls to the error branch.
      file += c - '0';
    } else if (kPieces.find(c) != std::string_view::npos && file < 8) {
      board[file++ + 8 * rank] = c;
    } else {
      return std::nullopt;
    }
    // Catches a rank that overruns eight files: in "7P1" the 7 and the P reach 8, and the 1 gives
    // 9.
    if (file > 8) return std::nullopt;
  }
  // The placement must end on the first rank with all eight files filled.
  if (rank != 0 || file != 8) return std::nullopt;
  return board;
}

bool all_of(std::string_view text, std::string_view allowed) {
  // Empty text fails, so an empty counter field is refused.
  return !text.empty() && text.find_first_not_of(allowed) == std::string_view::npos;
}

bool valid_castling(std::string_view text) {
  // At most four letters. File letters pass here even for standard chess, and possible_castling
  // then maps them.
  return text == "-" || (text.size() <= 4 && all_of(text, "KQkqABCDEFGHabcdefgh"));
}

bool valid_en_passant(std::string_view text) {
  // Only the third and sixth ranks can hold an en-passant square.
  return text == "-" || (text.size() == 2 && text[0] >= 'a' && text[0] <= 'h' &&
                         (text[1] == '3' || text[1] == '6'));
}

} // namespace

std::optional<Fen> read_fen(std::string_view text, bool fischer_random) {
  std::vector<std::string_view> fields = fields_of(text);
  // At least placement and side are required.
  if (fields.size() < 2 || fields.size() > 6) return std::nullopt;
  // defaults[i] fills field i; entries 0 and 1 are never used, because at least two fields are
  // present.
  const std::string_view defaults[] = {"", "", "-", "-", "0", "1"};
  for (size_t i = fields.size(); i < 6; ++i)
    fields.push_back(defaults[i]);
  auto board = read_placement(fields[0]);
  if (!board || !engine_can_search(*board)) return std::nullopt;
  if (fields[1] != "w" && fields[1] != "b") return std::nullopt;
  if (!valid_castling(fields[2]) || !valid_en_passant(fields[3])) return std::nullopt;
  if (!all_of(fields[4], "0123456789") || !all_of(fields[5], "0123456789")) return std::nullopt;
  Fen fen{*board, fields[1] == "w", {}};
  std::string castling = possible_castling(*board, fields[2], fischer_random);
  std::string en_passant = possible_en_passant(*board, fen.white_to_move, fields[3]);
  fields[2] = castling;
  fields[3] = en_passant;
  // Joins the fields with the rights already reduced: "KQkq" with the h1 rook missing becomes
  // "Qkq".
  for (std::string_view field : fields) {
    if (!fen.text.empty()) fen.text += ' ';
    fen.text += field;
  }
  return fen;
}

} // namespace uxbridge
