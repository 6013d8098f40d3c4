/*
 * Picks the programs the tests run and the command lines that start them. With
 * UXTEST_WINDOWS_BUILD unset or empty, each function hands back the build's own binaries and argv
 * unchanged; otherwise it names .exe files in that folder and prefixes "wine", and process queries
 * go to the relay program there. windows_target caches that choice on its first call and sets
 * Wine's environment at the same moment. Every function that builds a wine command or runs a relay
 * query checks windows_target first, so those variables are set before any wine child starts.
 */
#include "binaries.hpp"

#include <chrono>
#include <cstdlib>

#include "child_process.hpp"
#include "file_wait.hpp"

namespace uxtest {
namespace {

// The Windows build's folder, or "" when the programs are this build's own.
const std::string& windows_build() {
  // A function-local static is initialised once, on first use, so the variable is read only once
  // per test process; unset and empty both give "", which means the native build.
  static const std::string folder = [] {
    const char* value = std::getenv("UXTEST_WINDOWS_BUILD");
    return std::string(value != nullptr ? value : "");
  }();
  return folder;
}

std::string relay_binary() {
  return windows_build() + "/tests/windows/relay.exe";
}

// Runs the relay in one of its query modes and returns its exit status.
std::optional<int> relay_query(const std::vector<std::string>& arguments) {
  // The relay is a Windows program, so even a query runs under wine, with the relay's own mode
  // arguments after its path.
  std::vector<std::string> argv{"wine", relay_binary()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  ChildProcess relay(argv);
  // Closing stdin leaves the relay nothing to wait for on input. After 60 s wait_exit gives
  // nullopt, so a query that hangs compares unequal to 0 and counts as a failure.
  relay.close_stdin();
  return relay.wait_exit(std::chrono::seconds(60));
}

} // namespace

bool windows_target() {
  static const bool windows = [] {
    // The empty test covers both the unset variable and an empty one, since windows_build maps
    // both to "".
    if (windows_build().empty()) return false;
    // Wine's own diagnostics would land in the programs' standard error.
    ::setenv("WINEDEBUG", "-all", 0);
    // Wine reads Linux file names in the locale's character set; the tests
    // name files in UTF-8.
    ::setenv("LC_ALL", "C.UTF-8", 1);
    // The overwrite flag 0 keeps a WINEDEBUG the user already set, while LC_ALL is always
    // replaced.
    return true;
  }();
  return windows;
}

std::string fake_engine_binary() {
  return windows_target() ? windows_build() + "/tests/fake_engine/fake_uci_engine.exe"
                          : FAKE_ENGINE_BINARY;
}

#ifdef UXBRIDGE_BINARY
std::string uxbridge_binary() {
  return windows_target() ? windows_build() + "/uxbridge.exe" : UXBRIDGE_BINARY;
}
#endif

std::string executable_name(std::string_view name) {
  return std::string(name) + (windows_target() ? ".exe" : "");
}

std::vector<std::string> gui_command(const std::vector<std::string>& argv,
                                     const std::string& pid_file) {
  if (!windows_target()) return argv;
  std::vector<std::string> command{"wine", relay_binary(), "--pid-file", pid_file};
  command.insert(command.end(), argv.begin(), argv.end());
  return command;
}

std::vector<std::string> unix_pipe_command(const std::vector<std::string>& argv) {
  if (!windows_target()) return argv;
  std::vector<std::string> command{"wine"};
  command.insert(command.end(), argv.begin(), argv.end());
  return command;
}

bool process_running(long pid) {
  if (windows_target()) return relay_query({"--running", std::to_string(pid)}) == 0;
  // A missing or unreadable file gives an empty string: rfind finds no ')' and the process counts
  // as not running.
  std::string stat = read_file("/proc/" + std::to_string(pid) + "/stat");
  // The command name inside the parentheses may itself hold ')', so the last one is searched for;
  // the state letter follows it after one blank, as in "123 (a)b) Z ...".
  size_t paren = stat.rfind(')');
  return paren != std::string::npos && stat.compare(paren, 3, ") Z") != 0;
}

bool raise_console_event(long pid, int event) {
  return windows_target() &&
         relay_query({"--event", std::to_string(pid), std::to_string(event)}) == 0;
}

bool kill_windows_process(long pid, int status) {
  return windows_target() &&
         relay_query({"--kill", std::to_string(pid), std::to_string(status)}) == 0;
}

// Only a space triggers the quotes: "/tmp/my dir/s" becomes "\"/tmp/my dir/s\"", while "/tmp/s"
// stays as it is.
std::string quote_if_blank(const std::string& path) {
  return path.find(' ') == std::string::npos ? path : "\"" + path + "\"";
}

std::string fake_engine_command(const std::string& script_path, const std::string& record_path) {
  return quote_if_blank(fake_engine_binary()) + " " + quote_if_blank(script_path) + " " +
         quote_if_blank(record_path);
}

} // namespace uxtest
