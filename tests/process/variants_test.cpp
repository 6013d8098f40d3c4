// Variants through the engine's UCI_Variant combo, through the real binary:
// the variants offered from the combo, the option set before the engine's
// next position (the tablebase path after it) and reset by "new", drops and
// holdings both ways, the three-check counter an engine needs, and a variant
// the engine does not play, which leaves no game to play until "new".
#include "process_fixture.h"

namespace uxbridge::process_test {
namespace {

// The combo offers seven variants with chess as the default; the tests below use its crazyhouse,
// 3check, losers and kingofthehill entries.
constexpr const char* kVariantOption =
    "option name UCI_Variant type combo default chess var 3check var antichess var chess var "
    "crazyhouse var kingofthehill var losers var xiangqi";
constexpr const char* kChess960Option = "option name UCI_Chess960 type check default false";
constexpr const char* kSyzygyOption = "option name SyzygyPath type string default <empty>";

// A FEN with a bracketed holdings field: each side holds one knight, which the drops N@d5 and N@d4
// below use.
constexpr const char* kHoldings =
    "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R[Nn] w KQkq - 2 3";


class Variants : public ProcessTest {
protected:
  // Sends each line in order through say and waits for no reply in between.
  void say_all(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
      say(line);
  }
};

// `options` are the option lines the fake engine announces, and `variants` is the exact list
// expected in the features.
struct OfferCase {
  const char* name;
  std::vector<std::string> options;
  const char* variants; // the features' variants list
};
class VariantOffer : public Variants, public ::testing::WithParamInterface<OfferCase> {};

// The list must sit between a space-led variants=" and a closing quote followed by a space, so a
// list that only starts or ends with the expected text fails. No feature line may mention
// UCI_Variant, so the combo is never offered as one of the engine's own options.
TEST_P(VariantOffer, ListsTheCombosVariantsUnderTheGuisNames) {
  const OfferCase& c = GetParam();
  start(engine_with(c.options).expect("quit"));
  expect_greeting();
  std::vector<std::string> features = protover();
  ASSERT_FALSE(features.empty());
  EXPECT_NE(features[0].find(std::string(" variants=\"") + c.variants + "\" "), std::string::npos)
      << features[0];
  for (const std::string& feature : features)
    EXPECT_EQ(feature.find("UCI_Variant"), std::string::npos) << feature;
  say_all({"new", "quit"});
  EXPECT_EQ(bridge->wait_exit(kRead), 0);
}

// fischerandom appears only with UCI_Chess960, and a UCI_Variant of type string counts as no
// combo.
INSTANTIATE_TEST_SUITE_P(
    Engines, VariantOffer,
    ::testing::Values(OfferCase{"NoCombo", {}, "normal"},
                      // antichess stands in for giveaway; kingofthehill and xiangqi have no
                      // name of the protocol's that plays them on this board.
                      OfferCase{
                          "Combo", {kVariantOption}, "normal,crazyhouse,3check,giveaway,losers"},
                      OfferCase{"ComboAndChess960",
                                {kChess960Option, kVariantOption},
                                "normal,fischerandom,crazyhouse,3check,giveaway,losers"},
                      OfferCase{"ComboOfAnotherType",
                                {"option name UCI_Variant type string default crazyhouse"},
                                "normal"}),
    [](const auto& info) { return std::string(info.param.name); });

// The tablebase path is sent when egtpath arrives and again right after each UCI_Variant
// setoption; both come before the position that carries the first move.
TEST_F(Variants, CrazyhouseIsSetBeforeThePositionWithTheTablebasePathAfterIt) {
  auto script = engine_with({kVariantOption, kSyzygyOption});
  script.expect("setoption name SyzygyPath value /tb")
      .expect("setoption name UCI_Variant value crazyhouse")
      .expect("setoption name SyzygyPath value /tb")
      .expect("position startpos moves e2e4")
      .expect_prefix("go wtime ")
      .send("bestmove d7d5")
      .expect("quit");
  start(script);
  expect_greeting();
  protover();
  say_all({"new", "egtpath syzygy /tb", "variant crazyhouse", "usermove e2e4"});
  EXPECT_EQ(next_line(), "move d7d5");
  say("quit");
  EXPECT_EQ(bridge->wait_exit(kRead), 0);
}

// Holdings and drops pass unchanged in both directions. In the info line's post form, depth 2,
// score -30 and nodes 40 pass through and 5 ms shows as 0; no ponder search follows the bestmove.
TEST_F(Variants, DropsAndHoldingsPassBothWays) {
  auto script = engine_with({kVariantOption});
  script.expect("setoption name UCI_Variant value crazyhouse")
      .expect(std::string("position fen ") + kHoldings)
      .expect(std::string("position fen ") + kHoldings + " moves N@d5")
      .expect_prefix("go wtime ")
      .send("info depth 2 score cp -30 time 5 nodes 40 pv N@d4 f3d4 e5d4")
      .send("bestmove N@d4 ponder f3d4")
      .expect(std::string("position fen ") + kHoldings + " moves N@d5 N@d4 P@e6")
      .expect_prefix("go wtime ")
      .send("bestmove d7e6")
      .expect("quit");
  start(script);
  expect_greeting();
  protover();
  say_all({"new", "variant crazyhouse", "post", "force", std::string("setboard ") + kHoldings,
           "usermove N@d5", "go"});
  EXPECT_EQ(next_line(), " 2        -30          0         40 N@d4 f3d4 e5d4");
  EXPECT_EQ(next_line(), "move N@d4");
  say("P@e6"); // without "usermove", as a protocol-1 style GUI sends moves
  EXPECT_EQ(next_line(), "move d7e6");
  say("quit");
  EXPECT_EQ(bridge->wait_exit(kRead), 0);
}

// `setboard` is the FEN the GUI sends and `engine_fen` the FEN the engine must receive in its
// position command.
struct CounterCase {
  const char* name;
  const char* setboard;
  const char* engine_fen;
};
class ThreeCheckFen : public Variants, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(ThreeCheckFen, ReachesTheEngineWithACheckCounter) {
  const CounterCase& c = GetParam();
  auto script = engine_with({kVariantOption});
  script.expect("setoption name UCI_Variant value 3check")
      .expect(std::string("position fen ") + c.engine_fen)
      .expect("quit");
  start(script);
  expect_greeting();
  protover();
  say_all({"new", "variant 3check", "force", std::string("setboard ") + c.setboard, "quit"});
  EXPECT_EQ(bridge->wait_exit(kRead), 0);
}

// A FEN without a check counter gets "3+3" after the en passant field: the six-field FEN keeps "e6
// ... 0 2", and the four-field one gains "-", "3+3" and "0 1". A counter already present, in
// either spot, passes as it is.
INSTANTIATE_TEST_SUITE_P(
    Fens, ThreeCheckFen,
    ::testing::Values(
        CounterCase{"XBoardsFen", "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2",
                    "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 3+3 0 2"},
        CounterCase{"ShortFen", "4k3/8/8/8/8/8/8/4K2R b K", "4k3/8/8/8/8/8/8/4K2R b K - 3+3 0 1"},
        CounterCase{"CounterKept", "4k3/8/8/8/8/8/8/4K2R w K - 1+2 0 30",
                    "4k3/8/8/8/8/8/8/4K2R w K - 1+2 0 30"},
        CounterCase{"ChecksGivenKept", "4k3/8/8/8/8/8/8/4K2R w K - 0 30 +2+1",
                    "4k3/8/8/8/8/8/8/4K2R w K - 0 30 +2+1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Trace: egtpath sets SyzygyPath; "variant losers" sets UCI_Variant and then the path again. The
// first "new" runs ucinewgame and isready, then sets chess and the path before the position. The
// second "new", from standard chess, sets nothing.
TEST_F(Variants, NewGoesBackToStandardChessOnlyFromAVariant) {
  auto script = engine_with({kVariantOption, kSyzygyOption});
  script.expect("setoption name SyzygyPath value /tb")
      .expect("setoption name UCI_Variant value losers")
      .expect("setoption name SyzygyPath value /tb")
      .expect("ucinewgame")
      .expect("isready")
      .send("readyok")
      .expect("setoption name UCI_Variant value chess")
      .expect("setoption name SyzygyPath value /tb")
      .expect("position startpos")
      .expect("ucinewgame") // standard chess already: nothing more
      .expect("isready")
      .send("readyok")
      .expect("position startpos")
      .expect("position startpos moves e2e4")
      .expect_prefix("go wtime ")
      .send("bestmove e7e5")
      .expect("quit");
  start(script);
  expect_greeting();
  protover();
  say_all({"new", "egtpath syzygy /tb", "variant losers", "new", "new", "usermove e2e4"});
  EXPECT_EQ(next_line(), "move e7e5");
  say("quit");
  EXPECT_EQ(bridge->wait_exit(kRead), 0);
}

struct UnsupportedCase {
  const char* name;
  std::vector<std::string> options;
  const char* variant;
};
class UnsupportedVariant : public Variants,
                           public ::testing::WithParamInterface<UnsupportedCase> {};

TEST_P(UnsupportedVariant, IsAnErrorAndNoStandardGameUntilNew) {
  const UnsupportedCase& c = GetParam();
  auto script = engine_with(c.options);
  // These are all the lines the engine receives: one ucinewgame exchange and the start position,
  // then e2e4. The unsupported variant, the rejected move, the rejected position and the dropped
  // go add no lines.
  script.expect("ucinewgame")
      .expect("isready")
      .send("readyok")
      .expect("position startpos")
      .expect("position startpos moves e2e4")
      .expect_prefix("go wtime ")
      .send("bestmove e7e5")
      .expect("quit");
  start(script);
  expect_greeting();
  protover();
  say_all({"new", std::string("variant ") + c.variant});
  EXPECT_EQ(next_line(), std::string("Error (unsupported variant): ") + c.variant);
  say("usermove e2e4");
  EXPECT_EQ(next_line(), "Illegal move: e2e4");
  say("setboard rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1");
  EXPECT_EQ(
      next_line(),
      "tellusererror Illegal position: rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1");
  say_all({"go", "new", "usermove e2e4"}); // "go" is dropped; "new" plays standard chess again
  EXPECT_EQ(next_line(), "move e7e5");
  say("quit");
  EXPECT_EQ(bridge->wait_exit(kRead), 0);
}

// Four ways to fail: atomic is not in the combo, kingofthehill is in the combo but has no protocol
// name, crazyhouse has no combo at all, and fischerandom lacks UCI_Chess960.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnsupportedVariant,
    ::testing::Values(UnsupportedCase{"NotInTheCombo", {kVariantOption}, "atomic"},
                      UnsupportedCase{"NoProtocolName", {kVariantOption}, "kingofthehill"},
                      UnsupportedCase{"NoCombo", {}, "crazyhouse"},
                      UnsupportedCase{"NoChess960", {kVariantOption}, "fischerandom"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace uxbridge::process_test
