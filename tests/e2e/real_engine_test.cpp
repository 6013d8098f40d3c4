// The bridge against the UCI engines Debian ships: Stockfish, Toga II and GNU
// Chess. Each test starts the real bridge binary on one engine and sends it
// what XBoard would send; Stockfish's "go perft 1" referees every move that the
// bridge relays.
//
// How the three engines differ, measured by driving each over UCI by hand
// (Debian 12: stockfish 15.1, toga2 3.0.0.1SE1, gnuchess 6.2.7):
//
// - Line ends: all three end every line with a bare "\n".
// - Start: Stockfish prints a banner line before "uci" arrives; Toga prints
//   three lines (its name, its origin, "EgbbProbe not Loaded!") before its
//   "id" lines; GNU Chess prints nothing before "id".
// - Options: Stockfish knows Hash, Threads and Clear Hash and answers every
//   other name (NalimovCache, NalimovPath, Style) with "No such option: <name>"
//   on stdout. Toga and GNU Chess ignore unknown names and Clear Hash without a
//   word; Toga calls its thread count "Number of Threads"; both have a Hash
//   minimum of 4 and take a smaller value without complaint.
// - Unknown commands ("xboard", "protover 2", "accepted ...", "random"):
//   Stockfish answers "Unknown command: '<line>'. Type help for more
//   information."; Toga and GNU Chess stay silent.
// - "stop" or "ponderhit" with no search running: no engine answers, so a
//   stop that crosses a bestmove already on its way gets nothing back (Toga
//   ended "go wtime 3000 btime 3000" after 42 ms, before a stop sent 50 ms
//   after the go).
// - "go ponder": all three hold the bestmove until "stop" or "ponderhit",
//   even with the clock long used up. After "ponderhit" Stockfish moves at
//   once when it has already used its share of the clock. Toga and GNU Chess
//   print "info time .. nodes .. nps .. cpuload .." once a second and
//   "info hashfull N" lines while searching.
// - "go infinite" then "stop": one bestmove, with a ponder move, from each.
// - Ponder moves: Toga and GNU Chess always name one; Stockfish leaves it out
//   when its principal variation has a single move (shallow searches, mate in
//   one).
// - No legal move: Stockfish "bestmove (none)"; Toga repeats a stale move
//   ("bestmove a1a8" after that rook had already moved); GNU Chess
//   "bestmove a1a1".
// - Position commands: "position startpos moves e2e4 e7e5" (one blank) and
//   "position fen <6 fields> [moves ...]" work for all three. Two blanks after
//   "moves" are skipped by Stockfish and Toga, but GNU Chess writes
//   "parse_position(): invalid move: e2e4" to stderr and exits with status 1;
//   it exits the same way on any token it cannot read as a move and on an
//   impossible FEN. A well-formed illegal move ends the list for Stockfish and
//   GNU Chess; Toga plays it.
// - stderr: Stockfish and Toga write nothing there; GNU Chess writes its
//   parse errors there.
// - "quit": Stockfish and Toga exit with status 0; GNU Chess crashes on quit
//   (SIGSEGV; Debian's gnuchessu shell wrapper then prints "Segmentation
//   fault" on stderr). GNU Chess also loses a "quit" that arrives together
//   with, or within about a millisecond after, another command ("go ponder",
//   "go infinite", "go wtime ..", "stop"): it then keeps running.
// - End of input without "quit": Stockfish and Toga exit; GNU Chess keeps
//   running and has to be ended with "quit" or a signal.
// - Debian's gnuchessu is a shell script that runs "gnuchess --uci" through
//   PATH, and root's PATH lacks /usr/games; the tests therefore give the bridge
//   "gnuchess --uci", which it finds in the engine directory.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <unistd.h>
#include <vector>

#include "legal_moves.hpp"
#include "real_engine_session.hpp"

namespace uxbridge::e2e {
namespace {

using namespace std::chrono_literals;

constexpr const char* kReferee = "/usr/games/stockfish";

const RealEngine kEngines[] = {
    {"Stockfish", "stockfish", "/usr/games/stockfish"},
    {"Toga", "toga2", "/usr/games/toga2"},
    {"GnuChess", "gnuchess --uci", "/usr/games/gnuchess"},
};

// depth, score, time, nodes, then the principal variation.
const char* const kThinkingLine = R"( *-?[0-9]+ +-?[0-9]+ +-?[0-9]+ +[0-9]+ *(.*))";

bool contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

std::string first_word(const std::string& text) {
  return text.substr(0, text.find(' '));
}

class RealEngineTest : public ::testing::TestWithParam<RealEngine> {
protected:
  void SetUp() override {
    if (access(GetParam().program, X_OK) != 0)
      GTEST_SKIP() << GetParam().program << " is not installed (Debian package missing)";
    if (access(kReferee, X_OK) != 0)
      GTEST_SKIP() << kReferee << " is not installed; it referees the moves";
    referee = std::make_unique<LegalMoves>(kReferee);
  }

  void start() {
    session = RealEngineSession::with_rc_file(GetParam());
    ASSERT_TRUE(session->greeted()) << "no \"Chess\" from the bridge";
  }

  void say(const std::string& line) { ASSERT_TRUE(session->say(line)) << line; }

  // The GUI plays `move`; the engine's answer must be legal and is recorded.
  void gui_move_expecting_reply(const std::string& move) {
    game.push_back(move);
    say(move);
    expect_engine_move();
  }

  void expect_engine_move() {
    std::vector<std::string> passed;
    auto move = session->next_move(&passed);
    ASSERT_TRUE(move.has_value()) << "no move after " << startpos_with(game);
    for (const auto& line : passed)
      EXPECT_FALSE(line.starts_with("Illegal move") || line.starts_with("Error")) << line;
    ASSERT_TRUE(contains(referee->after(game), *move))
        << "illegal move " << *move << " after " << startpos_with(game);
    game.push_back(*move);
  }

  std::string log_tail(int lines) {
    std::string log = session->log();
    auto at = log.size();
    while (lines-- > 0 && at != std::string::npos && at > 0)
      at = log.rfind('\n', at - 1);
    return at == std::string::npos ? log : log.substr(at);
  }

  // Some legal move other than `avoid`, for the side to move.
  std::string legal_move_except(const std::string& avoid) {
    for (const auto& move : referee->after(game))
      if (move != avoid) return move;
    return "";
  }

  void expect_clean_quit() {
    EXPECT_EQ(session->quit(), 0);
    EXPECT_EQ(session->leftover_engines(5s), "")
        << "engines still running after the bridge quit; end of the bridge's log:\n"
        << log_tail(40);
  }

  std::unique_ptr<LegalMoves> referee;
  std::unique_ptr<RealEngineSession> session;
  std::vector<std::string> game;
};

TEST_P(RealEngineTest, TwoArgumentStartReachesChessAndQuitEndsWithStatusZero) {
  session = RealEngineSession::with_arguments(GetParam());
  ASSERT_TRUE(session->greeted()) << "no \"Chess\" from the bridge";
  expect_clean_quit();
}

// Protocol 2 greeting lines reach the engine as unknown commands; the engine
// must still play. Then a game with pondering off, and "force" + "go" to hand
// the engine the other colour.
TEST_P(RealEngineTest, PlaysLegalMovesWithPonderingOffAndAfterForceAndGo) {
  start();
  for (const char* line : {"xboard", "protover 2", "new", "random", "level 40 1 0", "post", "easy",
                           "computer", "time 3000", "otim 3000"})
    say(line);
  gui_move_expecting_reply("e2e4");
  for (int round = 0; round < 2; ++round)
    gui_move_expecting_reply(legal_move_except(""));

  say("force");
  for (int ply = 0; ply < 2; ++ply) {
    game.push_back(legal_move_except(""));
    say(game.back());
  }
  say("go");
  expect_engine_move();
  expect_clean_quit();
}

// The bridge ponders on the reply the engine expects. The GUI alternately
// plays that reply (ponder hit: "ponderhit") and another move (miss: "stop",
// then a new search); every move of the engine must stay legal.
TEST_P(RealEngineTest, PonderGameConfirmsHitsAndCancelsMisses) {
  start();
  for (const char* line : {"new", "level 40 1 0", "post", "hard", "time 3000", "otim 3000"})
    say(line);
  gui_move_expecting_reply("e2e4");

  int hits = 0, misses = 0, ponder_starts = 0;
  for (int round = 0; round < 6; ++round) {
    std::string expected;
    if (session->wait_for_log("pondermove := <", ponder_starts + 1, 3s)) {
      ++ponder_starts;
      std::string log = session->log();
      auto at = log.rfind("pondermove := <") + 15;
      expected = log.substr(at, log.find('>', at) - at);
    }
    bool want_hit = round % 2 == 0 && contains(referee->after(game), expected);
    std::string reply = want_hit ? expected : legal_move_except(expected);
    (want_hit ? hits : misses) += expected.empty() ? 0 : 1;
    gui_move_expecting_reply(reply);
    if (HasFatalFailure()) return;
  }
  // GNU Chess loses a "quit" that arrives right behind "go ponder" and then
  // runs on for ever (see the notes at the top); the bridge forwards quit at
  // once, so the test lets the ponder search get going first.
  session->wait_for_ponder_search(5s);
  EXPECT_GE(hits, 1) << "the engine never named a ponder move that could be played";
  EXPECT_GE(misses, 1);
  std::string log = session->log();
  EXPECT_EQ(count_of(log, "output to UCI: ponderhit"), hits);
  EXPECT_GE(count_of(log, "output to UCI: stop"), misses);
  expect_clean_quit();
}

// "analyze" searches until "exit"; moves made meanwhile restart the search on
// the new position; "." gets a status line; no move reply ever reaches the GUI.
TEST_P(RealEngineTest, AnalyzesMovesUntilExitAndAnswersStatusRequests) {
  start();
  for (const char* line : {"new", "post", "force", "e2e4", "analyze"})
    say(line);
  std::vector<std::string> passed;
  auto thinking = session->next_line_matching(kThinkingLine, 20s, &passed);
  ASSERT_TRUE(thinking.has_value()) << "no thinking output during analysis";

  say(".");
  auto status = session->next_line_matching("stat01: .*", 10s, &passed);
  ASSERT_TRUE(status.has_value()) << "no answer to \".\"";
  EXPECT_TRUE(
      std::regex_match(*status, std::regex("stat01: [0-9]+ [0-9]+ [0-9]+ -?[0-9]+ [0-9]+.*")))
      << *status;

  // White is to move now, so a principal variation that starts with one of
  // White's legal moves can only come from the restarted search.
  say("e7e5");
  game = {"e2e4", "e7e5"};
  const auto white_moves = referee->after(game);
  const std::regex thinking_line(kThinkingLine);
  bool restarted = false;
  for (int line = 0; line < 2000 && !restarted; ++line) {
    auto next = session->next_line_matching(kThinkingLine, 20s, &passed);
    if (!next) break;
    std::smatch match;
    std::regex_match(*next, match, thinking_line);
    restarted = contains(white_moves, first_word(match[1]));
  }
  EXPECT_TRUE(restarted) << "no analysis of the position after e2e4 e7e5";

  say("exit");
  auto after_exit = session->lines_within(1500ms);
  passed.insert(passed.end(), after_exit.begin(), after_exit.end());
  for (const auto& line : passed)
    EXPECT_FALSE(line.starts_with("move ")) << line;
  std::string log = session->log();
  auto exit_at = log.find("from XBoard: <exit>");
  ASSERT_NE(exit_at, std::string::npos);
  EXPECT_NE(log.find("output to UCI: stop", exit_at), std::string::npos)
      << "the analysis was not stopped on exit";
  expect_clean_quit();
}

INSTANTIATE_TEST_SUITE_P(Debian, RealEngineTest, ::testing::ValuesIn(kEngines),
                         [](const ::testing::TestParamInfo<RealEngine>& info) {
                           return std::string(info.param.name);
                         });

} // namespace
} // namespace uxbridge::e2e
