/*
 * Checks apply_info_line, which reads one UCI info line into the ThinkingRecord kept in InfoState
 * and returns an xboard thinking line only when the line brought a score. It also checks
 * status_line, which writes a record as a stat01 line. The record keeps values across lines until
 * started is cleared for a new search, and mate_in_one follows the latest score. Mate scores are
 * written in whichever of the protocol1 or protocol2 forms the caller passes.
 */
#include <gtest/gtest.h>

#include "uci/info.h"

namespace uxbridge {
namespace {

struct InfoCase {
  const char* line;
  bool analyze;
  const char* thinking; // nullptr: no line for the GUI
  ThinkingRecord record;
  bool mate_in_one; // the line leaves the flag set unless it says otherwise
  MateScores form = MateScores::protocol1;
};

// Builds the expected record, with depth, score, time and nodes held as text and the empty string
// for any field the line did not give.
ThinkingRecord record(const char* depth, const char* score, const char* time, const char* nodes,
                      const char* pv, int number = 0, int max = 0, const char* move = "") {
  return ThinkingRecord{depth, score, time, nodes, pv, number, max, move};
}

// Lets gtest name each case by its line and, where they apply, its analysis and protocol 2
// markers.
void PrintTo(const InfoCase& c, std::ostream* os) {
  *os << testing::PrintToString(std::string(c.line)) << (c.analyze ? " (analysis)" : "")
      << (c.form == MateScores::protocol2 ? " (protocol 2)" : "");
}

class InfoLine : public testing::TestWithParam<InfoCase> {};

TEST_P(InfoLine, FillsTheRecordAndTheThinkingLine) {
  const InfoCase& c = GetParam();
  InfoState state; // fresh: the line clears the record first
  // The flag starts set so each case shows whether its line cleared it, kept it or set it again.
  state.mate_in_one = true;
  auto line = apply_info_line(state, c.line, c.analyze, c.form);
  if (c.thinking)
    EXPECT_EQ(line, c.thinking);
  else
    EXPECT_EQ(line, std::nullopt);
  const ThinkingRecord& r = state.thinking;
  EXPECT_EQ(r.depth, c.record.depth);
  EXPECT_EQ(r.score, c.record.score);
  EXPECT_EQ(r.time, c.record.time);
  EXPECT_EQ(r.nodes, c.record.nodes);
  EXPECT_EQ(r.pv, c.record.pv);
  EXPECT_EQ(r.currmovenumber, c.record.currmovenumber);
  EXPECT_EQ(r.max_currmovenumber, c.record.max_currmovenumber);
  EXPECT_EQ(r.currmove, c.record.currmove);
  EXPECT_EQ(state.mate_in_one, c.mate_in_one);
  EXPECT_TRUE(state.started);
}

// The thinking line is depth, score, time and nodes right-aligned in fixed columns, then the pv.
// Time is in hundredths, so 1250 shows as 125 and 20 as 2, and a missing field shows as 0. In
// protocol1, mate 1 becomes 32765 and mate -2 becomes -32763; in protocol2 they become 100001 and
// -100002. Mate 0 leaves the score empty and sends nothing. Currmove fields fill the record only
// in analysis. A repeated key keeps its last value, a key without a value is skipped, and
// everything after string is ignored.
INSTANTIATE_TEST_SUITE_P(
    Lines, InfoLine,
    testing::Values(
        InfoCase{"info depth 1 seldepth 1 score cp 20 nodes 20 time 2 pv e2e4\n", false,
                 " 1         20          0         20 e2e4", record("1", "20", "0", "20", "e2e4"),
                 false},
        InfoCase{"info depth 12 seldepth 18 multipv 1 score cp 31 nodes 456 nps 365 hashfull 12 "
                 "tbhits 0 time 1250 pv e2e4 e7e5 g1f3 b8c6\n",
                 false, "12         31        125        456 e2e4 e7e5 g1f3 b8c6",
                 record("12", "31", "125", "456", "e2e4 e7e5 g1f3 b8c6"), false},
        // Tabs separate as blanks do.
        InfoCase{"info\tdepth\t7\t\tscore\tcp\t15\tnodes\t300\ttime\t20\tpv\te2e4\te7e5\n", false,
                 " 7         15          2        300 e2e4 e7e5",
                 record("7", "15", "2", "300", "e2e4 e7e5"), false},
        InfoCase{"info\tnps\t450\tdepth\t5\tscore\tcp\t3\n", false, nullptr,
                 record("5", "3", "", "", ""), false},
        InfoCase{"info depth 3 score mate 1 pv d8h4\n", false,
                 " 3      32765          0          0 d8h4", record("3", "32765", "", "", "d8h4"),
                 true},
        InfoCase{"info depth 9 score mate -2 time 40 pv a1a2\r\n", false,
                 " 9     -32763          4          0 a1a2", record("9", "-32763", "4", "", "a1a2"),
                 false},
        InfoCase{"info depth 9 score mate 10\n", false, " 9      32747          0          0 ",
                 record("9", "32747", "", "", ""), false},
        InfoCase{"info depth 3 score mate 1 pv d8h4\n", false,
                 " 3     100001          0          0 d8h4", record("3", "100001", "", "", "d8h4"),
                 true, MateScores::protocol2},
        InfoCase{"info depth 9 score mate -2 time 40 pv a1a2\n", false,
                 " 9    -100002          4          0 a1a2",
                 record("9", "-100002", "4", "", "a1a2"), false, MateScores::protocol2},
        InfoCase{"info depth 20 score cp -31 pv a1a2\n", false,
                 "20        -31          0          0 a1a2", record("20", "-31", "", "", "a1a2"),
                 false, MateScores::protocol2},
        InfoCase{"info depth 4 score mate 0\n", false, nullptr, record("4", "", "", "", ""),
                 false},
        InfoCase{"info nps 450 hashfull 300 depth 5 score cp 3\n", false, nullptr,
                 record("5", "3", "", "", ""), false},
        InfoCase{"info hashfull 300\n", false, nullptr, record("", "", "", "", ""), true},
        InfoCase{"info currmovenumber 5 currmove g1f3\n", true, nullptr,
                 record("", "", "", "", "", 5, 5, "g1f3"), true},
        InfoCase{"info currmovenumber 5 currmove g1f3\r\n", true, nullptr,
                 record("", "", "", "", "", 5, 5, "g1f3"), true},
        InfoCase{"info currmovenumber 5 currmove g1f3\n", false, nullptr,
                 record("", "", "", "", ""), true},
        InfoCase{"info time 5 time 1259 depth\n", false, nullptr, record("", "", "125", "", ""),
                 true},
        InfoCase{"info score cp 7 depth 11\r\n", false, "11          7          0          0 ",
                 record("11", "7", "", "", ""), false},
        InfoCase{"info string depth of search reduced score cp 5 pv e2e4\n", false, nullptr,
                 record("", "", "", "", ""), true},
        InfoCase{"info depth 5 score cp 3 string depth 9 score mate 1\n", false,
                 " 5          3          0          0 ", record("5", "3", "", "", ""), false},
        InfoCase{"info depth 23 currmove d2d4 currmovenumber 1\n", true, nullptr,
                 record("23", "", "", "", "", 1, 1, "d2d4"), true},
        InfoCase{"info depth 23 currmove d2d4 currmovenumber 1\n", false, nullptr,
                 record("23", "", "", "", ""), true},
        InfoCase{"info currmove e7e5 currmovenumber 12\r\n", true, nullptr,
                 record("", "", "", "", "", 12, 12, "e7e5"), true},
        InfoCase{"info depth 8 currmovenumber 4 currmove b1c3 score cp -9 pv b1c3\n", true,
                 " 8         -9          0          0 b1c3",
                 record("8", "-9", "", "", "b1c3", 4, 4, "b1c3"), false},
        InfoCase{"info\n", false, nullptr, record("", "", "", "", ""), true}));

// Depth 6 and nodes 900 from the two unscored lines stay in the record and appear in the next
// scored line, together with the first line's pv. Clearing started makes the next line reset the
// record, so nodes is empty again.
TEST(InfoLine, LaterLinesAddToTheRecordUntilItIsCleared) {
  InfoState state;
  apply_info_line(state, "info depth 5 score cp 10 nodes 100 time 30 pv e2e4\n", false,
                  MateScores::protocol1);
  // Lines without a score of their own send nothing: their thinking line would
  // repeat the last score and variation under a new depth.
  EXPECT_EQ(apply_info_line(state, "info depth 6 currmove d2d4 currmovenumber 2\n", false,
                            MateScores::protocol1),
            std::nullopt);
  EXPECT_EQ(apply_info_line(state, "info depth 6 nodes 900\n", false, MateScores::protocol1),
            std::nullopt);
  EXPECT_EQ(
      apply_info_line(state, "info score cp 12 time 50\n", false, MateScores::protocol1),
      " 6         12          5        900 e2e4");
  apply_info_line(state, "info depth 9 score mate 1\n", false, MateScores::protocol1);
  EXPECT_TRUE(state.mate_in_one);
  state.started = false; // a new search
  apply_info_line(state, "info depth 1 score cp 5\n", false, MateScores::protocol1);
  EXPECT_EQ(state.thinking.nodes, "");
  EXPECT_FALSE(state.mate_in_one); // the last score decides
}

// The stat01 fields are time, nodes, depth, moves left, the largest move number and the current
// move. Moves left is the largest number seen minus the current one, 30 − 3 = 27, and an empty
// record prints zeros and no move.
TEST(InfoLine, CountsMovesToSearchInAnalysis) {
  InfoState state;
  apply_info_line(state, "info currmovenumber 30 currmove a2a3\n", true,
                  MateScores::protocol1);
  apply_info_line(state, "info currmovenumber 3 currmove g1f3\n", true,
                  MateScores::protocol1);
  apply_info_line(state, "info depth 12 time 1250 nodes 456\n", true, MateScores::protocol1);
  EXPECT_EQ(status_line(state.thinking), "stat01: 125 456 12 27 30 g1f3");
  EXPECT_EQ(status_line(ThinkingRecord{}), "stat01: 0 0 0 0 0 ");
}

// The expected 2147483653 equals 5 − (−2147483648), so a move number below the int range counts as
// the smallest int, and the difference does not wrap.
TEST(InfoLine, StatusCountsMovesLeftBeyondTheIntRange) {
  InfoState state;
  apply_info_line(state, "info currmovenumber 5 currmove a2a3\n", true,
                  MateScores::protocol1);
  apply_info_line(state, "info currmovenumber -99999999999 currmove g1f3\n", true,
                  MateScores::protocol1);
  EXPECT_EQ(status_line(state.thinking), "stat01: 0 0 0 2147483653 5 g1f3");
}

// 400 moves make a 2000-character pv, and the returned line must end with all of it.
TEST(InfoLine, KeepsVeryLongPrincipalVariationsWhole) {
  std::string pv;
  for (int i = 0; i < 400; ++i)
    pv += "e2e4 ";
  InfoState state;
  auto line = apply_info_line(state, "info depth 40 score cp 1 pv " + pv + "\n", false,
                              MateScores::protocol1);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->substr(line->size() - pv.size()), pv);
}

} // namespace
} // namespace uxbridge
