// Random GUI conversations (tests/fuzz/conversation.h): the engine never hears
// a command it must not receive in its state, every search is on the game the
// GUI shows, and every move the GUI receives was searched on that game for the
// side on move. The fuzz target "conversation" plays the same conversations
// with libFuzzer's choices.
#include <gtest/gtest.h>

#include <random>

#include "../fuzz/conversation.h"

namespace uxbridge::testing_support {
namespace {

class SearchFuzz : public ::testing::TestWithParam<unsigned> {};

TEST_P(SearchFuzz, KeepsTheEngineOnTheGuisGame) {
  Conversation conversation;
  std::mt19937 random(GetParam());
  for (int step = 0; step < 300; ++step) {
    unsigned pick = random() % Conversation::picks();
    bool allow_fritz = random() % 4 == 0; // fritz mode lasts: make it rarer
    if (!conversation.play(pick, allow_fritz)) continue;
    ASSERT_EQ(conversation.state_fault(), "") << "step " << step;
    if (random() % 2) conversation.settle();
  }
  conversation.settle();
  EXPECT_EQ(conversation.violations(), std::vector<std::string>{});
  EXPECT_GT(conversation.engine_replies(), 10);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SearchFuzz, ::testing::Range(1u, 25u));

} // namespace
} // namespace uxbridge::testing_support
