// What leaves the bridge and what its debug log says about it: the log in the
// order things happened, lines logged whole, and a GUI that stops reading.
#include "process_fixture.h"

#include <csignal>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

namespace uxbridge::process_test {
namespace {

// One CPU, shared with a process that keeps it busy: the threads of a
// bridge and its engine started on it are preempted at any point.
class OneBusyCpu {
public:
  OneBusyCpu() {
    CPU_ZERO(&saved_);
    sched_getaffinity(0, sizeof saved_, &saved_);
    CPU_ZERO(&one_);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
      if (CPU_ISSET(cpu, &saved_)) {
        CPU_SET(cpu, &one_);
        break;
      }
    hog_ = ::fork();
    if (hog_ == 0) {
      sched_setaffinity(0, sizeof one_, &one_);
      volatile bool spin = true; // a volatile read: a loop the compiler keeps
      while (spin) {
      }
    }
  }
  ~OneBusyCpu() {
    if (hog_ > 0) {
      ::kill(hog_, SIGKILL);
      ::waitpid(hog_, nullptr, 0);
    }
  }

  // Runs `start` on this CPU alone; what it starts inherits that.
  template <class Start> void run(Start start) {
    sched_setaffinity(0, sizeof one_, &one_);
    start();
    sched_setaffinity(0, sizeof saved_, &saved_);
  }

private:
  cpu_set_t saved_, one_;
  pid_t hog_ = -1;
};

// Counts the log's lines that begin with `command` and with `answer`; true
// when at no point more answers than commands stood in the log.
bool every_answer_follows_its_command(const std::string& log, std::string_view command,
                                      std::string_view answer, int& answers) {
  int commands = 0;
  answers = 0;
  for (size_t at = 0; at < log.size();) {
    size_t end = log.find('\n', at);
    std::string_view line(log.data() + at, (end == std::string::npos ? log.size() : end) - at);
    commands += line.starts_with(command);
    answers += line.starts_with(answer);
    if (answers > commands) return false;
    at = end == std::string::npos ? log.size() : end + 1;
  }
  return true;
}

// A game against an engine that answers at once, on one busy CPU: the
// engine's answer is often read before the thread that sent the command runs
// again.
TEST_F(ProcessTest, TheLogShowsEveryEngineCommandBeforeTheEnginesAnswer) {
  constexpr int kMoves = 150;
  const char* gui_moves[] = {"g1f3", "f3g1"};
  const char* engine_moves[] = {"g8f6", "f6g8"};
  auto script = FakeEngineScript()
                    .handshake()
                    .expect("ucinewgame")
                    .expect("isready")
                    .send("readyok")
                    .expect("position startpos");
  for (int i = 0; i < kMoves; ++i)
    script.expect_prefix("position startpos moves ")
        .expect_prefix("go ")
        .send(std::string("bestmove ") + engine_moves[i % 2]);
  OneBusyCpu cpu;
  cpu.run([&] { start_with_rc(script, ""); });
  expect_greeting();
  say("new");
  say("easy");
  for (int i = 0; i < kMoves; ++i) {
    say(gui_moves[i % 2]);
    ASSERT_EQ(gui_line(), std::string("move ") + engine_moves[i % 2]);
  }
  EXPECT_EQ(finish(), 0);
  const std::string text = log();
  EXPECT_TRUE(appears_in_order(
      text, {"sending to stdout: Handle des Inp.Thread: ", "sending to stdout: Chess\n"}))
      << text;
  int answers = 0;
  EXPECT_TRUE(every_answer_follows_its_command(text, "output to UCI: go ",
                                               "input from UCI: <bestmove ", answers))
      << text;
  EXPECT_EQ(answers, kMoves);
}

// GUI lines with a NUL byte, read by the command loop and by the board editor.
struct NulCase {
  const char* name;
  std::vector<std::string> gui_lines;
  std::vector<std::string> log_parts; // in this order
};

void PrintTo(const NulCase& c, std::ostream* os) {
  *os << c.name;
}

class NulByteInAGuiLine : public ProcessTest, public ::testing::WithParamInterface<NulCase> {};

TEST_P(NulByteInAGuiLine, IsLoggedWholeAndTheNextLogLineStandsApart) {
  auto script = FakeEngineScript().handshake();
  script.skip_until("done");
  start_with_rc(script, "");
  expect_greeting();
  for (const std::string& line : GetParam().gui_lines)
    ASSERT_TRUE(bridge->send(line + "\n"));
  say("done");
  ASSERT_TRUE(engine_received("done\n"));
  EXPECT_EQ(finish(), 0);
  EXPECT_TRUE(appears_in_order(log(), GetParam().log_parts)) << log();
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Cases, NulByteInAGuiLine,
    ::testing::Values(NulCase{"Forwarded",
                              {"abc\0def"s},
                              {"from XBoard: <abc\0def>\n"s, "output to UCI: abc\0def\n"s,
                               "from XBoard: <done>\n"}},
                      NulCase{"WhileEditing",
                              {"edit", "Pe2\0x"s, "."},
                              {"Edit from XBoard: <Pe2\0x>\n"s, "Edit from XBoard: <.>\n"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A GUI that reads nothing while the engine prints thinking output: more than
// the channel keeps (and, in the first case, more than it ever kept before it
// gave up on the GUI altogether). The thinking lines beyond are dropped, the
// move is not, and a debug log says what was dropped.
struct FloodCase {
  const char* name;
  int info_lines;
  bool debug_log;
};

void PrintTo(const FloodCase& c, std::ostream* os) {
  *os << c.name;
}

class GuiNotReading : public ProcessTest, public ::testing::WithParamInterface<FloodCase> {};

TEST_P(GuiNotReading, DropsThinkingLinesButNeverTheMove) {
  const std::string pv = " pv" + std::string(200, ' ') + [] {
    std::string moves;
    for (int i = 0; i < 160; ++i)
      moves += " e2e4";
    return moves;
  }();
  const std::string info = "info depth 20 score cp 15 time 1000 nodes 5000" + pv;
  auto script = FakeEngineScript()
                    .handshake()
                    .expect("ucinewgame")
                    .expect("isready")
                    .send("readyok")
                    .expect("position startpos")
                    .expect("position startpos moves e2e4")
                    .expect_prefix("go ")
                    .send_repeat(GetParam().info_lines, info)
                    .send("bestmove e7e5 ponder g1f3")
                    .expect("position startpos moves e2e4 e7e5 g1f3")
                    .expect_prefix("go ponder ");
  if (GetParam().debug_log)
    start_with_rc(script, "");
  else
    start(script);
  expect_greeting();
  say("new");
  say("hard");
  say("post");
  say("e2e4");
  // The engine hears of the ponder search only after the move was posted.
  ASSERT_TRUE(engine_received("go ponder", std::chrono::seconds(60)));
  int thinking_lines = 0;
  auto move = gui_line_where([&](const std::string& line) {
    thinking_lines += line.starts_with("20 ");
    return line.starts_with("move");
  });
  EXPECT_EQ(move, "move e7e5");
  EXPECT_LT(thinking_lines, GetParam().info_lines);
  EXPECT_GT(thinking_lines, 0);
  EXPECT_EQ(finish(), 0);
  if (GetParam().debug_log) {
    EXPECT_TRUE(appears_in_order(
        log(), {"dropped: the GUI is not reading\n", "sending to stdout: move e7e5\n"}));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, GuiNotReading,
                         ::testing::Values(FloodCase{"BeyondTheOldLimitOf64MiB", 80000, false},
                                           FloodCase{"Logged", 1000, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace uxbridge::process_test
