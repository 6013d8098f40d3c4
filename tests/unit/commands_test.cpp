/*
 * Maps GUI lines to the Command kinds that classify picks for them, as one parameterised table.
 */
#include <gtest/gtest.h>

#include "xboard/commands.h"

namespace uxbridge {
namespace {

struct CommandCase {
  const char* line;
  Command command;
};
class Classify : public testing::TestWithParam<CommandCase> {};

TEST_P(Classify, DecidesByTheStartOfTheLine) {
  EXPECT_EQ(classify(GetParam().line), GetParam().command) << GetParam().line;
}

// The table shows several rules. Words match at the start of the line, so "gone" counts as go and
// "newgame" as new_game. Case matters, so "NEW" and "E2E4" are forwarded. A line counts as a move
// when it starts with a square from a1 to h8, which covers "a1" and "h8", while files or ranks
// outside that range are forwarded. "quit" is forwarded rather than treated as exit. Unknown
// lines, and the empty line, are forwarded too.
INSTANTIATE_TEST_SUITE_P(
    Lines, Classify,
    testing::Values(
        CommandCase{"xboard", Command::ignored}, CommandCase{"protover 2", Command::forward},
        CommandCase{"fritz", Command::fritz}, CommandCase{"random", Command::ignored},
        CommandCase{"computer", Command::ignored}, CommandCase{"post", Command::ignored},
        CommandCase{"hard", Command::hard}, CommandCase{"easy", Command::easy},
        CommandCase{"force", Command::force}, CommandCase{"undo", Command::undo},
        CommandCase{"?", Command::move_now}, CommandCase{"edit", Command::edit},
        CommandCase{"black", Command::black}, CommandCase{"white", Command::white},
        CommandCase{"result 1-0 {White mates}", Command::ignored},
        CommandCase{"level 40 5 0", Command::level}, CommandCase{"otim 100", Command::otim},
        CommandCase{"time 100", Command::time}, CommandCase{"exit", Command::exit},
        CommandCase{"analyze", Command::analyze}, CommandCase{".", Command::status},
        CommandCase{"new", Command::new_game}, CommandCase{"newgame", Command::new_game},
        CommandCase{"reset", Command::reset}, CommandCase{"go", Command::go},
        CommandCase{"gone", Command::go}, CommandCase{"e2e4", Command::move},
        CommandCase{"a1", Command::move}, CommandCase{"e7e8q", Command::move},
        CommandCase{"h8", Command::move}, CommandCase{"i2i4", Command::forward},
        CommandCase{"e9e4", Command::forward}, CommandCase{"E2E4", Command::forward},
        CommandCase{"remove", Command::remove}, CommandCase{"quit", Command::forward},
        CommandCase{"NEW", Command::forward}, CommandCase{"", Command::forward},
        CommandCase{"accepted done", Command::forward}));

} // namespace
} // namespace uxbridge
