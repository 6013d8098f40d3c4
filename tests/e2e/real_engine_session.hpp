// One run of the real bridge binary on a real engine, driven with the lines
// XBoard would send. Every read has a deadline.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "support/harness.hpp"

namespace uxbridge::e2e {

// An engine as the bridge is told to start it.
struct RealEngine {
  const char* name;    // test name suffix
  const char* command; // engine command line, split by the bridge
  const char* program; // the file that must exist for the test to run
};

class RealEngineSession {
public:
  // Starts "uxbridge debug" in a fresh directory holding uxbridge.rc for `engine`.
  static std::unique_ptr<RealEngineSession> with_rc_file(const RealEngine& engine);
  // Starts "uxbridge COMMAND /usr/games" (the two-argument form, no log).
  static std::unique_ptr<RealEngineSession> with_arguments(const RealEngine& engine);
  ~RealEngineSession();

  // Reads GUI lines until "Chess"; false when it does not come in time.
  bool greeted();
  bool say(const std::string& line);
  // The move text of the next "move ..." line; GUI lines passed over are
  // appended to `passed` when given. nullopt when no move came in time.
  std::optional<std::string> next_move(std::vector<std::string>* passed = nullptr);
  // The next line matching `pattern` (ECMAScript, whole line).
  std::optional<std::string> next_line_matching(const std::string& pattern,
                                                std::chrono::milliseconds timeout,
                                                std::vector<std::string>* passed = nullptr);
  // Every GUI line that arrives within `period`.
  std::vector<std::string> lines_within(std::chrono::milliseconds period);
  // Sends "quit" and returns the exit status (-1 when the bridge did not end).
  int quit();
  // After quit(): the engine processes the bridge had started that still run
  // after `timeout`, as "pid command line" lines ("" when all have ended).
  // They are killed.
  std::string leftover_engines(std::chrono::milliseconds timeout);

  // The bridge's debug log so far ("" in the two-argument form).
  std::string log() const;
  // Waits until the log holds `needle` at least `count` times.
  bool wait_for_log(const std::string& needle, int count, std::chrono::milliseconds timeout) const;
  // Waits until the engine has written an "info" line after the last
  // "go ponder" the bridge sent it, that is until the ponder search runs.
  bool wait_for_ponder_search(std::chrono::milliseconds timeout) const;

private:
  explicit RealEngineSession(std::vector<std::string> extra_arguments, const std::string& rc);

  uxtest::TempDir dir_;
  std::unique_ptr<uxtest::ChildProcess> bridge_;
  bool quit_sent_ = false;
  std::vector<pid_t> engines_; // the bridge's children when quit was sent
};

// Non-overlapping occurrences of needle in text.
int count_of(const std::string& text, const std::string& needle);

} // namespace uxbridge::e2e
