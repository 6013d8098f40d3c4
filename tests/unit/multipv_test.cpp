// Thinking lines of several principal variations: collected by depth so that
// the depths a GUI sees never go down, tried on a stream Stockfish printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "base/text.h"
#include "recorded_multipv.h"
#include "state/multipv.h"
#include "uci/thinking_relay.h"

namespace uxbridge {
namespace {

// Reads the number after the first " depth ", whose length is 7. A line without one, such as
// bestmove, counts as depth 0.
int depth_of(std::string_view line) {
  size_t at = line.find(" depth ");
  return at == std::string_view::npos ? 0 : int_value(line.substr(at + 7));
}

// Splits the recorded text into lines and skips empty ones.
std::vector<std::string> lines_of(const char* text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

struct Collected {
  std::vector<std::string> before_end; // sent while the search ran
  std::vector<std::string> at_end;     // sent at its bestmove
};

// Feeds lines to the collector keyed by multipv and depth until the first bestmove. There, flush
// releases whatever is still waiting, and any lines after it are ignored.
Collected collect(const std::vector<std::string>& stream, int count) {
  MultiPvCollector collector;
  collector.start(count);
  Collected out;
  for (const std::string& line : stream) {
    if (line.starts_with("bestmove")) {
      out.at_end = collector.flush();
      break;
    }
    for (std::string& sent : collector.take(read_pv_key(line).multipv, depth_of(line), line))
      out.before_end.push_back(std::move(sent));
  }
  return out;
}

TEST(RecordedMultiPv, EveryVariationOfEveryDepthGoesOutOnceInDepthOrder) {
  std::vector<std::string> stream = lines_of(kRecordedMultiPv);
  // The engine's own order goes down: PV 1 runs a depth ahead.
  int lowered = 0;
  // Counts places where a line's depth is below the one before; without any, the test could not
  // show reordering.
  for (size_t i = 1; i < stream.size(); ++i)
    lowered += depth_of(stream[i]) < depth_of(stream[i - 1]);
  ASSERT_GT(lowered, 0);

  // What a GUI should see: each variation of each depth once, by depth, then
  // by variation, as a line the engine sent for it.
  std::set<std::pair<int, int>> printed;
  // The set drops repeated pairs and sorts by depth, then by variation number.
  for (const std::string& line : stream)
    if (!line.starts_with("bestmove")) printed.insert({depth_of(line), read_pv_key(line).multipv});
  std::vector<std::pair<int, int>> expected(printed.begin(), printed.end());

  Collected got = collect(stream, 3);
  std::vector<std::string> all = got.before_end;
  all.insert(all.end(), got.at_end.begin(), got.at_end.end());
  std::vector<std::pair<int, int>> shown;
  for (const std::string& line : all) {
    shown.push_back({depth_of(line), read_pv_key(line).multipv});
    // Every line sent must be one the engine printed, unchanged.
    EXPECT_NE(std::find(stream.begin(), stream.end(), line), stream.end()) << line;
  }
  EXPECT_EQ(shown, expected);
  for (size_t i = 1; i < all.size(); ++i)
    EXPECT_GE(depth_of(all[i]), depth_of(all[i - 1])) << all[i];
  // Stockfish finished its last depth before the bestmove: nothing waited.
  EXPECT_TRUE(got.at_end.empty());
}

// Keeping only the first line of the deepest depth leaves that depth with one variation when
// bestmove comes. Everything up to the depth before goes out while the search runs, and the lone
// line comes out of flush.
TEST(RecordedMultiPv, AStopWhileVariationOneRunsAheadLosesNoLine) {
  std::vector<std::string> stream = lines_of(kRecordedMultiPv);
  // Cut after the first line of the deepest depth, as a stop would.
  int deepest = 0;
  for (const std::string& line : stream)
    deepest = std::max(deepest, depth_of(line));
  auto first_deepest = std::find_if(stream.begin(), stream.end(), [&](const std::string& line) {
    return depth_of(line) == deepest;
  });
  ASSERT_NE(first_deepest, stream.end());
  std::string last = *first_deepest;
  stream.erase(first_deepest + 1, stream.end());
  stream.push_back("bestmove d2d3 ponder f8c5");
  Collected got = collect(stream, 3);
  ASSERT_FALSE(got.before_end.empty());
  EXPECT_EQ(depth_of(got.before_end.back()), deepest - 1);
  EXPECT_EQ(got.at_end, std::vector<std::string>{last});
}

// With three variations, a depth is released when all three have arrived. A line for a depth
// already released, or a repeat of one, is dropped. An incomplete depth holds back deeper ones, so
// 18/1 only comes out at flush, and a second flush gives nothing.
TEST(MultiPvCollector, ADepthGoesOutTheMomentItsLastVariationArrives) {
  MultiPvCollector collector;
  collector.start(3);
  EXPECT_TRUE(collector.take(1, 16, "16/1").empty());
  EXPECT_TRUE(collector.take(2, 16, "16/2").empty());
  EXPECT_EQ(collector.take(3, 16, "16/3"), (std::vector<std::string>{"16/1", "16/2", "16/3"}));
  EXPECT_TRUE(collector.take(1, 17, "17/1").empty());
  EXPECT_TRUE(collector.take(2, 17, "17/2").empty());
  EXPECT_TRUE(collector.take(3, 16, "16/3 again").empty()); // depth 16 is shown
  EXPECT_TRUE(collector.take(1, 18, "18/1").empty());
  EXPECT_EQ(collector.take(3, 17, "17/3"), (std::vector<std::string>{"17/1", "17/2", "17/3"}));
  EXPECT_TRUE(collector.take(3, 17, "17/3 repeated").empty());
  EXPECT_EQ(collector.flush(), (std::vector<std::string>{"18/1"}));
  EXPECT_TRUE(collector.flush().empty());
}

// Depth 3 starting while depths 1 and 2 each have only two variations releases both, and from then
// on two variations complete a depth.
TEST(MultiPvCollector, FewerVariationsThanAskedForNarrowTheSetTwoDepthsOn) {
  MultiPvCollector collector;
  collector.start(3); // two legal moves
  EXPECT_TRUE(collector.take(1, 1, "1/1").empty());
  EXPECT_TRUE(collector.take(2, 1, "1/2").empty());
  EXPECT_TRUE(collector.take(1, 2, "2/1").empty());
  EXPECT_TRUE(collector.take(2, 2, "2/2").empty());
  EXPECT_EQ(collector.take(1, 3, "3/1"), (std::vector<std::string>{"1/1", "1/2", "2/1", "2/2"}));
  EXPECT_EQ(collector.take(2, 3, "3/2"), (std::vector<std::string>{"3/1", "3/2"}));
}

// Variation 1 reaching depth 2 before depth 1 is complete does not shrink the count, so each depth
// still waits for its second variation.
TEST(MultiPvCollector, VariationOneRunningAheadAtTheStartIsNoNarrowerSet) {
  MultiPvCollector collector;
  collector.start(2);
  EXPECT_TRUE(collector.take(1, 1, "1/1").empty());
  EXPECT_TRUE(collector.take(1, 2, "2/1").empty());
  EXPECT_EQ(collector.take(2, 1, "1/2"), (std::vector<std::string>{"1/1", "1/2"}));
  EXPECT_EQ(collector.take(2, 2, "2/2"), (std::vector<std::string>{"2/1", "2/2"}));
}

// With a count of 1, every line is released at once in arrival order, even when the depth falls,
// and nothing is held for flush.
TEST(MultiPvCollector, OneVariationPassesEveryLineAtOnce) {
  MultiPvCollector collector;
  collector.start(1);
  EXPECT_EQ(collector.take(1, 9, "9"), std::vector<std::string>{"9"});
  EXPECT_EQ(collector.take(1, 8, "8"), std::vector<std::string>{"8"});
  EXPECT_TRUE(collector.flush().empty());
}

TEST(ReadPvKey, FindsTheVariationAndTheBoundBeforeThePv) {
  struct Case {
    const char* line;
    int multipv;
    PvKey::Bound bound;
  };
  // multipv defaults to 1 and the bound to exact. Keys that come after pv, or inside an info
  // string, are not read.
  for (const Case& c : {
           Case{"info depth 5 multipv 2 score cp 10 upperbound nodes 1 pv e2e4", 2,
                PvKey::Bound::upper},
           Case{"info depth 5 multipv 3 score cp 10 lowerbound pv e2e4", 3, PvKey::Bound::lower},
           Case{"info depth 5 score cp 10 pv e2e4", 1, PvKey::Bound::exact},
           Case{"info depth 5 score cp 10 pv e2e4 upperbound multipv 2", 1, PvKey::Bound::exact},
           Case{"info string multipv 3 lowerbound", 1, PvKey::Bound::exact},
       }) {
    PvKey key = read_pv_key(c.line);
    EXPECT_EQ(key.multipv, c.multipv) << c.line;
    EXPECT_EQ(key.bound, c.bound) << c.line;
  }
}

// The pv is replaced only when the line ends with it, and a trailing newline is kept. When the old
// pv is not at the end, the line comes back as it was.
TEST(WithPv, ReplacesTheVariationAtTheEndAndKeepsTheLineEnd) {
  EXPECT_EQ(with_pv(" 9  20  30  40 e2e4 e7e5\n", "e2e4 e7e5\n", "e2e4 e7e5?"),
            " 9  20  30  40 e2e4 e7e5?\n");
  EXPECT_EQ(with_pv(" 9  20  30  40 e1h1", "e1h1", "O-O"), " 9  20  30  40 O-O");
  EXPECT_EQ(with_pv(" 9  20  30  40 e2e4", "d2d4", "O-O"), " 9  20  30  40 e2e4");
}

} // namespace
} // namespace uxbridge
