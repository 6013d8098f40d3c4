/*
 * Checks read_fen, which turns a GUI's position text into a normalized FEN plus the side to move,
 * or refuses it. Blanks and tabs between fields collapse to single spaces. Missing fields after
 * the side to move are filled with -, -, 0 and 1. Castling and en passant fields the board cannot
 * support are pruned rather than refused.
 */
#include <gtest/gtest.h>

#include "board/fen.h"

namespace uxbridge {
namespace {

struct FenCase {
  const char* given;
  const char* text; // nullptr: refused
  bool white;
};
class ReadFen : public testing::TestWithParam<FenCase> {};

TEST_P(ReadFen, KeepsTheGuisFieldsAndCompletesTheRest) {
  auto fen = read_fen(GetParam().given);
  if (!GetParam().text) {
    EXPECT_FALSE(fen.has_value()) << GetParam().given;
    return;
  }
  ASSERT_TRUE(fen.has_value()) << GetParam().given;
  EXPECT_EQ(fen->text, GetParam().text);
  EXPECT_EQ(fen->white_to_move, GetParam().white);
}

// In r3k3/.../4K2R only rights backed by a rook in its corner survive: K for the h1 rook and q for
// the a8 rook. An en passant square stays only behind a pawn of the side that just moved, as e3
// does with a white pawn on e4 and Black to move. The function refuses an empty board, two white
// kings, a pawn on the first or last rank, a wrong rank count or width, an unknown piece, an en
// passant square on rank 4, a missing or unknown side, an extra field and empty text.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadFen,
    testing::Values(
        FenCase{"rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w Kq e6 0 2",
                "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w Kq e6 0 2", true},
        FenCase{"  4k3/8/8/8/8/8/4P3/4K3\tb  -  -  7  40 ", "4k3/8/8/8/8/8/4P3/4K3 b - - 7 40",
                false},
        FenCase{"4k3/8/8/8/8/8/8/4K2R w K", "4k3/8/8/8/8/8/8/4K2R w K - 0 1", true},
        FenCase{"4k3/8/8/8/8/8/8/4K3 b", "4k3/8/8/8/8/8/8/4K3 b - - 0 1", false},
        FenCase{"r3k2r/8/8/8/8/8/8/R3K2R w HAha - 0 1", "r3k2r/8/8/8/8/8/8/R3K2R w HAha - 0 1",
                true},
        // Castling rights and en-passant squares the board does
        // not allow are dropped: engines crash on them.
        FenCase{"4k3/8/8/8/8/8/8/4K3 w KQkq - 0 1", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", true},
        FenCase{"rk6/8/8/8/8/8/8/RK6 w HAha - 0 1", "rk6/8/8/8/8/8/8/RK6 w - - 0 1", true},
        FenCase{"r3k3/8/8/8/8/8/8/4K2R b KQkq - 0 1", "r3k3/8/8/8/8/8/8/4K2R b Kq - 0 1", false},
        FenCase{"4k3/8/8/8/4P3/8/8/4K3 b - e3 0 1", "4k3/8/8/8/4P3/8/8/4K3 b - e3 0 1", false},
        FenCase{"4k3/8/8/8/8/8/8/4K3 b - e3 0 1", "4k3/8/8/8/8/8/8/4K3 b - - 0 1", false},
        FenCase{"4k3/8/8/8/4P3/8/8/4K3 w - e3 0 1", "4k3/8/8/8/4P3/8/8/4K3 w - - 0 1", true},
        // What no engine can search, or what is no FEN at all.
        FenCase{"8/8/8/8/8/8/8/8 w - - 0 1", nullptr, true},
        FenCase{"4k3/8/8/8/8/8/8/4KK2 w - - 0 1", nullptr, true},
        FenCase{"4k3/8/8/8/8/8/8/4K2P w - - 0 1", nullptr, true},
        FenCase{"4k2p/8/8/8/8/8/8/4K3 w - - 0 1", nullptr, true},
        FenCase{"4k3/8/8/8/8/8/8/4K3 w - - 0 1", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", true},
        FenCase{"4k3/8/8/8/8/8/8/4K3", nullptr, true},
        FenCase{"4k3/8/8/8/8/8/4K3 w - - 0 1", nullptr, true},
        FenCase{"4k3/8/8/8/8/8/8/4K4 w - - 0 1", nullptr, true},
        FenCase{"4k3/8/8/8/8/8/8/4X3 w - - 0 1", nullptr, true},
        FenCase{"4k3/8/8/8/8/8/8/4K3 x - - 0 1", nullptr, true},
        FenCase{"4k3/8/8/8/8/8/8/4K3 w - e4 0 1", nullptr, true},
        FenCase{"4k3/8/8/8/8/8/8/4K3 w - - 0 1 extra", nullptr, true}, FenCase{"", nullptr, true}));

} // namespace
} // namespace uxbridge
