// Start-up, the handshake, the configuration file and the ways the bridge ends.
#include "process_fixture.h"

#include <csignal>
#include <filesystem>
#include <unistd.h>

namespace uxbridge::process_test {
namespace {

TEST_F(ProcessTest, HandshakeIsExactAndTheGreetingComesFirst) {
  dir.write("uxbridge.rc", "hash=64\n"); // two arguments: the file is not read
  start(FakeEngineScript().handshake());
  expect_greeting();
  EXPECT_EQ(finish(), 0);
  EXPECT_EQ(bridge->drain_stdout(kRead), ""); // end of input: nothing more, nothing sent
  EXPECT_EQ(record(), handshake_bytes());
}

TEST_F(ProcessTest, HandshakeCopesWithCrlfLinesStderrAndAnUnknownLineAfterReadyok) {
  auto script = FakeEngineScript()
                    .expect("uci")
                    .send_crlf("id name Crlf Engine")
                    .to_stderr("a message on stderr")
                    .send_crlf("option name Hash type spin default 16 min 1 max 1024")
                    .send_crlf("uciok");
  for (const auto& line : FakeEngineScript::default_setoption_lines())
    script.expect(line);
  script.expect("isready").send_raw("readyok\r\nsomething unknown\r\n");
  start(script);
  expect_greeting(); // nothing comes before or between
  say("protover 2"); // the features name the engine without the carriage return
  EXPECT_TRUE(
      std::regex_match(gui_line(), std::regex("feature .* memory=1 myname=\"Crlf Engine\"")));
  EXPECT_EQ(gui_line(), "feature done=1");
  EXPECT_EQ(finish(), 0);
  EXPECT_EQ(bridge->drain_stdout(kRead), ""); // the handshake's readyok relays nothing
}

TEST_F(ProcessTest, RelaysOneLineAfterAReadyokNobodyWaitedFor) {
  start(FakeEngineScript()
            .handshake()
            .expect("isready")
            .send("readyok")
            .send("engine says hello")
            .send("and more"));
  expect_greeting();
  say("isready"); // no command of the bridge: forwarded
  EXPECT_EQ(gui_line(), "engine says hello");
  EXPECT_EQ(gui_line(), ""); // the line keeps its line end
  EXPECT_EQ(finish(), 0);
  EXPECT_EQ(bridge->drain_stdout(kRead), "");
}

TEST_F(ProcessTest, ConfigurationFileSetsTheEngineAndItsOptions) {
  auto script = FakeEngineScript().handshake(
      {"setoption name Hash value 64", "setoption name NalimovCache value 8",
       "setoption name NalimovPath value /tb/a b", "setoption name Style value Risky",
       "setoption name Threads value 3"});
  start_with_rc(script, "Dir=" + dir.path() +
                            "\r\nHASH=64MB\r\nTbPath=/tb/a b\r\n"
                            " threads=9\r\ntbcache=8\r\nthreads=3\r\nstyle=Risky");
  expect_greeting();
  EXPECT_EQ(finish(), 0);
  std::string text = log();
  EXPECT_TRUE(appears_in_order(
      text, {"exe := ", "dir := " + dir.path() + "\n", "hash, hashMB := 64\n",
             "ntb_path := </tb/a b>\n", "ntbcacheMB := <8>\n", "threads := <3>\n",
             "style := <Risky>\n", "StartChildProcess (dir=\"" + dir.path() + "\") ",
             "output to UCI: uci\n", "input from UCI: <uciok\n>\n", "got uciok\n", "got readyok\n",
             "sending to stdout: Chess\n"}))
      << text;
  EXPECT_EQ(text.find("threads := <9>"), std::string::npos); // a blank before the key
}

TEST_F(ProcessTest, BaseNameOfTheProgramNamesItsFiles) {
  std::string link = dir.file("my.bridge.exe");
  ASSERT_EQ(::symlink(uxtest::uxbridge_binary().c_str(), link.c_str()), 0);
  FakeEngineScript().handshake().save(dir.file("script"));
  dir.write("my.rc", "exe=" + engine_command() + "\n");
  launch({link, "debug"});
  expect_greeting();
  EXPECT_EQ(finish(), 0);
  EXPECT_NE(dir.read("my.log").find("sending to stdout: Chess"), std::string::npos);
  EXPECT_FALSE(dir.exists("uxbridge.log"));
}

struct ArgumentCase {
  std::vector<std::string> args;
  bool rc_file;
  const char* gui;
};

class WrongArguments : public ProcessTest, public ::testing::WithParamInterface<ArgumentCase> {};

TEST_P(WrongArguments, AreAnsweredWithTheCountAndEndTheBridge) {
  if (GetParam().rc_file) dir.write("uxbridge.rc", "exe=/bin/false\n");
  std::vector<std::string> argv{uxtest::uxbridge_binary()};
  argv.insert(argv.end(), GetParam().args.begin(), GetParam().args.end());
  launch(argv);
  EXPECT_EQ(gui_line(), GetParam().gui);
  EXPECT_EQ(bridge->wait_exit(kRead), 1);
  EXPECT_EQ(bridge->drain_stdout(kRead), "");
}

INSTANTIATE_TEST_SUITE_P(Counts, WrongArguments,
                         ::testing::Values(ArgumentCase{{}, false, "argc 1 != 3"},
                                           ArgumentCase{{"debug"}, false, "argc 2 != 3"},
                                           ArgumentCase{{"other"}, false, "argc 2 != 3"},
                                           ArgumentCase{{"a", "b", "c"}, true, "argc 4 != 3"}));

TEST_F(ProcessTest, AnEngineThatCannotStartIsReportedInTheLogOnly) {
  for (const char* exe : {"/no/such/engine", "no-such-engine-on-path", "'unclosed"}) {
    dir.write("uxbridge.rc", std::string("exe=") + exe + "\ndir=" + dir.path() + "\n");
    launch({uxtest::uxbridge_binary(), "debug"});
    EXPECT_EQ(bridge->wait_exit(kRead), 1) << exe;
    EXPECT_EQ(bridge->drain_stdout(kRead), "") << exe;
    std::string expected = std::string(exe) == "'unclosed" ? "rc ist 22\n" : "rc ist 2\n";
    EXPECT_TRUE(appears_in_order(log(), {"StartChildProcess", expected})) << log();
  }
}

TEST_F(ProcessTest, AnEngineThatDiesDuringTheHandshakeEndsTheBridge) {
  start(FakeEngineScript().expect("uci").send("id name Doomed").exit_with(3));
  EXPECT_TRUE(std::regex_match(gui_line(), std::regex("Handle des Inp\\.Thread: 0x[0-9a-f]+")));
  EXPECT_EQ(bridge->wait_exit(kRead), 1);
  EXPECT_EQ(bridge->drain_stdout(kRead), "");
}

TEST_F(ProcessTest, EngineIsLookedUpAndStartedInItsDirectory) {
  // A directory path of more than 1024 characters, the engine named without a
  // slash, and its files named relative to its own directory.
  std::string engine_dir = dir.path();
  for (int i = 0; i < 12; ++i)
    engine_dir += "/" + std::string(100, 'd');
  std::filesystem::create_directories(engine_dir);
  std::filesystem::copy_file(uxtest::fake_engine_binary(), engine_dir + "/engine");
  std::filesystem::permissions(engine_dir + "/engine", std::filesystem::perms::owner_all);
  FakeEngineScript().handshake().save(engine_dir + "/script");
  launch({uxtest::uxbridge_binary(), "engine script record", engine_dir});
  expect_greeting();
  EXPECT_EQ(finish(), 0);
  EXPECT_EQ(uxtest::read_file(engine_dir + "/record"), handshake_bytes());
  EXPECT_EQ(uxtest::read_file(engine_dir + "/record.errors"), "");
}

TEST_F(ProcessTest, InterruptsReachNeitherTheBridgeNorTheEngine) {
  start(FakeEngineScript()
            .handshake()
            .expect("setoption name Clear Hash")
            .expect("isready")
            .send("readyok")
            .expect("position startpos"));
  expect_greeting();
  for (int i = 0; i < 60; ++i) {
    ASSERT_EQ(::kill(bridge->pid(), SIGINT), 0); // as XBoard does before every move
    ASSERT_TRUE(bridge->signal_group(SIGINT));   // as a terminal's Ctrl-C would
  }
  say("new");
  ASSERT_TRUE(engine_received("position startpos\n"));
  say("quit");
  EXPECT_EQ(bridge->wait_exit(kRead), 0);
  EXPECT_TRUE(appears_in_order(record(), {"position startpos\n", "quit\n"}));
}

TEST_F(ProcessTest, QuitIsForwardedAndEndsTheBridge) {
  start(FakeEngineScript().handshake().expect_prefix("quit").exit_with(0));
  expect_greeting();
  say("quit now");
  EXPECT_EQ(bridge->wait_exit(kRead), 0);
  EXPECT_EQ(record(), handshake_bytes() + "quit now\n");
  EXPECT_EQ(bridge->stderr_text(), ""); // the engine's end was expected: no error
}

// The engine has ended when the bridge has: the bridge reaps it before it
// exits, so that no test can see it still running after the bridge's exit.
TEST_F(ProcessTest, TerminationRequestEndsTheBridgeAndTheEngineInOrder) {
  for (int signal : {SIGTERM, SIGHUP}) {
    start_with_rc(FakeEngineScript().pid_file(dir.file("engine.pid")).handshake(), "");
    expect_greeting();
    uxtest::ProcessWatch engine(uxtest::read_pid_file(dir.file("engine.pid"), kRead));
    ASSERT_FALSE(engine.gone());
    ASSERT_EQ(::kill(bridge->pid(), signal), 0);
    EXPECT_EQ(bridge->wait_exit(kRead), 143) << signal;
    EXPECT_TRUE(engine.gone()) << signal;
    EXPECT_NE(log().find("end requested by a signal"), std::string::npos) << log();
    EXPECT_EQ(bridge->stderr_text(), "");
    std::filesystem::remove(dir.file("engine.pid"));
  }
}

} // namespace
} // namespace uxbridge::process_test
