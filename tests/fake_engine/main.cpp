// fake_uci_engine SCRIPT_FILE RECORD_FILE
//
// Plays a UCI engine from a script (see script.hpp for the directives) and
// appends every byte received on stdin to RECORD_FILE. Mismatches between the
// script and the input go to RECORD_FILE.errors.

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "fd_io.hpp"
#include "recording_input.hpp"
#include "script.hpp"
#include "script_runner.hpp"

namespace {

// However a test goes wrong, no fake engine outlives it by much.
constexpr unsigned kLifetimeSeconds = 120;

extern "C" void end_of_lifetime(int) {
  _exit(0);
}

void install_signal_handlers() {
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGALRM, end_of_lifetime);
  alarm(kLifetimeSeconds);
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fake_uci_engine SCRIPT_FILE RECORD_FILE\n");
    return 2;
  }
  install_signal_handlers();
  const std::string record_path = argv[2];
  fake_engine::ErrorLog errors(record_path + ".errors");
  fake_engine::Script script = fake_engine::load_script(argv[1]);
  if (!script.error.empty()) {
    errors.add("SCRIPT: " + script.error);
    std::fprintf(stderr, "fake_uci_engine: bad script: %s\n", script.error.c_str());
    return 2;
  }
  int record_fd = ::open(record_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (record_fd < 0) {
    std::perror(record_path.c_str());
    return 2;
  }
  fake_engine::RecordingInput input(STDIN_FILENO, record_fd, errors);
  input.start();
  fake_engine::ScriptRunner runner(input, errors);
  if (auto status = runner.run(script.directives)) {
    if (input.ended()) return *status;
    input.stop_recording();
    _exit(*status); // the reader thread is still blocked in read()
  }
  input.wait_for_end();
  return 0;
}
