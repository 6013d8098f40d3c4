// Runs the real bridge binary on the project's fake engine. Every read has a
// deadline; the fake engine records every byte it receives.
#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "support/harness.hpp"

namespace uxbridge::process_test {

using namespace std::chrono_literals;
using uxtest::FakeEngineScript;

constexpr auto kRead = 10s; // deadline for one line that is due

// What legitimately differs between the platforms, stated once. On Windows
// the GUI's pipe and the log are written in text mode, and the system's own
// error numbers and pointer format show through.
struct Platform {
  std::string line_end;      // of every line the bridge writes to the GUI and the log
  std::regex thread_handle;  // the greeting's thread handle, as "%p" shows it
  int output_end_error;      // the engine's output ended: EPIPE / ERROR_BROKEN_PIPE
  int write_to_gone_engine;  // a write nobody reads: EPIPE / ERROR_NO_DATA
  int open_quote_error;      // a command line with an open quote: EINVAL / ERROR_INVALID_PARAMETER
  int missing_program_error; // ENOENT / ERROR_FILE_NOT_FOUND
  int missing_path_error; // a program path through a missing folder: ENOENT / ERROR_PATH_NOT_FOUND
};

inline const Platform& platform() {
  static const Platform linux_platform{"\n", std::regex("0x[0-9a-f]+"), 32, 32, 22, 2, 2};
  static const Platform windows{"\r\n", std::regex("[0-9A-F]{8}|[0-9A-F]{16}"), 109, 232, 87, 2, 3};
  return uxtest::windows_target() ? windows : linux_platform;
}

// Text the bridge wrote, with the platform's line ends turned into "\n"; a
// line feed without the platform's line end shows as "<LF>".
inline std::string with_plain_line_ends(const std::string& text) {
  const std::string& end = platform().line_end;
  std::string plain;
  size_t at = 0;
  for (size_t lf = text.find('\n'); lf != std::string::npos; lf = text.find('\n', at)) {
    size_t line_end = lf + 1 - end.size();
    bool proper = lf + 1 >= end.size() && text.compare(line_end, end.size(), end) == 0;
    plain.append(text, at, (proper ? line_end : lf) - at).append(proper ? "\n" : "<LF>\n");
    at = lf + 1;
  }
  return plain.append(text, at);
}

// A process the test did not start (the engine), by the id it wrote into a
// file: on Linux watched through /proc, so that a reused id is not taken for
// it; on Windows asked of the system through the relay.
class EngineWatch {
public:
  explicit EngineWatch(long pid) : pid_(pid) {
    if (!uxtest::windows_target()) linux_ = std::make_unique<uxtest::ProcessWatch>(pid);
  }
  long pid() const { return pid_; }
  bool gone() const { return linux_ ? linux_->gone() : !uxtest::process_running(pid_); }
  bool wait_until_gone(std::chrono::milliseconds timeout) const {
    return uxtest::wait_until([this] { return gone(); }, timeout);
  }

private:
  long pid_;
  std::unique_ptr<uxtest::ProcessWatch> linux_;
};

class ProcessTest : public ::testing::Test {
protected:
  // Two-argument start: the engine command line and its directory.
  void start(const FakeEngineScript& script, std::string engine_dir = {}) {
    script.save(dir.file("script"));
    if (engine_dir.empty()) engine_dir = dir.path();
    launch({uxtest::uxbridge_binary(), engine_command(), engine_dir});
  }

  // Start from "uxbridge.rc" in the test directory; `rc` follows the exe= line.
  void start_with_rc(const FakeEngineScript& script, const std::string& rc,
                     std::vector<std::string> args = {"debug"}) {
    script.save(dir.file("script"));
    dir.write("uxbridge.rc", "exe=" + engine_command() + "\n" + rc);
    args.insert(args.begin(), uxtest::uxbridge_binary());
    launch(args);
  }

  void launch(const std::vector<std::string>& argv) {
    bridge = std::make_unique<uxtest::ChildProcess>(
        uxtest::gui_command(argv, dir.file("bridge.pid")), dir.path(),
        std::vector{"UXBRIDGE_TEST_BOUNDS=" + bounds});
  }

  // The bridge's own process id (on Windows the relay's child).
  long bridge_pid() const {
    if (!uxtest::windows_target()) return bridge->pid();
    std::string id;
    uxtest::wait_for_file_content(
        dir.file("bridge.pid"), [&](const std::string& text) { return !(id = text).empty(); },
        kRead);
    return std::stol("0" + id);
  }

  std::string engine_command() const {
    return uxtest::fake_engine_command(dir.file("script"), dir.file("record"));
  }

  // A shell script that runs the engine as its child and waits for it, the
  // way a wrapper that does not "exec" does; its path.
  std::string wrapper_script() const {
    std::string path = dir.write("wrapper.sh", "#!/bin/sh\n" + engine_command() + "\nexit $?\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
  }

  // Asks the bridge to end as the system does: SIGTERM or SIGHUP; on Windows
  // the console's Ctrl-Break or close event, raised as the console does.
  enum class EndRequest { terminate, hang_up };
  bool request_end(EndRequest request) {
    if (uxtest::windows_target())
      return uxtest::raise_console_event(bridge_pid(), request == EndRequest::terminate ? 1 : 2);
    return ::kill(bridge->pid(), request == EndRequest::terminate ? SIGTERM : SIGHUP) == 0;
  }

  // What the bridge wrote to stderr, with plain line ends; under Wine without
  // the lines Wine itself may write there ("wine client error:...", seen once
  // in a few hundred starts of a process that ends at once).
  std::string bridge_stderr() const {
    std::string text = with_plain_line_ends(bridge->stderr_text());
    if (!uxtest::windows_target()) return text;
    std::string kept;
    for (size_t at = 0; at < text.size();) {
      size_t end = text.find('\n', at);
      end = end == std::string::npos ? text.size() : end + 1;
      std::string_view line(text.data() + at, end - at);
      if (!line.starts_with("wine client error:") && !line.starts_with("wine: ")) kept += line;
      at = end;
    }
    return kept;
  }

  // Ends the bridge at once, as SIGKILL does; on Windows TerminateProcess
  // with the same exit status, 128 + SIGKILL.
  bool kill_bridge() {
    if (uxtest::windows_target()) return uxtest::kill_windows_process(bridge_pid(), 128 + SIGKILL);
    return ::kill(bridge->pid(), SIGKILL) == 0;
  }

  // The next GUI line without its line end; "<nothing>" when none came in
  // time. A line end that is not the platform's shows as "<LF>".
  std::string gui_line(std::chrono::milliseconds timeout = kRead) {
    std::optional<std::string> line = bridge->read_line(timeout);
    if (!line) return "<nothing>";
    std::string plain = with_plain_line_ends(*line + "\n");
    plain.pop_back();
    return plain;
  }

  // The first GUI line, without its line end, that `wanted` accepts; the
  // lines before it are passed over.
  template <typename Predicate>
  std::optional<std::string> gui_line_where(Predicate wanted,
                                            std::chrono::milliseconds timeout = kRead) {
    std::optional<std::string> found;
    bridge->read_line_matching(
        [&](const std::string& line) {
          std::string plain = with_plain_line_ends(line + "\n");
          plain.pop_back();
          if (!wanted(plain)) return false;
          found = plain;
          return true;
        },
        timeout);
    return found;
  }

  // The first line names the engine reader's thread handle.
  bool is_thread_line(const std::string& line) const {
    const std::string prefix = "Handle des Inp.Thread: ";
    return line.starts_with(prefix) &&
           std::regex_match(line.substr(prefix.size()), platform().thread_handle);
  }

  void expect_greeting() {
    std::string first = gui_line();
    EXPECT_TRUE(is_thread_line(first)) << first;
    EXPECT_EQ(gui_line(), "Chess");
  }

  void say(const std::string& line) { ASSERT_TRUE(bridge->send_line(line)) << line; }

  // "xboard", "protover 2", then the feature lines up to "feature done=1", returned.
  std::vector<std::string> protover() {
    say("xboard");
    say("protover 2");
    std::vector<std::string> features;
    do
      features.push_back(gui_line());
    while (features.back() != "feature done=1" && features.back() != "<nothing>");
    return features;
  }

  // The next GUI line that is not empty; "<nothing>" when none came in time.
  std::string next_line() {
    return gui_line_where([](const std::string& text) { return !text.empty(); })
        .value_or("<nothing>");
  }

  // Plays a conversation: each entry is a line the GUI says, or, after a
  // '=', the line the GUI must read next.
  void converse(const std::vector<std::string>& entries) {
    for (const std::string& entry : entries) {
      if (entry.front() == '=')
        ASSERT_EQ(gui_line(), entry.substr(1));
      else
        say(entry);
    }
  }

  // Waits until the engine has received `text`.
  bool engine_received(const std::string& text, std::chrono::milliseconds timeout = kRead) {
    return uxtest::wait_for_file_content(dir.file("record"), text, timeout);
  }
  std::string record() const { return dir.read("record"); }
  std::string script_errors() const { return dir.read("record.errors"); }
  std::string log() const { return with_plain_line_ends(dir.read("uxbridge.log")); }
  // Waits until the debug log holds `text`.
  bool log_has(const std::string& text, std::chrono::milliseconds timeout = kRead) {
    return uxtest::wait_for_file_content(
        dir.file("uxbridge.log"),
        [&](const std::string& log) { return with_plain_line_ends(log).find(text) != std::string::npos; },
        timeout);
  }

  // Ends the GUI's input and waits for the bridge to end.
  int finish() {
    bridge->close_stdin();
    return bridge->wait_exit(kRead).value_or(-1000);
  }

  void TearDown() override { EXPECT_EQ(script_errors(), ""); }

  // What an engine that declares no option receives at start-up.
  static std::string handshake_bytes() { return "uci\nisready\n"; }

  uxtest::TempDir dir;
  std::unique_ptr<uxtest::ChildProcess> bridge;
  // The bridge's waits (see the README). An engine that ends by itself is
  // given all the time it needs to take its last commands.
  std::string bounds = "grace=10000,kill=10000,drain=10000";
};

// The handshake of an engine that declares `options` (its "option" lines),
// then the bridge's "new".
inline FakeEngineScript engine_with(const std::vector<std::string>& options) {
  FakeEngineScript script;
  script.expect("uci").send("id name Fake Engine");
  for (const std::string& option : options)
    script.send(option);
  script.send("uciok");
  return script.expect("isready")
      .send("readyok")
      .expect("ucinewgame")
      .expect("isready")
      .send("readyok")
      .expect("position startpos");
}

// The text between two markers of the log, in order; npos-safe.
inline bool appears_in_order(const std::string& text, const std::vector<std::string>& parts) {
  size_t at = 0;
  for (const std::string& part : parts) {
    at = text.find(part, at);
    if (at == std::string::npos) return false;
    at += part.size();
  }
  return true;
}

} // namespace uxbridge::process_test
