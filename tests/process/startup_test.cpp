// Start-up, the handshake, the configuration file and the ways the bridge ends.
#include "process_fixture.h"

#include <csignal>
#include <filesystem>
#include <unistd.h>

namespace uxbridge::process_test {
namespace {

// The handshake of an engine that declares `options`, then gets `setoptions`.
FakeEngineScript declaring(const std::vector<std::string>& options,
                           const std::vector<std::string>& setoptions) {
  FakeEngineScript script;
  script.expect("uci").send("id name Fake");
  for (const std::string& option : options)
    script.send(option);
  script.send("uciok");
  for (const std::string& line : setoptions)
    script.expect(line);
  return script.expect("isready").send("readyok");
}

const std::vector<std::string> kStartupOptions{
    "option name Hash type spin default 16 min 1 max 1024",
    "option name NalimovPath type string default <empty>",
    "option name style type combo default Normal var Normal var Risky",
    "option name Threads type spin default 1 min 1 max 64"};

TEST_F(ProcessTest, HandshakeIsExactAndTheGreetingComesFirst) {
  dir.write("uxbridge.rc", "hash=64\n"); // two arguments: the file is not read
  start(declaring(kStartupOptions, {}));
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
  say("isready");                             // no command of the bridge: forwarded
  EXPECT_EQ(gui_line(), "engine says hello"); // once, without an empty line after it
  EXPECT_EQ(finish(), 0);
  EXPECT_EQ(bridge->drain_stdout(kRead), "");
}

TEST_F(ProcessTest, ConfigurationFileSetsTheEngineAndItsOptions) {
  // No NalimovCache among the engine's options: the file's tbcache= is not sent.
  auto script = declaring(
      kStartupOptions, {"setoption name Hash value 64", "setoption name NalimovPath value /tb/a b",
                        "setoption name style value Risky", "setoption name Threads value 3"});
  start_with_rc(script, "Dir=" + dir.path() +
                            "\r\nHASH=64MB\r\nTbPath=/tb/a b\r\n"
                            " threads=9\r\ntbcache=8\r\nthreads=3\r\nstyle=Risky");
  expect_greeting();
  EXPECT_EQ(finish(), 0);
  std::string text = log();
  EXPECT_TRUE(appears_in_order(
      text,
      {"exe := ", "dir := " + dir.path() + "\n", "hash, hashMB := 64\n", "ntb_path := </tb/a b>\n",
       "ntbcacheMB := <8>\n", "threads := <3>\n", "style := <Risky>\n",
       "StartChildProcess (dir=\"" + dir.path() + "\") ", "output to UCI: uci\n",
       "input from UCI: <uciok\n>\n", "the engine has no option NalimovCache: not set\n",
       "got uciok\n", "got readyok\n", "sending to stdout: Chess\n"}))
      << text;
  EXPECT_EQ(text.find("threads := <9>"), std::string::npos); // a blank before the key
}

// The engine keeps its own defaults: an option goes out only when the file
// asks for it and the engine has it.
struct DefaultsCase {
  const char* name;
  std::vector<std::string> declared;
  std::string rc;
  std::vector<std::string> setoptions;
};

class EngineDefaults : public ProcessTest, public ::testing::WithParamInterface<DefaultsCase> {};

TEST_P(EngineDefaults, OnlyOptionsTheFileAsksForAndTheEngineHasAreSet) {
  start_with_rc(declaring(GetParam().declared, GetParam().setoptions), GetParam().rc);
  expect_greeting();
  EXPECT_EQ(finish(), 0);
  std::string sent;
  for (const std::string& line : GetParam().setoptions)
    sent += line + "\n";
  EXPECT_EQ(record(), "uci\n" + sent + "isready\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EngineDefaults,
    ::testing::Values(DefaultsCase{"NoKeys", kStartupOptions, "", {}},
                      DefaultsCase{
                          "NoOptions", {}, "hash=64\ntbpath=/tb\ntbcache=8\nstyle=Risky\n", {}},
                      DefaultsCase{"ZeroThreadsAndEmptyStyle",
                                   kStartupOptions,
                                   "threads=0\nstyle=\ntbpath=\n",
                                   {"setoption name NalimovPath value "}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProcessTest, BaseNameOfTheProgramNamesItsFiles) {
  std::string copy = dir.file("my.bridge.exe");
  std::filesystem::copy_file(uxtest::uxbridge_binary(), copy);
  std::filesystem::permissions(copy, std::filesystem::perms::owner_all);
  FakeEngineScript().handshake().save(dir.file("script"));
  dir.write("my.rc", "exe=" + engine_command() + "\n");
  launch({copy, "debug"});
  expect_greeting();
  EXPECT_EQ(finish(), 0);
  EXPECT_NE(with_plain_line_ends(dir.read("my.log")).find("sending to stdout: Chess\n"),
            std::string::npos);
  EXPECT_FALSE(dir.exists("uxbridge.log"));
}

struct ArgumentCase {
  std::vector<std::string> args;
  bool rc_file;
  const char* gui;
  const char* explanation; // begins the line on stderr
};

void PrintTo(const ArgumentCase& c, std::ostream* os) {
  *os << c.args.size() << " arguments:";
  for (const std::string& arg : c.args)
    *os << " <" << arg << ">";
}

class WrongArguments : public ProcessTest, public ::testing::WithParamInterface<ArgumentCase> {};

TEST_P(WrongArguments, AreAnsweredWithTheCountAndExplainedOnStderr) {
  if (GetParam().rc_file) dir.write("uxbridge.rc", "exe=/bin/false\n");
  std::vector<std::string> argv{uxtest::uxbridge_binary()};
  argv.insert(argv.end(), GetParam().args.begin(), GetParam().args.end());
  launch(argv);
  EXPECT_EQ(gui_line(), GetParam().gui);
  EXPECT_EQ(bridge->wait_exit(kRead), 1);
  EXPECT_EQ(bridge->drain_stdout(kRead), "");
  std::string errors = bridge_stderr();
  EXPECT_TRUE(errors.starts_with(GetParam().explanation)) << errors;
  EXPECT_NE(errors.find("uxbridge --help"), std::string::npos) << errors;
}

INSTANTIATE_TEST_SUITE_P(
    Counts, WrongArguments,
    ::testing::Values(
        ArgumentCase{{}, false, "argc 1 != 3", "uxbridge: no engine: found no uxbridge.rc"},
        ArgumentCase{{"debug"}, false, "argc 2 != 3", "uxbridge: no engine: found no uxbridge.rc"},
        ArgumentCase{{"other"}, false, "argc 2 != 3", "uxbridge: no engine: found no uxbridge.rc"},
        ArgumentCase{{"a", "b", "c"}, true, "argc 4 != 3", "uxbridge: 3 arguments; expected two"},
        ArgumentCase{
            {"a", "", "c", ""}, true, "argc 4 != 3", "uxbridge: 3 arguments; expected two"}));

// The engine directory may be empty: the engine then runs in the bridge's
// own directory. Only empty arguments beyond the second are dropped (XBoard
// adds one when the engine command ends in a quote), and two arguments never
// fall back to the configuration file, which names another engine here.
class EmptyEngineDirectory : public ProcessTest,
                             public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(EmptyEngineDirectory, StartsTheEngineInTheBridgesDirectory) {
  FakeEngineScript().handshake().save(dir.file("script"));
  dir.write("uxbridge.rc", "exe=/bin/false\n");
  // The script and the record named relative to the engine's directory.
  std::vector<std::string> argv{uxtest::uxbridge_binary(),
                                uxtest::fake_engine_command("script", "record")};
  argv.insert(argv.end(), GetParam().begin(), GetParam().end());
  launch(argv);
  expect_greeting();
  EXPECT_EQ(finish(), 0);
  EXPECT_EQ(record(), handshake_bytes());
}

INSTANTIATE_TEST_SUITE_P(Forms, EmptyEngineDirectory,
                         ::testing::Values(std::vector<std::string>{""},
                                           std::vector<std::string>{"", ""},
                                           std::vector<std::string>{"", "", ""}));

// For a person at a terminal: the usage text and the version, on stdout.
class Information : public ProcessTest,
                    public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(Information, IsPrintedWithStatusZero) {
  launch({uxtest::uxbridge_binary(), GetParam().first});
  std::string text = with_plain_line_ends(bridge->drain_stdout(kRead));
  EXPECT_EQ(bridge->wait_exit(kRead), 0);
  EXPECT_TRUE(std::regex_match(text, std::regex(GetParam().second))) << text;
  EXPECT_EQ(bridge_stderr(), "");
  EXPECT_FALSE(dir.exists("uxbridge.log"));
}

INSTANTIATE_TEST_SUITE_P(
    Options, Information,
    ::testing::Values(std::pair{"--version", "uxbridge [0-9]+\\.[0-9]+\\.[0-9]+\n"},
                      // Both forms of start, the configuration file and where to read on.
                      std::pair{"--help",
                                "Usage: uxbridge ENGINE DIRECTORY\n       uxbridge \\[debug\\]\n"
                                "[^]*uxbridge\\.rc in the\n[^]*README[^]*"}),
    [](const auto& info) { return std::string(info.param.first + 2); });

TEST_F(ProcessTest, AnEngineThatCannotStartIsReportedInTheLogOnly) {
  const std::pair<const char*, int> cases[] = {
      {"/no/such/engine", platform().missing_path_error},
      {"no-such-engine-on-path", platform().missing_program_error},
      {"'unclosed", platform().open_quote_error}};
  for (auto [exe, error] : cases) {
    dir.write("uxbridge.rc", std::string("exe=") + exe + "\ndir=" + dir.path() + "\n");
    launch({uxtest::uxbridge_binary(), "debug"});
    EXPECT_EQ(bridge->wait_exit(kRead), 1) << exe;
    EXPECT_EQ(bridge->drain_stdout(kRead), "") << exe;
    std::string expected = "rc ist " + std::to_string(error) + "\n";
    EXPECT_TRUE(appears_in_order(log(), {"StartChildProcess", expected})) << log();
  }
}

TEST_F(ProcessTest, AnEngineThatDiesDuringTheHandshakeEndsTheBridge) {
  start(FakeEngineScript().expect("uci").send("id name Doomed").exit_with(3));
  EXPECT_TRUE(is_thread_line(gui_line()));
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
  std::string engine = engine_dir + "/" + uxtest::executable_name("engine");
  std::filesystem::copy_file(uxtest::fake_engine_binary(), engine);
  std::filesystem::permissions(engine, std::filesystem::perms::owner_all);
  FakeEngineScript().handshake().save(engine_dir + "/script");
  launch({uxtest::uxbridge_binary(), "engine script record", engine_dir});
  expect_greeting();
  EXPECT_EQ(finish(), 0);
  EXPECT_EQ(uxtest::read_file(engine_dir + "/record"), handshake_bytes());
  EXPECT_EQ(uxtest::read_file(engine_dir + "/record.errors"), "");
}

// The one command-line rule: a program path with blanks in quotes,
// backslashes as they are, each kind of quote inside the other. The engine
// gets exactly these words (on Windows as its C runtime splits the command
// line the bridge built), in a folder whose name has blanks and letters
// beyond ASCII, named on the command line or in the configuration file.
class EngineCommandLine : public ProcessTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EngineCommandLine, ReachesTheEngineWordForWordInAFolderOfAnyName) {
  const std::string engine_dir = dir.path() + "/My Engines J\u00fcrgen \u03a8 \u5f15\u64ce";
  std::filesystem::create_directories(engine_dir);
  const std::string engine = engine_dir + "/" + uxtest::executable_name("my engine");
  std::filesystem::copy_file(uxtest::fake_engine_binary(), engine);
  std::filesystem::permissions(engine, std::filesystem::perms::owner_all);
  const std::vector<std::string> words{"a b",
                                       R"(C:\dir\)",
                                       R"(say "hi")",
                                       "it's",
                                       "",
                                       "J\u00fcrgen \u5f15\u64ce",
                                       R"(\\srv\share\)"};
  FakeEngineScript().expect_arguments(words).handshake().save(engine_dir + "/script");
  const std::string command = "'" + engine +
                              R"(' script record 'a b' C:\dir\ 'say "hi"' "it's" '')" +
                              " 'J\u00fcrgen \u5f15\u64ce' " + R"(\\srv\share\)";
  if (GetParam()) {
    dir.write("uxbridge.rc", "exe=" + command + "\ndir=" + engine_dir + "\n");
    launch({uxtest::uxbridge_binary(), "debug"});
  } else {
    launch({uxtest::uxbridge_binary(), command, engine_dir});
  }
  expect_greeting();
  EXPECT_EQ(finish(), 0);
  EXPECT_EQ(uxtest::read_file(engine_dir + "/record"), handshake_bytes());
  EXPECT_EQ(uxtest::read_file(engine_dir + "/record.errors"), "");
}

INSTANTIATE_TEST_SUITE_P(Forms, EngineCommandLine, ::testing::Bool(), [](const auto& info) {
  return std::string(info.param ? "ConfigurationFile" : "Arguments");
});

// An engine that takes its time to start (a large network, an engine behind
// ssh): the GUI's "protover 2" is answered "feature done=0" at once, the
// whole feature list follows once the engine is ready, and the GUI's other
// commands, the edit lines among them, wait for the engine in their order.
TEST_F(ProcessTest, TheGuiIsAnsweredWhileTheEngineStarts) {
  if (uxtest::windows_target()) GTEST_SKIP() << "on Windows the GUI is read once the engine is ready";
  auto script = FakeEngineScript()
                    .expect("uci")
                    .wait_for_file("engine.go")
                    .send("id name Slow Engine")
                    .send("option name Foo type check default false")
                    .send("uciok");
  script.expect("isready")
      .send("readyok")
      .expect("setoption name Foo value true")
      .expect("position fen 4k3/8/8/8/8/8/8/4K3 w - - 0 1");
  start(script);
  EXPECT_TRUE(is_thread_line(gui_line()));
  // One write, which the bridge reads at once: the answer to "protover 2"
  // shows that it has read every line while the engine still starts.
  say("xboard\nprotover 2\nping 1\noption Foo=1\nedit\n#\nKe1\nc\nke8\n.\nping 2");
  EXPECT_EQ(gui_line(), "feature done=0");
  dir.write("engine.go", "");
  EXPECT_EQ(gui_line(), "Chess");
  std::string features = gui_line();
  EXPECT_TRUE(std::regex_match(features, std::regex("feature ping=1 .* myname=\"Slow Engine\"")))
      << features;
  converse({"=feature option=\"Foo -check 0\"", "=feature done=1", "=pong 1", "=pong 2"});
  ASSERT_TRUE(engine_received("position fen"));
  EXPECT_EQ(finish(), 0);
  EXPECT_EQ(bridge->drain_stdout(kRead), "");
}

TEST_F(ProcessTest, InterruptsReachNeitherTheBridgeNorTheEngine) {
  start(FakeEngineScript()
            .handshake()
            .expect("ucinewgame")
            .expect("isready")
            .send("readyok")
            .expect("position startpos"));
  expect_greeting();
  for (int i = 0; i < 60; ++i) {
    // As XBoard does before every move (WinBoard sends nothing of the kind).
    if (!uxtest::windows_target()) {
      ASSERT_EQ(::kill(bridge->pid(), SIGINT), 0);
    }
    // As a terminal's Ctrl-C would; Wine makes it a console Ctrl-C event in
    // each process of the group.
    ASSERT_TRUE(bridge->signal_group(SIGINT));
  }
  say("new");
  ASSERT_TRUE(engine_received("position startpos\n"));
  say("quit");
  EXPECT_EQ(bridge->wait_exit(kRead), 0);
  EXPECT_TRUE(appears_in_order(record(), {"position startpos\n", "quit\n"}));
}

// A Linux GUI running the Windows bridge under Wine hands it Unix pipes,
// whose end reads as an endless run of empty reads rather than an error:
// that too is the end of the GUI's input. (On Linux: any pipe's end.)
TEST_F(ProcessTest, TheEndOfAUnixPipeEndsTheBridge) {
  FakeEngineScript()
      .handshake()
      .expect("ucinewgame")
      .expect("isready")
      .send("readyok")
      .expect("position startpos")
      .save(dir.file("script"));
  bridge = std::make_unique<uxtest::ChildProcess>(
      uxtest::unix_pipe_command({uxtest::uxbridge_binary(), engine_command(), dir.path()}),
      dir.path());
  expect_greeting();
  say("new");
  ASSERT_TRUE(engine_received("position startpos\n"));
  EXPECT_EQ(finish(), 0);
  EXPECT_EQ(bridge->drain_stdout(kRead), "");
  EXPECT_EQ(record(), handshake_bytes() + "ucinewgame\nisready\nposition startpos\n");
}

TEST_F(ProcessTest, QuitIsForwardedAndEndsTheBridge) {
  start(FakeEngineScript().handshake().expect_prefix("quit").exit_with(0));
  expect_greeting();
  say("quit now");
  EXPECT_EQ(bridge->wait_exit(kRead), 0);
  EXPECT_EQ(record(), handshake_bytes() + "quit now\n");
  EXPECT_EQ(bridge_stderr(), ""); // the engine's end was expected: no error
}

// The engine has ended when the bridge has: the bridge reaps it before it
// exits, so that no test can see it still running after the bridge's exit.
TEST_F(ProcessTest, TerminationRequestEndsTheBridgeAndTheEngineInOrder) {
  for (EndRequest request : {EndRequest::terminate, EndRequest::hang_up}) {
    start_with_rc(FakeEngineScript().pid_file(dir.file("engine.pid")).handshake(), "");
    expect_greeting();
    EngineWatch engine(uxtest::read_pid_file(dir.file("engine.pid"), kRead));
    ASSERT_FALSE(engine.gone());
    ASSERT_TRUE(request_end(request));
    EXPECT_EQ(bridge->wait_exit(kRead), 143) << static_cast<int>(request);
    EXPECT_TRUE(engine.gone()) << static_cast<int>(request);
    EXPECT_NE(log().find("end requested by a signal"), std::string::npos) << log();
    EXPECT_EQ(bridge_stderr(), "");
    std::filesystem::remove(dir.file("engine.pid"));
  }
}

} // namespace
} // namespace uxbridge::process_test
