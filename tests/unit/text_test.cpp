/*
 * Pins the text helpers the bridge uses to parse and build lines: readers of leading numbers, a
 * strtok-like tokenizer, line-end stripping, the base name behind the rc and log files, and the
 * splitting and Windows quoting of command lines. Most tests are tables of input and expected
 * output run as parameterized cases.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/startup.h"
#include "base/text.h"
#include "platform/platform.h"

namespace uxbridge {
namespace {

struct IntCase {
  const char* text;
  int value;
};
class IntValue : public testing::TestWithParam<IntCase> {};

TEST_P(IntValue, ReadsLikeAtoi) {
  EXPECT_EQ(int_value(GetParam().text), GetParam().value);
}

// Leading blanks and one sign are skipped, reading stops at the first non-digit, and no digits
// give 0, as does a sign followed by a blank; values past the int range clamp, so "99999999999"
// gives 2147483647.
INSTANTIATE_TEST_SUITE_P(Texts, IntValue,
                         testing::Values(IntCase{"64MB", 64}, IntCase{"", 0}, IntCase{"abc", 0},
                                         IntCase{"  -12x", -12}, IntCase{"+7", 7},
                                         IntCase{"\t 5:30", 5}, IntCase{"- 3", 0},
                                         IntCase{"99999999999", 2147483647},
                                         IntCase{"-99999999999", -2147483647 - 1}));

struct SecondsCase {
  const char* text;
  int ms;
};
class SecondsToMs : public testing::TestWithParam<SecondsCase> {};

TEST_P(SecondsToMs, KeepsTheFraction) {
  EXPECT_EQ(seconds_to_ms(GetParam().text), GetParam().ms);
}

// Three decimals are kept and further ones dropped, so "2.0005" gives 2000; a colon ends the
// number, so "5:30" reads as 5 seconds; the sign covers the fraction, "-0.5" giving -500.
INSTANTIATE_TEST_SUITE_P(Texts, SecondsToMs,
                         testing::Values(SecondsCase{"12", 12000}, SecondsCase{"0", 0},
                                         SecondsCase{"0.2", 200}, SecondsCase{"1.25", 1250},
                                         SecondsCase{"2.0005", 2000}, SecondsCase{"5:30", 5000},
                                         SecondsCase{"x", 0}, SecondsCase{"-0.5", -500}));

// Each next call may use its own delimiters and leaves a newline in the token when its set lacks
// it; rest shows the remainder without consuming it, and a text of only delimiters yields nullopt.
TEST(Tokenizer, SplitsLikeStrtokAndKeepsTheRest) {
  Tokenizer tokens("  depth  12 pv e2e4 e7e5\n");
  EXPECT_EQ(tokens.next(" \n"), "depth");
  EXPECT_EQ(tokens.next(" "), "12");
  EXPECT_EQ(tokens.next(" "), "pv");
  EXPECT_EQ(tokens.rest(), "e2e4 e7e5\n");
  EXPECT_EQ(tokens.next(" "), "e2e4");
  EXPECT_EQ(tokens.next(" "), "e7e5\n");
  EXPECT_EQ(tokens.next(" "), std::nullopt);
  EXPECT_EQ(Tokenizer("   ").next(" "), std::nullopt);
}

// Only one "\n" goes, together with a "\r" just before it; a lone trailing "\r" stays.
TEST(StripNewline, RemovesOneLineEndOnly) {
  for (auto [in, out] : {std::pair{"go\n", "go"},
                         {"go\r\n", "go"},
                         {"go", "go"},
                         {"\n", ""},
                         {"a\n\n", "a\n"},
                         {"a\r", "a\r"}}) {
    std::string text = in;
    strip_newline(text);
    EXPECT_EQ(text, out) << in;
  }
}

// Past the directory part the name ends at its first dot, so "x.y.exe" gives "x" while the dot in
// "./dir.d/tool" does not count; after a slash, a backslash stays in the name.
TEST(BaseName, NamesTheRcAndLogFiles) {
  for (auto [argv0, base] : {std::pair{"uxbridge", "uxbridge"},
                             {"/usr/bin/uxbridge", "uxbridge"},
                             {"x.y.exe", "x"},
                             {"C:\\games\\uxb.exe", "uxb"},
                             {"a/b\\c.exe", "b\\c"},
                             {"./dir.d/tool", "tool"},
                             {"", ""}}) {
    EXPECT_EQ(base_name(argv0), base) << argv0;
  }
}

struct SplitCase {
  const char* line;
  std::vector<std::string> words;
  bool ok;
};
class SplitCommandLine : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommandLine, SplitsAtBlanksAndKeepsQuotedTextAsItIs) {
  std::vector<std::string> words;
  EXPECT_EQ(platform::split_command_line(GetParam().line, words), GetParam().ok);
  if (GetParam().ok) {
    EXPECT_EQ(words, GetParam().words);
  }
}

// Quotes of either kind group and are removed, quoted pieces touching a word join it, a backslash
// is an ordinary character, and an unclosed quote makes the call return false.
INSTANTIATE_TEST_SUITE_P(
    Lines, SplitCommandLine,
    testing::Values(
        SplitCase{"stockfish", {"stockfish"}, true},
        SplitCase{"  engine  -x\t1 ", {"engine", "-x", "1"}, true},
        SplitCase{"'my engine' \"a b\" c\\ d", {"my engine", "a b", "c\\", "d"}, true},
        SplitCase{R"(C:\Engines\sf.exe -t 2)", {R"(C:\Engines\sf.exe)", "-t", "2"}, true},
        SplitCase{R"('C:\My Engines\engine.exe')", {R"(C:\My Engines\engine.exe)"}, true},
        SplitCase{R"("C:\My Engines\"engine.exe x)", {R"(C:\My Engines\engine.exe)", "x"}, true},
        SplitCase{R"("C:\Engines\" "say 'hi'" 'a "b"')",
                  {R"(C:\Engines\)", "say 'hi'", R"(a "b")"},
                  true},
        SplitCase{R"('it'"'"'s')", {"it's"}, true}, SplitCase{"a\"b\"c", {"abc"}, true},
        SplitCase{"''", {""}, true}, SplitCase{"", {}, true}, SplitCase{"'open", {}, false},
        SplitCase{"x \"open 'quote'", {}, false}));

struct JoinCase {
  std::vector<std::string> words;
  std::optional<std::string> line;
};
// In these cases the first word is always quoted, later words only when empty or holding a blank,
// tab or quote, and a quote in the program name or an empty list yields nullopt.
class WindowsCommandLine : public testing::TestWithParam<JoinCase> {};

// The expected lines are those the Microsoft C runtime splits back into the
// words: backslashes double only before a quote, a quote takes one more.
TEST_P(WindowsCommandLine, QuotesSoThatTheRuntimeSplitsItBack) {
  EXPECT_EQ(platform::windows_command_line(GetParam().words), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Words, WindowsCommandLine,
    testing::Values(JoinCase{{"engine"}, R"("engine")"},
                    JoinCase{{R"(C:\My Engines\engine.exe)", "-x", R"(C:\dir\)"},
                             R"("C:\My Engines\engine.exe" -x C:\dir\)"},
                    JoinCase{{"e", "", "a b", "tab\there"}, "\"e\" \"\" \"a b\" \"tab\there\""},
                    JoinCase{{"e", R"(C:\My dir\)", R"(\\server\share\)"},
                             R"("e" "C:\My dir\\" \\server\share\)"},
                    JoinCase{{"e", R"(say "hi")", R"(a\"b)", R"(\\")"},
                             R"("e" "say \"hi\"" "a\\\"b" "\\\\\"")"},
                    JoinCase{{R"(my "engine")", "x"}, std::nullopt}, JoinCase{{}, std::nullopt}));

} // namespace
} // namespace uxbridge
