// Checks the fake engine and the process harness together, without the bridge:
// the test acts as the bridge towards fake_uci_engine.

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "support/harness.hpp"

namespace uxtest {
namespace {

using namespace std::chrono_literals;
constexpr auto kWait = 5s; // deadline only: every step normally completes at once

// One action or expectation in a conversation with the engine. text holds the bytes to send or the
// line, stderr text or record content to expect; status is used only by Exit.
struct Step {
  // Send expects the write to succeed and adds the bytes to sent_. SendRefused expects the write
  // to fail and adds nothing, so the final record check compares only bytes the engine could
  // receive.
  enum class Kind { Send, SendRefused, CloseStdin, Line, EndOfOutput, Stderr, Recorded, Exit };
  Kind kind;
  std::string text;
  int status = 0;
};

// Fields left out of the aggregate keep their defaults, so status stays 0 in every helper except
// exits.
Step send(std::string bytes) {
  return {Step::Kind::Send, std::move(bytes)};
}
Step send_refused(std::string bytes) {
  return {Step::Kind::SendRefused, std::move(bytes)};
}
Step close_stdin() {
  return {Step::Kind::CloseStdin, {}};
}
Step line(std::string text) {
  return {Step::Kind::Line, std::move(text)};
}
Step end_of_output() {
  return {Step::Kind::EndOfOutput, {}};
}
Step stderr_has(std::string text) {
  return {Step::Kind::Stderr, std::move(text)};
}
Step recorded(std::string text) {
  return {Step::Kind::Recorded, std::move(text)};
}
Step exits(int status) {
  return {Step::Kind::Exit, {}, status};
}

struct EngineCase {
  std::string name;
  std::string script;
  std::vector<Step> steps;
  std::string errors; // expected content of the .errors file
};

// Makes gtest print a case by its name alone when it reports a failing parameter.
void PrintTo(const EngineCase& c, std::ostream* os) {
  *os << c.name;
}

// Each case writes its script into a fresh temporary directory and plays its steps in order; at
// the end the engine's record must equal sent_.
class FakeEngineConversation : public testing::TestWithParam<EngineCase> {
protected:
  TempDir dir_;
  std::string sent_; // every byte handed to the engine, in order

  // Every branch uses EXPECT rather than ASSERT, so a failed step is reported and the remaining
  // steps still run.
  void run(ChildProcess& engine, const Step& step) {
    switch (step.kind) {
    case Step::Kind::Send:
      EXPECT_TRUE(engine.send(step.text));
      sent_ += step.text;
      break;
    case Step::Kind::SendRefused:
      EXPECT_FALSE(engine.send(step.text));
      break;
    case Step::Kind::CloseStdin:
      engine.close_stdin();
      break;
    case Step::Kind::Line:
      // Comparing the optional with a string fails on a different line and also on nullopt from a
      // timeout or end of output.
      EXPECT_EQ(engine.read_line(kWait), step.text);
      break;
    case Step::Kind::EndOfOutput:
      // A timeout also yields nullopt, so stdout_closed is what tells a real end of file from a
      // slow engine.
      EXPECT_EQ(engine.read_line(kWait), std::nullopt);
      EXPECT_TRUE(engine.stdout_closed());
      break;
    case Step::Kind::Stderr:
      EXPECT_TRUE(engine.wait_for_stderr(step.text, kWait)) << engine.stderr_text();
      break;
    case Step::Kind::Recorded:
      // Polls the record file. In the closed-output case no output line is left to show that the
      // engine has read the input.
      EXPECT_TRUE(wait_for_file_content(dir_.file("engine.record"), step.text, kWait));
      break;
    case Step::Kind::Exit:
      EXPECT_EQ(engine.wait_exit(kWait), step.status);
      break;
    }
  }
};

TEST_P(FakeEngineConversation, FollowsScriptAndRecordsInput) {
  const EngineCase& c = GetParam();
  dir_.write("engine.script", c.script);
  // Relative paths: they only resolve if the working directory was applied.
  ChildProcess engine({fake_engine_binary(), "engine.script", "engine.record"}, dir_.path());
  for (size_t i = 0; i < c.steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    run(engine, c.steps[i]);
  }
  // While the engine runs, the record file can still grow, so the comparisons below would race it.
  ASSERT_TRUE(engine.wait_exit(kWait).has_value()) << "engine still running after the last step";
  EXPECT_EQ(dir_.read("engine.record"), sent_);
  // A case expecting no errors gives "", and read returns "" for a missing file as well as for an
  // empty one.
  EXPECT_EQ(dir_.read("engine.record.errors"), c.errors);
}

// 5000 bytes in all: the 12-byte "info string " prefix and 4988 x's, the line that send_long(5000,
// "info string ") asks for.
const std::string kLongLine = "info string " + std::string(5000 - 12, 'x');

// The first case splits input across writes ("u", "ci\nisr", "eady\n") and one output line across
// two send_raw calls. The second shows that a "\r" before the line feed makes "uci" a mismatch and
// that the script goes on. The third ends input without a line feed, and the last expects status 2
// with a line number that counts comment and blank lines.
const EngineCase kEngineCases[] = {
    {"HandshakeAndEveryOutputForm",
     FakeEngineScript()
         .handshake()
         .send_crlf("info string crlf")
         .to_stderr("engine warning")
         .send_long(5000, "info string ")
         .send_repeat(2, "info depth 1")
         .send_raw("bestmove e2e4\ninfo str")
         .sleep_ms(20)
         .send_raw("ing joined\n")
         .skip_until("quit")
         .exit_with(3)
         .text(),
     {send("u"), send("ci\nisr"), line("id name Fake"), line("uciok"), send("eady\n"),
      line("readyok"), line("info string crlf\r"), stderr_has("engine warning\n"), line(kLongLine),
      line("info depth 1"), line("info depth 1"), line("bestmove e2e4"), line("info string joined"),
      send("stop\nquit\n"), exits(3), end_of_output()},
     ""},
    {"MismatchesAreLoggedAndTheScriptGoesOn",
     FakeEngineScript()
         .expect("uci")
         .expect_prefix("position startpos")
         .expect("go infinite")
         .send("bestmove a7a6")
         .text(),
     {send("uci\r\nposition fen 8/8/8/8/8/8/8/8 w\ngo infinite\n"), line("bestmove a7a6"),
      close_stdin(), exits(0), end_of_output()},
     "MISMATCH: expected uci got uci\r\n"
     "MISMATCH: expected position startpos got position fen 8/8/8/8/8/8/8/8 w\n"},
    {"EndOfInputReportsWhatIsMissing",
     FakeEngineScript().expect("uci").skip_until_prefix("go ").send("bestmove never").text(),
     {send("uci\nposition startpos\nisready\nquit"), close_stdin(), end_of_output(), exits(0)},
     "UNTERMINATED: quit\nMISSING: go \n"},
    {"ClosedOutputStillRecordsInput",
     FakeEngineScript()
         .expect("uci")
         .send("id name Fake")
         .close_stdout()
         .expect_prefix("position startpos")
         .skip_until("quit")
         .exit_with(7)
         .text(),
     {send("uci\n"), line("id name Fake"), end_of_output(),
      send("position startpos moves e2e4\nisready\n"), recorded("isready\n"), send("quit\n"),
      exits(7)},
     ""},
    {"ExitOnCueRefusesFurtherInput",
     FakeEngineScript().expect("uci").to_stderr("going away").exit_with(42).text(),
     {send("uci\n"), exits(42), end_of_output(), stderr_has("going away"),
      send_refused("isready\n")},
     ""},
    {"UnknownDirectiveStopsTheEngine",
     "# a comment\n\nexpect uci\nbogus directive\n",
     {exits(2), end_of_output()},
     "SCRIPT: line 4: bogus directive\n"},
};

// Each instantiation is named after its case, so the names must be unique and usable as gtest test
// names.
INSTANTIATE_TEST_SUITE_P(Cases, FakeEngineConversation, testing::ValuesIn(kEngineCases),
                         [](const auto& info) { return info.param.name; });

TEST(ChildProcessTest, UnfinishedLineStaysBufferedUntilItsLineFeed) {
  TempDir dir;
  FakeEngineScript()
      .send_raw("partial")
      .skip_until("more")
      .send_raw(" rest\nnext")
      .save(dir.file("s"));
  ChildProcess engine({fake_engine_binary(), dir.file("s"), dir.file("r")});
  // The short timeout is deliberate: the read has to time out instead of returning the bytes of
  // the unfinished line.
  EXPECT_EQ(engine.read_line(50ms), std::nullopt); // no line feed yet, so nothing to return
  EXPECT_FALSE(engine.stdout_closed());
  ASSERT_TRUE(engine.send_line("more"));
  EXPECT_EQ(engine.read_line(kWait), "partial rest");
  engine.close_stdin();
  // Once stdin is closed, drain_stdout reads to end of output and returns the trailing "next" even
  // though no line feed ends it.
  EXPECT_EQ(engine.drain_stdout(kWait), "next");
  EXPECT_TRUE(engine.stdout_closed());
  EXPECT_EQ(engine.wait_exit(kWait), 0);
}

TEST(ChildProcessTest, ReadLineMatchingReportsSkippedLines) {
  TempDir dir;
  FakeEngineScript()
      .send("info depth 1")
      .send("info depth 2")
      .send("bestmove e2e4")
      .save(dir.file("s"));
  ChildProcess engine({fake_engine_binary(), dir.file("s"), dir.file("r")});
  std::vector<std::string> skipped;
  auto is_move = [](const std::string& l) { return l.starts_with("bestmove"); };
  EXPECT_EQ(engine.read_line_matching(is_move, kWait, &skipped), "bestmove e2e4");
  EXPECT_EQ(skipped, (std::vector<std::string>{"info depth 1", "info depth 2"}));
}

TEST(ChildProcessTest, SignalDeathIsReportedAs128PlusSignal) {
  TempDir dir;
  FakeEngineScript().sleep_ms(60'000).save(dir.file("s"));
  // SIGTERM is tested as well as SIGKILL because this script does not ask the engine to ignore
  // SIGTERM.
  for (int sig : {SIGTERM, SIGKILL}) {
    ChildProcess engine({fake_engine_binary(), dir.file("s"), dir.file("r")});
    ASSERT_TRUE(engine.signal_group(sig));
    // For example, with SIGKILL as signal 9 on Linux the expected status is 137.
    EXPECT_EQ(engine.wait_exit(kWait), 128 + sig);
  }
}

// True once pid has ended (a zombie counts: its parent may be slow to reap it).
bool ended(pid_t pid) {
  // A missing stat file reads as "" and has no ')', so a process with no /proc entry counts as
  // ended.
  std::string stat = read_file("/proc/" + std::to_string(pid) + "/stat");
  // rfind is used because the name in parentheses can itself contain ')'; the state letter comes
  // after the last one and a space.
  size_t paren = stat.rfind(')');
  return paren == std::string::npos || stat.compare(paren, 3, ") Z") == 0;
}

bool ends_within(pid_t pid, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!ended(pid) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(5ms);
  // The state is checked once more after the loop, so the result reflects the process at or after
  // the deadline.
  return ended(pid);
}

TEST(ChildProcessTest, DestructorKillsTheWholeGroupAndReapsTheChild) {
  TempDir dir;
  std::string script = dir.file("s");
  FakeEngineScript().sleep_ms(300'000).save(script);
  pid_t leader = 0;
  pid_t grandchild = 0;
  {
    // The shell starts a second engine in the background, reports its pid, then
    // becomes the first engine: both stay in the child's process group.
    ChildProcess shell({"/bin/sh", "-c",
                        fake_engine_command(script, dir.file("r1")) + " & echo $!; exec " +
                            fake_engine_command(script, dir.file("r2"))});
    // The shell's first output line is the background engine's pid, printed by echo $!.
    auto line = shell.read_line(kWait);
    ASSERT_TRUE(line.has_value());
    grandchild = std::stoi(*line);
    leader = shell.pid();
    // A zero timeout only looks. The leader has to still be running when the destructor runs, so
    // the test covers killing a live group.
    EXPECT_EQ(shell.wait_exit(0ms), std::nullopt);
  }
  // Clearing errno first makes sure the ESRCH checked below was set by this kill call.
  errno = 0;
  // Signal 0 only tests that the pid exists, and a zombie still passes that test, so a failure
  // here shows the destructor also reaped the child.
  EXPECT_EQ(::kill(leader, 0), -1); // reaped: not even a zombie is left
  EXPECT_EQ(errno, ESRCH);
  // The grandchild is not this process's child, so it can only be watched through /proc until it
  // is gone or a zombie.
  EXPECT_TRUE(ends_within(grandchild, kWait));
}

// Setting the variables here puts them in the environment the child inherits. The child must keep
// one, see the new value of another and receive a third whose value contains a blank.
TEST(ChildProcessTest, EnvironmentEntriesAreAddedOrReplaced) {
  ::setenv("UXTEST_KEPT", "kept", 1);
  ::setenv("UXTEST_REPLACED", "old", 1);
  ChildProcess shell({"/bin/sh", "-c", "echo $UXTEST_KEPT $UXTEST_REPLACED $UXTEST_ADDED"}, {},
                     {"UXTEST_REPLACED=new", "UXTEST_ADDED=a b"});
  EXPECT_EQ(shell.read_line(kWait), "kept new a b");
  EXPECT_EQ(shell.wait_exit(kWait), 0);
}

// An engine that stops reading, ignores the end of its input and SIGTERM:
// only SIGKILL ends it. Its pid file names it.
TEST(FakeEngineTest, ClosedInputHangAndIgnoredSigtermLeaveOnlySigkill) {
  TempDir dir;
  FakeEngineScript()
      .pid_file(dir.file("pid"))
      .ignore_sigterm()
      .expect("uci")
      .close_stdin()
      .send("closed")
      .hang()
      .save(dir.file("s"));
  ChildProcess engine({fake_engine_binary(), dir.file("s"), dir.file("r")});
  // read_pid_file waits for the line feed that ends the pid, and the pid must be the child itself.
  EXPECT_EQ(read_pid_file(dir.file("pid"), kWait), engine.pid());
  ASSERT_TRUE(engine.send("uci\n"));
  EXPECT_EQ(engine.read_line(kWait), "closed");
  // The write fails because the engine closed its stdin after reading "uci".
  EXPECT_FALSE(engine.send("isready\n")); // nobody reads the input any more
  ASSERT_TRUE(engine.signal_group(SIGTERM));
  // The start time recorded here keeps gone() from being fooled if the pid is reused.
  ProcessWatch watch(engine.pid());
  EXPECT_FALSE(watch.gone());
  ASSERT_TRUE(engine.signal_group(SIGKILL));
  EXPECT_EQ(engine.wait_exit(kWait), 128 + SIGKILL);
  EXPECT_TRUE(watch.gone());
  // Only "uci\n" was read before the engine closed its input, so nothing of the refused "isready"
  // appears in the record.
  EXPECT_EQ(read_file(dir.file("r")), "uci\n");
}

TEST(ChildProcessTest, ProgramThatCannotStartThrows) {
  TempDir dir;
  EXPECT_THROW(ChildProcess({dir.file("no-such-program")}), std::system_error);
  // Both a missing program and a missing working directory must throw from the constructor.
  EXPECT_THROW(ChildProcess({fake_engine_binary()}, dir.file("no-such-dir")), std::system_error);
}

// The paths contain blanks, so fake_engine_command must quote them for /bin/sh; exec makes the
// engine the shell process itself.
TEST(FakeEngineCommandTest, ShellRunsItWithBlanksInPaths) {
  TempDir dir;
  // Writing empty content creates the directory with a blank in its name and returns the file's
  // path, which save then overwrites with the script.
  FakeEngineScript().expect("uci").send("uciok").save(dir.write("with blank/engine script", ""));
  std::string command =
      fake_engine_command(dir.file("with blank/engine script"), dir.file("with blank/rec"));
  ChildProcess engine({"/bin/sh", "-c", "exec " + command});
  ASSERT_TRUE(engine.send_line("uci"));
  EXPECT_EQ(engine.read_line(kWait), "uciok");
  engine.close_stdin();
  EXPECT_EQ(engine.wait_exit(kWait), 0);
  EXPECT_EQ(dir.read("with blank/rec"), "uci\n");
}

TEST(FakeEngineScriptTest, WritesOneDirectivePerLineAndRefusesLineFeeds) {
  FakeEngineScript script;
  script.send_raw("a\\b\n\r\t").send_long(10, "info").expect("setoption name NalimovPath value ");
  // The expected text shows each escape: the backslash doubled, the line feed, carriage return and
  // tab as two-character sequences, and the trailing space of the expect argument kept.
  EXPECT_EQ(script.text(), "send-raw a\\\\b\\n\\r\\t\n"
                           "send-long 10 info\n"
                           "expect setoption name NalimovPath value \n");
  EXPECT_THROW(script.send("two\nlines"), std::invalid_argument);
  EXPECT_THROW(script.expect("bad\n"), std::invalid_argument);
}

TEST(TempDirTest, WritesReadsAndRemovesEverything) {
  std::string path;
  {
    TempDir dir;
    path = dir.path();
    // The literal needs its explicit length of 3, or the string would stop at the NUL. write
    // creates the missing subdirectory.
    EXPECT_EQ(dir.write("sub/file", std::string("a\0b", 3)), path + "/sub/file");
    EXPECT_EQ(dir.read("sub/file"), std::string("a\0b", 3));
    EXPECT_TRUE(dir.exists("sub/file"));
    EXPECT_EQ(dir.read("missing"), "");
    EXPECT_FALSE(dir.exists("missing"));
  }
  // Once the TempDir has left its scope, the directory and everything in it must be gone.
  EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
} // namespace uxtest
