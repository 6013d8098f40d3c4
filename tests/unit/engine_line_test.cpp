/*
 * Tests the two helpers that split engine output lines. first_word takes the command word and
 * rest_of_line tidies the text that follows it.
 */
#include <gtest/gtest.h>

#include "uci/engine_line.h"

namespace uxbridge {
namespace {

struct WordCase {
  const char* line;
  const char* first_word;
};

class FirstWord : public testing::TestWithParam<WordCase> {};

// Leading blanks and tabs are skipped, and the word ends at a blank, tab, CR or LF. "readyokay"
// comes back whole, so it never matches "readyok". An empty or all-blank line gives "".
TEST_P(FirstWord, IsTheCommandWhateverBlanksSurroundIt) {
  EXPECT_EQ(first_word(GetParam().line), GetParam().first_word);
}

INSTANTIATE_TEST_SUITE_P(Lines, FirstWord,
                         testing::Values(WordCase{"bestmove e2e4\n", "bestmove"},
                                         WordCase{"bestmove\te7e5\tponder\tg1f3\n", "bestmove"},
                                         WordCase{"readyok\t\n", "readyok"},
                                         WordCase{"uciok", "uciok"},
                                         WordCase{" \t info depth 1\n", "info"},
                                         WordCase{"readyok\r\n", "readyok"},
                                         WordCase{"readyokay\n", "readyokay"}, WordCase{"\n", ""},
                                         WordCase{"", ""}, WordCase{"\t \t", ""}));

struct RestCase {
  const char* text;
  const char* rest;
};

class RestOfLine : public testing::TestWithParam<RestCase> {};

TEST_P(RestOfLine, LosesTheLineEndAndTurnsTabsIntoBlanks) {
  EXPECT_EQ(rest_of_line(GetParam().text), GetParam().rest);
}

// Leading blanks and tabs are dropped, while a trailing tab before the line end becomes a blank.
// Both "\n" and "\r\n" are removed.
INSTANTIATE_TEST_SUITE_P(Texts, RestOfLine,
                         testing::Values(RestCase{"e2e4 e7e5\n", "e2e4 e7e5"},
                                         RestCase{"e2e4 e7e5\r\n", "e2e4 e7e5"},
                                         RestCase{"\t e2e4\te7e5\t\n", "e2e4 e7e5 "},
                                         RestCase{"e2e4", "e2e4"}, RestCase{"\n", ""},
                                         RestCase{"", ""}));

} // namespace
} // namespace uxbridge
