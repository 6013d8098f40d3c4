// The ways the bridge ends. Each cause has its own exit status; the engine
// has exited when the bridge exits (also one that ignores "quit", the end of
// its input and SIGTERM, also behind a shell script that does not "exec"), a
// killed bridge takes its engine along, and only an engine that ends on its
// own is reported on stderr. On Windows the requests to end are the console's
// events and the kill is TerminateProcess; the wrapped cases are Linux's (a
// batch file under Wine's command interpreter gives the engine no input).
#include "process_fixture.h"

#include <csignal>
#include <thread>

namespace uxbridge::process_test {
namespace {

std::string read_error() {
  return "Error: [" + std::to_string(platform().output_end_error) + "] Read from Pipe\n";
}

// Bounds for an engine that never ends by itself: a short grace, and room for
// whatever the end waits for after that.
const std::string kShortGrace = "grace=50,term=50,kill=10000,drain=10000";

enum class Trigger {
  none,             // the engine ends the start-up by itself
  quit,             // the GUI sends "quit"
  end_of_input,     // the GUI closes the bridge's input
  sigterm,          // a termination request
  sighup,           // the same by SIGHUP
  write_to_closed,  // "new" once the engine has closed its input: a write fails
  move,             // "new" and a move: the engine is told "go"
  gui_stops_reading // the GUI closes its end of the bridge's output; "." asks for a line
};

struct EndCase {
  const char* name;
  FakeEngineScript (*script)();
  Trigger trigger;
  bool wrapped; // started through a shell script that does not "exec"
  int status;
  bool read_error;
  bool greeting = true;
  std::string bounds = kShortGrace;
  bool gui_read_during_start = false; // Windows reads the GUI once the engine is ready
};

void PrintTo(const EndCase& c, std::ostream* os) {
  *os << c.name;
}

FakeEngineScript stays() {
  return FakeEngineScript().ignore_sigterm().handshake().hang();
}
FakeEngineScript ends_on_quit() {
  return FakeEngineScript().handshake().expect_prefix("quit").exit_with(0);
}
FakeEngineScript ends_after_the_handshake() {
  return FakeEngineScript().handshake().exit_with(0);
}
FakeEngineScript dies_on_go() {
  return FakeEngineScript()
      .handshake()
      .skip_until("isready")
      .send("readyok")
      .skip_until_prefix("go")
      .exit_with(3);
}
// Names the file (in its working directory, the test's) once its input is closed.
FakeEngineScript stops_reading() {
  return FakeEngineScript().handshake().close_stdin().pid_file("input.closed").hang();
}
FakeEngineScript dies_in_handshake() {
  return FakeEngineScript().expect("uci").send("id name Doomed").exit_with(3);
}
// Starts for a minute, far beyond the wait of every test.
FakeEngineScript slow_to_start() {
  return FakeEngineScript().expect("uci").sleep_ms(60000).send("uciok");
}
// Reads during its start, and ends on "quit".
FakeEngineScript starting_until_quit() {
  return FakeEngineScript().expect("uci").expect("quit").exit_with(0);
}
FakeEngineScript silent() {
  return FakeEngineScript().expect("uci").hang();
}

class WatchedEngineTest : public ProcessTest {
protected:
  // Starts the bridge on `script` and watches the engine, and the process the
  // bridge started when that is a wrapper.
  void start_watched(FakeEngineScript script, bool wrapped, const std::string& test_bounds) {
    if (wrapped && uxtest::windows_target()) GTEST_SKIP() << "no wrapper script on Windows";
    bounds = test_bounds;
    if (wrapped) {
      script = FakeEngineScript().pid_file(dir.file("engine.pid")).append(script);
      script.save(dir.file("script"));
      dir.write("uxbridge.rc", "exe=" + wrapper_script() + "\n");
      launch({uxtest::uxbridge_binary(), "debug"});
    } else {
      start_with_rc(script, "");
    }
    // Behind a wrapper the engine names itself; otherwise the bridge's log
    // names it the moment it is started, also when the bridge gives up on it
    // before it ran far enough to write its file.
    pid_t pid =
        wrapped ? uxtest::read_pid_file(dir.file("engine.pid"), kRead) : logged_engine_pid();
    ASSERT_GT(pid, 0);
    engine = std::make_unique<EngineWatch>(pid);
    // The process the bridge started runs in a group of its own, which it
    // leads (Windows has no such groups; a job holds what the engine starts).
    if (!uxtest::windows_target())
      started =
          std::make_unique<uxtest::ProcessWatch>(wrapped ? uxtest::ProcessWatch(pid).group() : pid);
  }

  pid_t logged_engine_pid() {
    static const std::regex started_line("engine pid ([0-9]+)\\r?\\n");
    std::smatch match;
    std::string log_text;
    bool found = uxtest::wait_for_file_content(
        dir.file("uxbridge.log"),
        [&](const std::string& text) {
          log_text = text;
          return std::regex_search(log_text, match, started_line);
        },
        kRead);
    return found ? static_cast<pid_t>(std::stol(match[1].str())) : -1;
  }

  void trigger(Trigger how) {
    switch (how) {
    case Trigger::none:
      break;
    case Trigger::quit:
      say("quit");
      break;
    case Trigger::end_of_input:
      bridge->close_stdin();
      break;
    case Trigger::sigterm:
      ASSERT_TRUE(request_end(EndRequest::terminate));
      break;
    case Trigger::sighup:
      ASSERT_TRUE(request_end(EndRequest::hang_up));
      break;
    case Trigger::write_to_closed:
      ASSERT_GT(uxtest::read_pid_file(dir.file("input.closed"), kRead), 0);
      say("new");
      break;
    case Trigger::move:
      say("new");
      say("e2e4");
      break;
    case Trigger::gui_stops_reading:
      bridge->close_stdout();
      say(".");
      // On Windows the relay between them takes the first line before it
      // finds no reader; the bridge's next write fails.
      if (uxtest::windows_target()) {
        for (auto deadline = std::chrono::steady_clock::now() + kRead;
             !bridge->wait_exit(100ms) && std::chrono::steady_clock::now() < deadline;)
          bridge->send_line(".");
      }
      break;
    }
  }

  // The process the bridge started has been reaped before the bridge ended;
  // what it started in turn ends with it.
  void expect_everything_gone() {
    EXPECT_TRUE(engine->wait_until_gone(kRead)) << "pid " << engine->pid();
    if (started) {
      EXPECT_TRUE(started->gone()) << "pid " << started->pid();
      EXPECT_TRUE(uxtest::wait_until_group_gone(started->pid(), kRead));
    }
  }

  std::unique_ptr<EngineWatch> engine;
  std::unique_ptr<uxtest::ProcessWatch> started; // Linux only
};

class EndOfTheBridge : public WatchedEngineTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndOfTheBridge, HasTheStatusOfItsCauseAndLeavesNoEngine) {
  const EndCase& c = GetParam();
  if (c.gui_read_during_start && uxtest::windows_target())
    GTEST_SKIP() << "on Windows the GUI is read once the engine is ready";
  start_watched(c.script(), c.wrapped, c.bounds);
  if (IsSkipped() || HasFatalFailure()) return;
  if (c.greeting) expect_greeting();
  trigger(c.trigger);
  EXPECT_EQ(bridge->wait_exit(kRead), c.status);
  EXPECT_EQ(bridge_stderr(), c.read_error ? read_error() : "");
  expect_everything_gone();
}

INSTANTIATE_TEST_SUITE_P(
    Causes, EndOfTheBridge,
    ::testing::Values(
        EndCase{"QuitToAnEngineThatEnds", ends_on_quit, Trigger::quit, false, 0, false},
        EndCase{"QuitToAnEngineThatStays", stays, Trigger::quit, false, 0, false},
        EndCase{"QuitThroughAWrapper", stays, Trigger::quit, true, 0, false},
        EndCase{"EndOfInput", stays, Trigger::end_of_input, false, 0, false},
        EndCase{"EndOfInputThroughAWrapper", stays, Trigger::end_of_input, true, 0, false},
        EndCase{"Sigterm", stays, Trigger::sigterm, false, 143, false},
        EndCase{"SighupThroughAWrapper", stays, Trigger::sighup, true, 143, false},
        // The greeting may or may not come before the bridge ends.
        EndCase{"EngineEndsAfterTheHandshake", ends_after_the_handshake, Trigger::none, false, 2,
                true, false},
        EndCase{"EngineDiesOnGo", dies_on_go, Trigger::move, false, 2, true},
        EndCase{"EngineDiesOnGoThroughAWrapper", dies_on_go, Trigger::move, true, 2, true},
        EndCase{"EngineStopsReading", stops_reading, Trigger::write_to_closed, false, 2, true},
        EndCase{"GuiStopsReading", stays, Trigger::gui_stops_reading, false, 3, false},
        EndCase{"EngineDiesInTheHandshake", dies_in_handshake, Trigger::none, false, 1, true,
                false},
        // During the engine's start the GUI is read too: an end comes at once.
        EndCase{"QuitDuringTheStart", starting_until_quit, Trigger::quit, false, 0, false, false,
                kShortGrace, true},
        EndCase{"QuitDuringASlowStart", slow_to_start, Trigger::quit, false, 0, false, false,
                kShortGrace, true},
        EndCase{"EndOfInputDuringTheStart", slow_to_start, Trigger::end_of_input, false, 0, false,
                false, kShortGrace, true},
        EndCase{"SigtermDuringTheStart", slow_to_start, Trigger::sigterm, false, 143, false, false},
        EndCase{"EngineSilentInTheHandshake", silent, Trigger::none, false, 1, false, false,
                kShortGrace + ",handshake=300"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WatchedEngineTest, AFailedWriteIsLoggedAndEndsTheBridge) {
  start_watched(stops_reading(), false, kShortGrace);
  if (HasFatalFailure()) return;
  expect_greeting();
  trigger(Trigger::write_to_closed);
  EXPECT_EQ(bridge->wait_exit(kRead), 2);
  const std::string error = std::to_string(platform().write_to_gone_engine);
  EXPECT_TRUE(appears_in_order(log(), {"ERROR in output to UCI [" + error + "]\n", "end: "}))
      << log();
}

// XBoard at the end of a match: "quit", SIGTERM right after it, SIGKILL about
// a second later. The pauses are XBoard's; nothing below waits on them.
class XBoardEnd : public WatchedEngineTest, public ::testing::WithParamInterface<bool> {};

TEST_P(XBoardEnd, LeavesNoEngineBehind) {
  start_watched(stays(), GetParam(), "");
  if (IsSkipped() || HasFatalFailure()) return;
  expect_greeting();
  say("quit");
  std::this_thread::sleep_for(50ms);
  request_end(EndRequest::terminate);
  std::this_thread::sleep_for(950ms);
  kill_bridge();
  EXPECT_NE(bridge->wait_exit(kRead), std::nullopt);
  expect_everything_gone();
}

TEST_P(XBoardEnd, AKilledBridgeTakesItsEngineAlong) {
  start_watched(stays(), GetParam(), "");
  if (IsSkipped() || HasFatalFailure()) return;
  expect_greeting();
  ASSERT_TRUE(kill_bridge());
  EXPECT_EQ(bridge->wait_exit(kRead), 128 + SIGKILL);
  EXPECT_TRUE(engine->wait_until_gone(kRead));
  if (started) {
    EXPECT_TRUE(uxtest::wait_until_group_gone(started->pid(), kRead));
  }
}

INSTANTIATE_TEST_SUITE_P(DirectOrWrapped, XBoardEnd, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Wrapped" : "Direct"; });

// An engine that is gone at once: the failed handshake wins over the failed
// write of its first command, whichever the bridge notices first.
TEST_F(ProcessTest, AnEngineThatEndsAtOnceAlwaysFailsTheHandshake) {
  // Windows has no /bin/true: the fake engine with nothing to do but end.
  FakeEngineScript().exit_with(0).save(dir.file("script"));
  const std::string engine = uxtest::windows_target() ? engine_command() : "/bin/true";
  for (int run = 0; run < 10; ++run) {
    launch({uxtest::uxbridge_binary(), engine, dir.path()});
    EXPECT_EQ(bridge->wait_exit(kRead), 1) << "run " << run;
    EXPECT_EQ(bridge_stderr(), read_error()) << "run " << run;
  }
}

// The engine's output ending after "quit" is expected, however quickly the
// engine goes.
TEST_F(ProcessTest, QuitNeverReportsTheEnginesEnd) {
  for (int run = 0; run < 30; ++run) {
    start(ends_on_quit());
    expect_greeting();
    say("quit");
    EXPECT_EQ(bridge->wait_exit(kRead), 0) << "run " << run;
    EXPECT_EQ(bridge_stderr(), "") << "run " << run;
    std::filesystem::remove(dir.file("record"));
  }
}

} // namespace
} // namespace uxbridge::process_test
