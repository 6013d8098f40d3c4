#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fd_io.hpp"
#include "recording_input.hpp"
#include "script.hpp"

namespace fake_engine {

// Carries out the directives in order against stdin (via RecordingInput),
// stdout and stderr.
class ScriptRunner {
public:
  ScriptRunner(RecordingInput& input, ErrorLog& errors, std::vector<std::string> arguments)
      : input_(input), errors_(errors), arguments_(std::move(arguments)) {}

  // Returns the status to exit with at once, or nullopt when every directive ran
  // and the caller should keep recording input until it ends.
  std::optional<int> run(const std::vector<Directive>& directives);

private:
  // Each returns an exit status when the program has to end now.
  std::optional<int> match_next(const Directive& d);
  std::optional<int> skip_until(const Directive& d);
  std::optional<int> perform(const Directive& d);
  void check_arguments(const Directive& d);

  RecordingInput& input_;
  ErrorLog& errors_;
  std::vector<std::string> arguments_; // those after the record file
};

} // namespace fake_engine
