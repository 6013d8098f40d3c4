// fake_uci_engine SCRIPT_FILE RECORD_FILE [ARGUMENT...]
//
// Plays a UCI engine from a script (see script.hpp for the directives) and
// appends every byte received on stdin to RECORD_FILE. Mismatches between the
// script and the input go to RECORD_FILE.errors.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fd_io.hpp"
#include "recording_input.hpp"
#include "script.hpp"
#include "script_runner.hpp"

namespace {

constexpr unsigned kLifetimeSeconds = 120;

} // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args = fake_engine::utf8_arguments(argc, argv);
  if (args.size() < 3) {
    std::fprintf(stderr, "usage: fake_uci_engine SCRIPT_FILE RECORD_FILE [ARGUMENT...]\n");
    return 2;
  }
  fake_engine::prepare_standard_streams();
  fake_engine::limit_lifetime(kLifetimeSeconds);
  const std::string record_path = args[2];
  fake_engine::ErrorLog errors(record_path + ".errors");
  fake_engine::Script script = fake_engine::load_script(args[1]);
  if (!script.error.empty()) {
    errors.add("SCRIPT: " + script.error);
    std::fprintf(stderr, "fake_uci_engine: bad script: %s\n", script.error.c_str());
    return 2;
  }
  int record_fd = fake_engine::open_for_append(record_path);
  if (record_fd < 0) {
    std::perror(record_path.c_str());
    return 2;
  }
  fake_engine::RecordingInput input(fake_engine::kStdin, record_fd, errors);
  input.start();
  fake_engine::ScriptRunner runner(input, errors, {args.begin() + 3, args.end()});
  if (auto status = runner.run(script.directives)) {
    if (input.ended()) return *status;
    input.stop_recording();
    std::_Exit(*status); // the reader thread is still blocked in read()
  }
  input.wait_for_end();
  return 0;
}
