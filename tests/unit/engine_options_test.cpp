/*
 * Tests parse_option_line, which reads a UCI "option" line into an EngineOption with name, type,
 * default, min, max and combo choices. It also tests read_description_line, which takes handshake
 * lines, keeps the engine's "id name" and each option that parses, and returns whether the line
 * was one of those kinds.
 */
#include <gtest/gtest.h>

#include "uci/engine_options.h"

namespace uxbridge {
namespace {

struct OptionCase {
  const char* line;
  EngineOption option;
};
class ParseOption : public testing::TestWithParam<OptionCase> {};

// Fields the line does not give come back as empty strings or an empty list.
TEST_P(ParseOption, ReadsNameTypeAndValues) {
  auto option = parse_option_line(GetParam().line);
  ASSERT_TRUE(option.has_value()) << GetParam().line;
  const EngineOption& want = GetParam().option;
  EXPECT_EQ(option->name, want.name);
  EXPECT_EQ(option->type, want.type);
  EXPECT_EQ(option->default_value, want.default_value);
  EXPECT_EQ(option->min, want.min);
  EXPECT_EQ(option->max, want.max);
  EXPECT_EQ(option->choices, want.choices);
}

// The name runs from "name" to "type", so it may hold blanks. A combo's default may be several
// words and may come before or after its "var" items, which keep their order. Repeated blanks
// between keywords are allowed.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseOption,
    testing::Values(
        OptionCase{"option name Hash type spin default 16 min 1 max 33554432\n",
                   {"Hash", "spin", "16", "1", "33554432", {}}},
        OptionCase{"option name Clear Hash type button\r\n",
                   {"Clear Hash", "button", "", "", "", {}}},
        OptionCase{"option name Ponder type check default false",
                   {"Ponder", "check", "false", "", "", {}}},
        // A string's default is the rest of the line, blanks and all; it may be empty.
        OptionCase{"option name Debug Log File type string default \n",
                   {"Debug Log File", "string", "", "", "", {}}},
        OptionCase{"option name Book type string default C:\\My Books\\a  b.bin\n",
                   {"Book", "string", "C:\\My Books\\a  b.bin", "", "", {}}},
        OptionCase{"option name SyzygyPath type string default <empty>",
                   {"SyzygyPath", "string", "<empty>", "", "", {}}},
        OptionCase{
            "option name NullMove Pruning type combo default Fail High var Always var "
            "Fail High var Never",
            {"NullMove Pruning", "combo", "Fail High", "", "", {"Always", "Fail High", "Never"}}},
        OptionCase{"option  name   Style   type combo var Solid var Risky default Risky",
                   {"Style", "combo", "Risky", "", "", {"Solid", "Risky"}}}));

TEST(ParseOption, RefusesALineWithoutNameOrType) {
  // Refused are lines with a missing or empty name, a missing type word or value, or a keyword not
  // separated from "option".
  for (const char* line : {"option name Hash", "option name type spin", "option Hash type spin",
                           "option name Hash type", "optionname Hash type spin"})
    EXPECT_FALSE(parse_option_line(line).has_value()) << line;
}

TEST(EngineDescription, TakesTheNameAndEachOptionAndNothingElse) {
  EngineDescription description;
  EXPECT_TRUE(read_description_line(description, "id name Stockfish 15.1\r\n"));
  EXPECT_FALSE(read_description_line(description, "id author someone\n"));
  EXPECT_TRUE(read_description_line(description, "option name Threads type spin default 1\n"));
  // An option line that does not parse is still taken, returning true, but it adds nothing. Only
  // one option ends up stored.
  EXPECT_TRUE(read_description_line(description, "option without a name\n"));
  EXPECT_FALSE(read_description_line(description, "info string optional\n"));
  EXPECT_EQ(description.name, "Stockfish 15.1");
  ASSERT_EQ(description.options.size(), 1u);
  EXPECT_EQ(description.options[0].name, "Threads");
}

TEST(EngineDescription, TabsSeparateTheWordsOfTheHandshake) {
  EngineDescription description;
  EXPECT_TRUE(read_description_line(description, "id\tname\tTab  Engine 1\n"));
  EXPECT_TRUE(read_description_line(description, "option\tname\tHash\ttype\tspin\tdefault\t8\n"));
  // Tabs separate the keywords, yet the double blank inside the name is kept.
  EXPECT_EQ(description.name, "Tab  Engine 1");
  ASSERT_EQ(description.options.size(), 1u);
  EXPECT_EQ(description.options[0].name, "Hash");
  EXPECT_EQ(description.options[0].default_value, "8");
}

} // namespace
} // namespace uxbridge
