// Runs the real bridge binary on the project's fake engine. Every read has a
// deadline; the fake engine records every byte it receives.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "support/harness.hpp"

namespace uxbridge::process_test {

using namespace std::chrono_literals;
using uxtest::FakeEngineScript;

constexpr auto kRead = 10s; // deadline for one line that is due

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
    bridge = std::make_unique<uxtest::ChildProcess>(argv, dir.path(),
                                                    std::vector{"UXBRIDGE_TEST_BOUNDS=" + bounds});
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

  // The next GUI line; "<nothing>" when none came in time.
  std::string gui_line(std::chrono::milliseconds timeout = kRead) {
    return bridge->read_line(timeout).value_or("<nothing>");
  }

  void expect_greeting() {
    EXPECT_TRUE(std::regex_match(gui_line(), std::regex("Handle des Inp\\.Thread: 0x[0-9a-f]+")));
    EXPECT_EQ(gui_line(), "Chess");
  }

  void say(const std::string& line) { ASSERT_TRUE(bridge->send_line(line)) << line; }

  // Waits until the engine has received `text`.
  bool engine_received(const std::string& text, std::chrono::milliseconds timeout = kRead) {
    return uxtest::wait_for_file_content(dir.file("record"), text, timeout);
  }
  std::string record() const { return dir.read("record"); }
  std::string script_errors() const { return dir.read("record.errors"); }
  std::string log() const { return dir.read("uxbridge.log"); }
  // Waits until the debug log holds `text`.
  bool log_has(const std::string& text, std::chrono::milliseconds timeout = kRead) {
    return uxtest::wait_for_file_content(dir.file("uxbridge.log"), text, timeout);
  }

  // Ends the GUI's input and waits for the bridge to end.
  int finish() {
    bridge->close_stdin();
    return bridge->wait_exit(kRead).value_or(-1000);
  }

  void TearDown() override { EXPECT_EQ(script_errors(), ""); }

  static std::string handshake_bytes() {
    return "uci\nsetoption name Hash value 1\nsetoption name NalimovCache value 1\n"
           "setoption name NalimovPath value \nisready\n";
  }

  uxtest::TempDir dir;
  std::unique_ptr<uxtest::ChildProcess> bridge;
  // The bridge's waits (see the README). An engine that ends by itself is
  // given all the time it needs to take its last commands.
  std::string bounds = "grace=10000,kill=10000,drain=10000";
};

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
