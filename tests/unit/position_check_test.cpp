/*
 * Table-driven checks of the position rules that the bridge applies to a board: whether an engine
 * can search it, which castling rights the placement still allows, and which en-passant square a
 * double step can explain. Each case gives a placement and an input. board_of turns the placement
 * into a Board, and the result is compared with the expected flag or text. Some placements are
 * ones read_fen refuses, so board_of can also set the pieces down itself.
 */
#include <gtest/gtest.h>

#include "board/fen.h"
#include "board/position_check.h"

namespace uxbridge {
namespace {

// read_fen gets a fixed tail (White to move, no rights, no en passant), since only the placement
// matters here.
Board board_of(const char* placement) {
  auto fen = read_fen(std::string(placement) + " w - - 0 1");
  if (fen) return fen->board;
  // A board read_fen refuses: placed here square by square.
  Board board;
  // The fallback marks empty squares with '.' and indexes squares as file + 8 * rank from a1 at 0,
  // so the first letter of the placement lands on a8, index 56.
  board.fill('.');
  int rank = 7, file = 0;
  for (const char* c = placement; *c; ++c) {
    if (*c == '/') {
      --rank;
      file = 0;
    } else if (*c >= '1' && *c <= '8') {
      // A digit skips that many empty files on the current rank.
      file += *c - '0';
    } else {
      board[file++ + 8 * rank] = *c;
    }
  }
  return board;
}

struct SearchableCase {
  const char* placement;
  bool searchable;
};

class EngineCanSearch : public testing::TestWithParam<SearchableCase> {};

TEST_P(EngineCanSearch, NeedsOneKingOfEachColourAndNoPawnOnABackRank) {
  // Each colour needs exactly one king, and no pawn may stand on rank 1 or 8. Two kings of one
  // colour fail just as a missing king does, while pawns one step from promotion are allowed.
  EXPECT_EQ(engine_can_search(board_of(GetParam().placement)), GetParam().searchable);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, EngineCanSearch,
    testing::Values(SearchableCase{"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", true},
                    SearchableCase{"4k3/8/8/8/8/8/8/4K3", true},
                    SearchableCase{"8/8/8/8/8/8/8/4K3", false},
                    SearchableCase{"4k3/8/8/8/8/8/8/8", false},
                    SearchableCase{"8/8/8/8/8/8/8/8", false},
                    SearchableCase{"4k3/8/8/8/8/8/8/3KK3", false},
                    SearchableCase{"3kk3/8/8/8/8/8/8/4K3", false},
                    SearchableCase{"P3k3/8/8/8/8/8/8/4K3", false},
                    SearchableCase{"4k3/8/8/8/8/8/8/4K2p", false},
                    SearchableCase{"4k3/7P/8/8/8/8/p7/4K3", true}));

struct CastlingCase {
  const char* placement;
  const char* rights;
  const char* kept;
  bool fischer_random = false;
};

class PossibleCastling : public testing::TestWithParam<CastlingCase> {};

TEST_P(PossibleCastling, KeepsOnlyRightsWithKingAndRookAtHome) {
  const CastlingCase& c = GetParam();
  // Rights come back in input order, each at most once: in KHKk, H names the same h1 rook as K, so
  // Kk remains. Without fischer_random the king must be on e1 or e8. With it, the king may stand
  // anywhere on its first rank, and a right stays only if a rook of its colour sits on the side
  // the letter points to. So HFhfG loses H (h1 is empty) and G (g1 holds the king).
  EXPECT_EQ(possible_castling(board_of(c.placement), c.rights, c.fischer_random), c.kept);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, PossibleCastling,
    testing::Values(CastlingCase{"r3k2r/8/8/8/8/8/8/R3K2R", "KQkq", "KQkq"},
                    CastlingCase{"r3k2r/8/8/8/8/8/8/R3K2R", "-", "-"},
                    CastlingCase{"4k3/8/8/8/8/8/8/4K3", "KQkq", "-"},
                    CastlingCase{"r3k3/8/8/8/8/8/8/4K2R", "KQkq", "Kq"},
                    CastlingCase{"r3k2r/8/8/8/8/8/8/R2K3R", "KQkq", "kq"},   // king off e1
                    CastlingCase{"r3k2r/8/8/8/8/8/8/R3K2r", "KQ", "Q"},      // a black rook on h1
                    CastlingCase{"r3k2r/8/8/8/8/8/8/R3K2R", "HAha", "HAha"}, // the rooks' files
                    CastlingCase{"r3k2r/8/8/8/8/8/8/R3K2R", "BGbg", "-"},    // no standard castling
                    CastlingCase{"r3k2r/8/8/8/8/8/8/R3K2R", "KHKk", "Kk"},   // each right once
                    CastlingCase{"rk6/8/8/8/8/8/8/RK6", "HAha", "-"},
                    // Fischer Random: the king anywhere on its first rank, the
                    // rook where the right points.
                    CastlingCase{"bbqnnrkr/8/8/8/8/8/8/BBQNNRKR", "HFhf", "HFhf", true},
                    CastlingCase{"rk4rr/8/8/8/8/8/8/RK4RR", "KQkq", "KQkq", true},
                    CastlingCase{"1k4rr/8/8/8/8/8/8/1K5R", "KQkq", "Kk", true},
                    CastlingCase{"bbqnnrkr/8/8/8/8/8/8/BBQNNRK1", "HFhfG", "Fhf", true},
                    CastlingCase{"4k3/8/8/8/8/8/8/4K3", "KQkq", "-", true},
                    CastlingCase{"r6r/4k3/8/8/8/8/8/R3K2R", "KQkq", "KQ", true}));

struct EnPassantCase {
  const char* placement;
  bool white_to_move;
  const char* square;
  const char* kept;
};

class PossibleEnPassant : public testing::TestWithParam<EnPassantCase> {};

TEST_P(PossibleEnPassant, KeepsOnlyASquareADoubleStepCanHaveMade) {
  const EnPassantCase& c = GetParam();
  // With White to move, d6 survives only with a black pawn on d5 and both d6 and d7 empty. A white
  // pawn there, or the wrong side to move, turns it into -.
  EXPECT_EQ(possible_en_passant(board_of(c.placement), c.white_to_move, c.square), c.kept);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, PossibleEnPassant,
    testing::Values(EnPassantCase{"4k3/8/8/3p4/8/8/8/4K3", true, "d6", "d6"},
                    EnPassantCase{"4k3/8/8/8/4P3/8/8/4K3", false, "e3", "e3"},
                    EnPassantCase{"4k3/8/8/8/4P3/8/8/4K3", false, "-", "-"},
                    EnPassantCase{"4k3/8/8/3P4/8/8/8/4K3", true, "d6", "-"},   // White's pawn
                    EnPassantCase{"4k3/8/8/8/8/8/8/4K3", true, "d6", "-"},     // no pawn
                    EnPassantCase{"4k3/8/3p4/3p4/8/8/8/4K3", true, "d6", "-"}, // d6 taken
                    EnPassantCase{"4k3/3p4/8/3p4/8/8/8/4K3", true, "d6", "-"}, // d7 taken
                    EnPassantCase{"4k3/8/8/8/4P3/8/8/4K3", true, "e3", "-"},   // wrong side
                    EnPassantCase{"4k3/8/8/3p4/8/8/8/4K3", false, "d6", "-"},  // wrong side
                    EnPassantCase{"4k3/8/8/8/P7/8/8/4K3", false, "a3", "a3"},
                    EnPassantCase{"4k3/8/8/7p/8/8/8/4K3", true, "h6", "h6"}));

} // namespace
} // namespace uxbridge
