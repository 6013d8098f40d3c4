// Fischer Random and several principal variations through the real binary:
// the variant offered only for an engine with UCI_Chess960, the option set
// and reset around "variant" and "new", every castling notation of the GUI
// reaching the engine as the king onto its rook (Shredder and X-FEN), the
// engine's castling back as "O-O" to a GUI that rejected "oocastle" (move,
// hint, thinking lines), the ponder hit after a castling reply, and the
// thinking lines of two variations in depth order with their bound markers.
#include "process_fixture.h"

namespace uxbridge::process_test {
namespace {

constexpr const char* kChess960Option = "option name UCI_Chess960 type check default false";
constexpr const char* kMultiPvOption = "option name MultiPV type spin default 1 min 1 max 500";


class Chess960 : public ProcessTest {};

TEST_F(Chess960, TheVariantIsOfferedOnlyForAnEngineWithUciChess960) {
  start(engine_with({kChess960Option}).expect("quit"));
  expect_greeting();
  std::vector<std::string> features = protover();
  ASSERT_GE(features.size(), 3u);
  EXPECT_NE(features[0].find(" variants=\"normal,fischerandom\" "), std::string::npos)
      << features[0];
  EXPECT_EQ(features[1], "feature oocastle=0");
  say("new");
  say("quit");
  EXPECT_EQ(bridge->wait_exit(kRead), 0);
}

// What follows the error (no game until "new") is in variants_test.cpp.
TEST_F(Chess960, WithoutUciChess960TheVariantIsNotPlayed) {
  start(engine_with({}).expect("quit"));
  expect_greeting();
  std::vector<std::string> features = protover();
  EXPECT_NE(features[0].find(" variants=\"normal\" "), std::string::npos) << features[0];
  for (const std::string& feature : features)
    EXPECT_EQ(feature.find("oocastle"), std::string::npos) << feature;
  say("new");
  say("variant fischerandom");
  EXPECT_EQ(gui_line(), "Error (unsupported variant): fischerandom");
  say("quit");
  EXPECT_EQ(bridge->wait_exit(kRead), 0);
}

TEST_F(Chess960, UciChess960IsSetForTheVariantAndResetByTheNextNewOnly) {
  const std::string fen = "bbqnnrkr/pppppppp/8/8/8/8/PPPPPPPP/BBQNNRKR w HFhf - 0 1";
  auto script = engine_with({kChess960Option});
  script.expect("setoption name UCI_Chess960 value true")
      .expect("position fen " + fen)
      .expect("ucinewgame")
      .expect("isready")
      .send("readyok")
      .expect("setoption name UCI_Chess960 value false")
      .expect("position startpos")
      .expect("ucinewgame") // the engine has false: no second reset
      .expect("isready")
      .send("readyok")
      .expect("position startpos")
      .expect("quit");
  start(script);
  expect_greeting();
  protover();
  for (const std::string& line :
       {std::string("new"), std::string("variant fischerandom"), std::string("force"),
        "setboard " + fen, std::string("new"), std::string("new"), std::string("quit")})
    say(line);
  EXPECT_EQ(bridge->wait_exit(kRead), 0);
}

struct CastlingCase {
  const char* name;
  const char* fen;
  std::vector<std::string> moves; // the GUI's moves; the last one castles
  const char* engine_moves;       // what the engine's last position lists
};
class CastlingNotations : public Chess960, public ::testing::WithParamInterface<CastlingCase> {};

TEST_P(CastlingNotations, ReachTheEngineAsTheKingOntoItsRook) {
  const CastlingCase& c = GetParam();
  auto script = engine_with({kChess960Option});
  script.expect("setoption name UCI_Chess960 value true")
      .expect(std::string("position fen ") + c.fen)
      .skip_until(std::string("position fen ") + c.fen + " moves " + c.engine_moves)
      .expect_prefix("go wtime ")
      .expect("quit");
  start(script);
  expect_greeting();
  protover();
  for (const char* line : {"new", "variant fischerandom", "force"})
    say(line);
  say(std::string("setboard ") + c.fen);
  for (const std::string& move : c.moves)
    say("usermove " + move);
  say("go");
  say("quit");
  EXPECT_EQ(bridge->wait_exit(kRead), 0);
}

constexpr const char* kShredder = "bbqnnrkr/pppppppp/8/8/8/8/PPPPPPPP/BBQNNRKR w HFhf - 0 1";
// X-FEN: KQkq names the outermost rooks (h1 and h8, not g1 and g8).
constexpr const char* kXFen = "rk4rr/pppppppp/8/8/8/8/PPPPPPPP/RK4RR w KQkq - 0 1";
constexpr const char* kOneStep = "qnrbbkrn/pppppppp/8/8/8/8/PPPPPPPP/QNRBBKRN w GCgc - 0 1";

INSTANTIATE_TEST_SUITE_P(
    Moves, CastlingNotations,
    ::testing::Values(CastlingCase{"ShredderOO", kShredder, {"O-O"}, "g1h1"},
                      CastlingCase{"ZerosWithCheck", kShredder, {"g2g3", "0-0+"}, "g2g3 g8h8"},
                      CastlingCase{"OOOWithMate",
                                   kShredder,
                                   {"d1e3", "d8e6", "e1d3", "e8d6", "c1d1", "c8d8", "O-O-O#"},
                                   "d1e3 d8e6 e1d3 e8d6 c1d1 c8d8 g1f1"},
                      CastlingCase{"ZerosLong", kShredder, {"d1e3", "0-0-0"}, "d1e3 g8f8"},
                      CastlingCase{"KingTakesRookPasses", kShredder, {"g1h1"}, "g1h1"},
                      CastlingCase{"XFenOuterRook", kXFen, {"O-O"}, "b1h1"},
                      CastlingCase{"XFenQueenSide", kXFen, {"a2a3", "O-O-O"}, "a2a3 b8a8"},
                      CastlingCase{"KingOneSquareOntoItsRook", kOneStep, {"f1g1"}, "f1g1"},
                      CastlingCase{"KingsTwoSquareMove",
                                   "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1",
                                   {"e1g1", "e8c8"},
                                   "e1h1 e8a8"}),
    [](const auto& info) { return std::string(info.param.name); });

// The engine plays White from a Fischer Random position and castles; its
// expected reply is Black's castling.
struct GuiNotation {
  const char* name;
  const char* answer_to_oocastle;
  const char* thinking_pv;
  const char* move;
  const char* hint;
  const char* gui_castling; // the GUI's castling reply
};
class EngineCastling : public Chess960, public ::testing::WithParamInterface<GuiNotation> {};

TEST_P(EngineCastling, ReachesTheGuiInItsNotationAndItsReplyIsAPonderHit) {
  const GuiNotation& g = GetParam();
  auto script = engine_with({kChess960Option});
  script.expect("setoption name UCI_Chess960 value true")
      .expect(std::string("position fen ") + kOneStep)
      .expect_prefix("go ")
      .send("info depth 3 score cp 20 time 10 nodes 99 pv f1g1 f8g8 c2c4")
      .send("bestmove f1g1 ponder f8g8")
      .expect(std::string("position fen ") + kOneStep + " moves f1g1 f8g8")
      .expect_prefix("go ponder ")
      .expect("ponderhit")
      .send("bestmove c2c4")
      .expect("quit");
  start(script);
  expect_greeting();
  protover();
  for (const std::string& line :
       {std::string(g.answer_to_oocastle), std::string("new"), std::string("variant fischerandom"),
        std::string("post"), std::string("hard"), std::string("force"),
        std::string("setboard ") + kOneStep, std::string("go")})
    say(line);
  EXPECT_EQ(next_line(), std::string(" 3         20          1         99 ") + g.thinking_pv);
  EXPECT_EQ(next_line(), std::string("move ") + g.move);
  say("hint");
  EXPECT_EQ(next_line(), std::string("Hint: ") + g.hint);
  say(std::string("usermove ") + g.gui_castling);
  EXPECT_EQ(next_line(), "move c2c4");
  say("quit");
  EXPECT_EQ(bridge->wait_exit(kRead), 0);
}

INSTANTIATE_TEST_SUITE_P(Guis, EngineCastling,
                         ::testing::Values(GuiNotation{"RejectedOocastle", "rejected oocastle",
                                                       "O-O O-O c2c4", "O-O", "O-O", "O-O"},
                                           GuiNotation{"AcceptedOocastle", "accepted oocastle",
                                                       "f1g1 f8g8 c2c4", "f1g1", "f8g8", "f8g8"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two variations: each depth's lines go out once both have reached it, in
// variation order, and what is left at the search's end; bounds are marked.
TEST_F(Chess960, TwoVariationsComeOutDepthByDepthWithTheirBoundsMarked) {
  auto script = engine_with({kMultiPvOption});
  script.expect("setoption name MultiPV value 2")
      .expect_prefix("go wtime ")
      .send("info depth 1 multipv 1 score cp 10 time 10 nodes 100 pv e2e4")
      .send("info depth 2 multipv 1 score cp 30 lowerbound time 20 nodes 200 pv e2e4 e7e5")
      .send("info depth 1 multipv 2 score cp 5 time 30 nodes 300 pv d2d4")
      .send("info depth 2 multipv 1 score cp 20 time 40 nodes 400 pv e2e4 e7e5")
      .send("info depth 3 multipv 1 score cp 25 upperbound time 50 nodes 500 pv e2e4 e7e5 g1f3")
      .send("info depth 2 multipv 2 score cp 8 lowerbound time 60 nodes 600 pv d2d4 d7d5")
      .wait_for_file("more")
      .send("bestmove e2e4")
      .expect("quit");
  start(script);
  expect_greeting();
  protover();
  for (const char* line : {"new", "post", "option MultiPV=2", "go"})
    say(line);
  for (const char* line :
       {" 1         10          1        100 e2e4", " 1          5          3        300 d2d4",
        " 2         20          4        400 e2e4 e7e5",
        " 2          8          6        600 d2d4 d7d5!"})
    EXPECT_EQ(next_line(), line);
  dir.write("more", ""); // variation 2 never reached depth 3: the search's end brings depth 3
  EXPECT_EQ(next_line(), " 3         25          5        500 e2e4 e7e5 g1f3?");
  EXPECT_EQ(next_line(), "move e2e4");
  say("quit");
  EXPECT_EQ(bridge->wait_exit(kRead), 0);
}

} // namespace
} // namespace uxbridge::process_test
