// The rule-free board that follows a game, and castling between the GUI's
// notations and the engine's king onto its own rook.
#include <gtest/gtest.h>

#include <sstream>

#include "board/castling.h"
#include "board/play_board.h"

namespace uxbridge {
namespace {

constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// The board after `moves` (blank-separated) from `fen`.
PlayBoard after(const char* fen, const std::string& moves) {
  // A FEN that parses gives the starting board. Each move is then applied in turn, and a refused
  // move only records a failure, so the moves after it still run on the board as apply left it.
  auto board = PlayBoard::from_fen(fen);
  EXPECT_TRUE(board.has_value()) << fen;
  std::istringstream words(moves);
  // The >> extraction splits on any run of whitespace, so an empty moves string applies nothing;
  // several castling cases below rely on that.
  for (std::string move; words >> move;)
    EXPECT_TRUE(board->apply(move)) << move;
  return *board;
}

// Only the piece-placement field is compared: board_to_fen's output is cut at its first blank, so
// the side to move and the rights never affect these checks.
std::string placement(const PlayBoard& board) {
  std::string fen = board_to_fen(board.squares());
  return fen.substr(0, fen.find(' '));
}

struct MoveCase {
  const char* name;
  const char* fen;
  const char* moves;
  const char* placement; // afterwards
};
class MechanicalMoves : public testing::TestWithParam<MoveCase> {};

TEST_P(MechanicalMoves, PutThePiecesWhereTheMovesTakeThem) {
  PlayBoard board = after(GetParam().fen, GetParam().moves);
  EXPECT_EQ(placement(board), GetParam().placement);
  std::istringstream words(GetParam().moves);
  int plies = 0;
  for (std::string move; words >> move;)
    ++plies;
  bool white_starts = std::string(GetParam().fen).find(" w ") != std::string::npos;
  // The side to move flips once per ply: FromTo starts with w and has three plies, so white_starts
  // is true, plies % 2 == 1 is true, and White must not be on move.
  EXPECT_EQ(board.white_to_move(), white_starts != (plies % 2 == 1));
}

// Castling is accepted both as the king's two-square step and as the king landing on its own rook.
// In the far-king case, b1g1 is read as castling (king g1, rook f1), while b8c8, a one-square
// step, stays a plain king move. In the last case, f1g1 onto an empty g1 just moves the king.
INSTANTIATE_TEST_SUITE_P(
    Moves, MechanicalMoves,
    testing::Values(
        MoveCase{"FromTo", kStart, "e2e4 e7e5 g1f3",
                 "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R"},
        MoveCase{"Capture", kStart, "e2e4 d7d5 e4d5",
                 "rnbqkbnr/ppp1pppp/8/3P4/8/8/PPPP1PPP/RNBQKBNR"},
        MoveCase{"EnPassantTakesThePawnBehind", kStart, "e2e4 a7a6 e4e5 d7d5 e5d6",
                 "rnbqkbnr/1pp1pppp/p2P4/8/8/8/PPPP1PPP/RNBQKBNR"},
        MoveCase{"PromotionTakesTheMoversColour", "4k3/1P6/8/8/8/8/6p1/4K3 w - - 0 1",
                 "b7b8q g2g1n", "1Q2k3/8/8/8/8/8/8/4K1n1"},
        MoveCase{"StandardCastlingByTheKingsTwoSquares", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1",
                 "e1g1 e8c8", "2kr3r/8/8/8/8/8/8/R4RK1"},
        MoveCase{"StandardCastlingAsKingTakesRook", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1",
                 "e1a1 e8h8", "r4rk1/8/8/8/8/8/8/2KR3R"},
        MoveCase{"FischerRandomKingOneSquareOntoItsRook",
                 "qnrbbkrn/pppppppp/8/8/8/8/PPPPPPPP/QNRBBKRN w GCgc - 0 1", "f1g1 f8g8",
                 "qnrbbrkn/pppppppp/8/8/8/8/PPPPPPPP/QNRBBRKN"},
        MoveCase{"FischerRandomKingStaysRookJumps", "1r4kr/8/8/8/8/8/8/1R4KR w HBhb - 0 1",
                 "g1h1 g8b8", "2kr3r/8/8/8/8/8/8/1R3RK1"},
        MoveCase{"FischerRandomKingFarFromItsTargetButOneSquareIsAKingMove",
                 "rk5r/8/8/8/8/8/8/RK5R w KQkq - 0 1", "b1g1 b8c8", "r1k4r/8/8/8/8/8/8/R4RK1"},
        MoveCase{"AKingOneSquareWithoutItsRookIsNoCastling",
                 "qnrbbkrn/pppppppp/8/8/8/8/PPPPPPP1/QNRBBK1N w Cgc - 0 1", "f1g1",
                 "qnrbbkrn/pppppppp/8/8/8/8/PPPPPPP1/QNRBB1KN"}),
    [](const auto& info) { return std::string(info.param.name); });

// None of these texts gives a pair of squares the board can use. That includes SAN O-O, which
// apply refuses even though king_takes_rook understands it. After all five, the placement and the
// side to move must be unchanged.
TEST(PlayBoard, RefusesWhatNamesNoSquaresAndFensWithoutKings) {
  auto board = PlayBoard::from_fen(kStart);
  ASSERT_TRUE(board.has_value());
  for (const char* text : {"", "e2", "O-O", "e2x4", "i2i4"})
    EXPECT_FALSE(board->apply(text)) << text;
  EXPECT_EQ(placement(*board), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
  EXPECT_TRUE(board->white_to_move());
  EXPECT_FALSE(PlayBoard::from_fen("8/8/8/8/8/8/8/8 w - - 0 1").has_value());
}

struct CastlingCase {
  const char* fen;
  const char* moves; // before the castling
  const char* gui;   // the GUI's move
  const char* engine;
};
class KingTakesRook : public testing::TestWithParam<CastlingCase> {};

TEST_P(KingTakesRook, IsWhatTheEngineGetsForEveryNotation) {
  PlayBoard board = after(GetParam().fen, GetParam().moves);
  EXPECT_EQ(king_takes_rook(board, GetParam().gui), GetParam().engine);
}

// The king on g1 stands between its f- and h-rooks, with Shredder-FEN rights naming those rook
// files, so O-O-O moves the king onto f1.
constexpr const char* kShredder = "bbqnnrkr/pppppppp/8/8/8/8/PPPPPPPP/BBQNNRKR w HFhf - 0 1";
// The king on b1 between the a-rook and two rooks on its h side.
constexpr const char* kTwoRooksXFen = "rk4rr/8/8/8/8/8/8/RK4RR w KQkq - 0 1";
// Same placement as above, but the rights name the g- and a-rooks, so O-O takes the g1 rook here
// while the KQkq version takes h1.
constexpr const char* kTwoRooksShredder = "rk4rr/8/8/8/8/8/8/RK4RR w GAga - 0 1";

// The side to move decides whose castling it is: after d1e3 Black moves, so 0-0-0 becomes g8f8.
// Zeros count like the letter O, and a trailing + or # is ignored. A standard two-square king step
// such as e1g1 becomes e1h1. Anything else, including O-O-O-O or O-O without a rook, comes back
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Notations, KingTakesRook,
    testing::Values(
        CastlingCase{kShredder, "", "O-O", "g1h1"},
        CastlingCase{kShredder, "d1e3 d8e6 e1d3 e8d6 c1d1 c8d8", "O-O-O", "g1f1"},
        CastlingCase{kShredder, "", "0-0", "g1h1"},
        CastlingCase{kShredder, "d1e3", "0-0-0", "g8f8"},
        CastlingCase{kShredder, "", "O-O+", "g1h1"},
        CastlingCase{kShredder, "g2g3", "O-O-O#", "g8f8"},
        CastlingCase{kShredder, "", "g1h1", "g1h1"}, CastlingCase{kStart, "", "e1g1", "e1h1"},
        CastlingCase{kStart, "e2e4", "e8c8", "e8a8"},
        CastlingCase{kTwoRooksXFen, "", "O-O", "b1h1"},
        CastlingCase{kTwoRooksShredder, "", "O-O", "b1g1"},
        CastlingCase{kTwoRooksShredder, "", "O-O-O", "b1a1"},
        // No castling, or not known to be one: unchanged.
        CastlingCase{"qnrbbkrn/8/8/8/8/8/8/QNRBBKRN w GCgc - 0 1", "", "f1e2", "f1e2"},
        CastlingCase{"qnrbbk1n/8/8/8/8/8/8/QNRBBKRN w GC - 0 1", "g1g2", "f8g8", "f8g8"},
        CastlingCase{kStart, "", "e2e4", "e2e4"}, CastlingCase{kStart, "", "O-O-O-O", "O-O-O-O"},
        CastlingCase{"4k3/8/8/8/8/8/8/4K3 w - - 0 1", "", "O-O", "O-O"}));

struct GuiCase {
  const char* fen;
  const char* engine;
  const char* gui;
};
class CastlingAsOO : public testing::TestWithParam<GuiCase> {};

TEST_P(CastlingAsOO, IsWhatAGuiWithoutOocastleGets) {
  auto board = PlayBoard::from_fen(GetParam().fen);
  ASSERT_TRUE(board.has_value());
  // The engine's king-onto-rook move is turned back into O-O or O-O-O, but only for the side to
  // move. g1f1, onto the rook on the king's a side, becomes O-O-O, while g8h8 with White to move
  // stays as it is.
  EXPECT_EQ(castling_as_o_o(*board, GetParam().engine), GetParam().gui);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, CastlingAsOO,
    testing::Values(GuiCase{kShredder, "g1h1", "O-O"}, GuiCase{kShredder, "g1f1", "O-O-O"},
                    GuiCase{"bbqnnrkr/pppppppp/8/8/8/8/PPPPPPPP/BBQNNRKR b HFhf - 0 1", "g8h8",
                            "O-O"},
                    GuiCase{kTwoRooksShredder, "b1g1", "O-O"}, GuiCase{kStart, "e1h1", "O-O"},
                    GuiCase{kShredder, "g1g2", "g1g2"}, GuiCase{kShredder, "e1f3", "e1f3"},
                    // the other side's king is not the one to move
                    GuiCase{kShredder, "g8h8", "g8h8"}));

TEST(PvWithOO, FollowsTheVariationSoThatEachSidesCastlingIsFound) {
  auto board = PlayBoard::from_fen("qnrbbkrn/pppppppp/8/8/8/8/PPPPPPPP/QNRBBKRN w GCgc - 0 1");
  ASSERT_TRUE(board.has_value());
  // Each ply is applied before the next is judged: f1g1 and f8g8 castle, while the later g1h1 and
  // g8h8 land on knights and stay moves.
  EXPECT_EQ(pv_with_o_o(*board, "f1g1 f8g8 g1h1 g8h8"), "O-O O-O g1h1 g8h8");
  // The spacing and the trailing newline come back untouched, and after c2c4 it is Black whose
  // f8g8 counts as castling.
  EXPECT_EQ(pv_with_o_o(*board, "c2c4  f8g8\n"), "c2c4  O-O\n");
  // A word that is not a move ends the following, so f8g8 after (book) is left as it is.
  EXPECT_EQ(pv_with_o_o(*board, "f1g1 (book) f8g8"), "O-O (book) f8g8");
}

} // namespace
} // namespace uxbridge
