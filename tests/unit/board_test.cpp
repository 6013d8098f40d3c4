/*
 * Tests BoardEditor, which builds a position from text lines, and the two printers board_to_fen
 * and board_dump. Going by the expectations, "Xsq" lines place a piece, "c" switches the placing
 * colour, "x" empties a square and "#" clears the board, while "." ends editing. The FEN cases
 * show castling rights derived from kings and rooks standing on their home squares.
 */
#include <gtest/gtest.h>

#include "board/board.h"
#include "board/edit.h"

namespace uxbridge {
namespace {

// Applies the lines in order to a fresh editor and ignores each line's result.
Board edited(std::initializer_list<const char*> lines) {
  BoardEditor editor;
  for (const char* line : lines)
    editor.apply(line);
  return editor.board();
}

struct FenCase {
  std::vector<const char*> edit;
  const char* fen;
};
class Fen : public testing::TestWithParam<FenCase> {};

TEST_P(Fen, DescribesTheEditedBoard) {
  BoardEditor editor;
  for (const char* line : GetParam().edit)
    editor.apply(line);
  EXPECT_EQ(board_to_fen(editor.board()), GetParam().fen);
}

// Castling letters follow the pieces. In the first case, white's king e1 with rook a1 gives Q, and
// black's king e8 with rook h8 gives k. In the second case the colours are swapped, so no king
// stands on its home square and the field is "-". The last case keeps q even though a second black
// king stands on e7.
INSTANTIATE_TEST_SUITE_P(
    Boards, Fen,
    testing::Values(FenCase{{"#", "Ke1", "Pe2", "Ra1", "c", "ke8", "pd7", "rh8"},
                            "4k2r/3p4/8/8/8/8/4P3/R3K3 X Qk - 0 1"},
                    FenCase{{"c", "Ke1", "Pe2", "Ra1", "c", "ke8", "pd7", "rh8"},
                            "4K2R/3P4/8/8/8/8/4p3/r3k3 X - - 0 1"},
                    FenCase{{}, "8/8/8/8/8/8/8/8 X - - 0 1"},
                    FenCase{{"Ke1", "Rh1", "Ra1", "c", "Ke8", "Rh8", "Ra8"},
                            "r3k2r/8/8/8/8/8/8/R3K2R X KQkq - 0 1"},
                    FenCase{{"Ra1", "Nb1", "Bc1", "Qd1", "Ke1", "Bf1", "Ng1", "Rh1", "Pa3", "Ph3",
                             "Pc4", "Pf4"},
                            "8/8/8/8/2P2P2/P6P/8/RNBQKBNR X KQ - 0 1"},
                    FenCase{{"Kd1", "Rh1", "c", "ke8", "ra8", "Ke7"},
                            "r3k3/4k3/8/8/8/8/8/3K3R X q - 0 1"}));

TEST(Board, StartPositionIsTheStandardOne) {
  EXPECT_EQ(board_to_fen(start_position()),
            "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR X KQkq - 0 1");
  EXPECT_NE(Board{}, start_position()); // the zero board is not the start position
}

TEST(BoardEditor, ActsOnEachKindOfLine) {
  BoardEditor editor;
  EXPECT_TRUE(editor.apply("Ke1"));
  EXPECT_TRUE(editor.apply("C"));
  EXPECT_TRUE(editor.apply("Pd7")); // the letter's case does not choose the colour
  EXPECT_TRUE(editor.apply("xa1")); // emptying an empty square changes nothing
  EXPECT_TRUE(editor.apply("Xe1"));
  EXPECT_TRUE(editor.apply("#")); // keeps the placing colour: black
  EXPECT_TRUE(editor.apply("kh8"));
  Board expected;
  expected.fill('.');
  // The index counts from a1 along the ranks, so 63 is h8.
  expected[63] = 'k';
  EXPECT_EQ(editor.board(), expected);
  // Every rejected line must leave the board as it was, as the check after the loop confirms.
  for (const char* bad : {"", "z", "K", "Ke", "Ki1", "Ke9", "ke0", "1e1", "Q@1"})
    EXPECT_FALSE(editor.apply(bad)) << bad;
  EXPECT_EQ(editor.board(), expected);
  EXPECT_TRUE(BoardEditor::is_end("."));
  EXPECT_TRUE(BoardEditor::is_end(".extra"));
  // An empty line is not the end marker; only a line starting with '.' is.
  EXPECT_FALSE(BoardEditor::is_end(""));
}

TEST(Board, DumpShowsEightSquaresPerRankFromTheEighth) {
  Board board = edited({"Ke1", "c", "ke8"});
  // The ranks print from the eighth down, so black's king on e8 comes first.
  EXPECT_EQ(board_dump(board),
            "\nBoard:\n....k...\n........\n........\n........\n........\n........\n........\n"
            "....K...\n\n");
}

} // namespace
} // namespace uxbridge
