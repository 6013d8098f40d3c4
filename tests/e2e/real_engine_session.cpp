/*
 * Runs the bridge as a child process in a directory of its own for end-to-end tests with a real
 * engine, first writing an rc file when one is given. Tests talk to it through say, next_move and
 * next_line_matching and read the log the bridge writes there. The engine processes are found
 * before "quit" as the bridge's live children in /proc, and leftover_engines waits for them to
 * end, then kills any still running; the destructor does this also when a test never called quit.
 */
#include "real_engine_session.hpp"

#include <algorithm>
#include <csignal>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <regex>
#include <thread>

namespace uxbridge::e2e {

using namespace std::chrono_literals;

namespace {

// A move awaited longer than this is taken as missing.
constexpr auto kMoveDeadline = 20s; // generous: the engines think about a second

// The bridge names its files after its own executable, cut at the first '.'.
std::string bridge_base_name() {
  std::string name = uxtest::uxbridge_binary();
  // "/usr/bin/uxbridge.exe" becomes "uxbridge"; a name "a.b.c" becomes "a".
  if (auto slash = name.rfind('/'); slash != std::string::npos) name.erase(0, slash + 1);
  if (auto dot = name.find('.'); dot != std::string::npos) name.erase(dot);
  return name;
}

// State letter and parent of a process from /proc/PID/stat; '\0' when gone.
std::pair<char, pid_t> process_state(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  std::getline(stat, text);
  // The command name in parentheses can hold spaces or ')', so the last ')' is searched: in "123
  // (sh) S 1 ..." it is at 7, the state 'S' at 9 and the parent "1" at 11.
  auto name_end = text.rfind(')');
  // A vanished process leaves the text empty and gives '\0'.
  if (name_end == std::string::npos || name_end + 4 > text.size()) return {'\0', 0};
  char state = text[name_end + 2];
  pid_t parent = std::atoi(text.c_str() + name_end + 4);
  return {state, parent};
}

// Running processes whose parent is `parent` (zombies have ended).
std::vector<pid_t> live_children(pid_t parent) {
  std::vector<pid_t> children;
  DIR* proc = opendir("/proc");
  if (!proc) return children;
  while (dirent* entry = readdir(proc)) {
    // Entries that are not numbers give 0 and are skipped.
    pid_t pid = std::atoi(entry->d_name);
    if (pid <= 0) continue;
    auto [state, its_parent] = process_state(pid);
    if (its_parent == parent && state != '\0' && state != 'Z') children.push_back(pid);
  }
  closedir(proc);
  return children;
}

bool running(pid_t pid) {
  char state = process_state(pid).first;
  return state != '\0' && state != 'Z';
}

} // namespace

RealEngineSession::RealEngineSession(std::vector<std::string> extra_arguments,
                                     const std::string& rc) {
  // The rc file is written before the bridge starts, so it is there when the bridge looks for it.
  if (!rc.empty()) dir_.write(bridge_base_name() + ".rc", rc);
  std::vector<std::string> argv{uxtest::uxbridge_binary()};
  argv.insert(argv.end(), extra_arguments.begin(), extra_arguments.end());
  bridge_ = std::make_unique<uxtest::ChildProcess>(argv, dir_.path());
}

std::unique_ptr<RealEngineSession> RealEngineSession::with_rc_file(const RealEngine& engine) {
  // The rc file names the engine, its directory, a 16 MB hash and one thread.
  std::string rc = std::string("exe=") + engine.command + "\ndir=/usr/games\nhash=16\nthreads=1\n";
  return std::unique_ptr<RealEngineSession>(new RealEngineSession({"debug"}, rc));
}

std::unique_ptr<RealEngineSession> RealEngineSession::with_arguments(const RealEngine& engine) {
  return std::unique_ptr<RealEngineSession>(
      new RealEngineSession({engine.command, "/usr/games"}, ""));
}

// The engine runs outside the bridge's process group, and GNU Chess does not
// end at the end of its input: whatever way a test ends, its engine is ended.
RealEngineSession::~RealEngineSession() {
  // The engine processes are found while the bridge still runs; after it exits they are no longer
  // its children.
  if (!quit_sent_) {
    engines_ = live_children(bridge_->pid());
    // The exit is awaited only when "quit" could be sent.
    if (bridge_->send_line("quit", 1s)) bridge_->wait_exit(3s);
  }
  // Run in either case: after quit() the engines recorded there are checked.
  leftover_engines(1s);
}

bool RealEngineSession::greeted() {
  // The bridge counts as started once it prints the line "Chess", within 20 seconds.
  return bridge_->read_line_matching([](const std::string& line) { return line == "Chess"; }, 20s)
      .has_value();
}

bool RealEngineSession::say(const std::string& line) {
  return bridge_->send_line(line);
}

std::optional<std::string> RealEngineSession::next_move(std::vector<std::string>* passed) {
  auto line = bridge_->read_line_matching(
      [](const std::string& text) { return text.starts_with("move "); }, kMoveDeadline, passed);
  if (!line) return std::nullopt;
  // Drops the "move " prefix.
  return line->substr(5);
}

std::optional<std::string> RealEngineSession::next_line_matching(const std::string& pattern,
                                                                 std::chrono::milliseconds timeout,
                                                                 std::vector<std::string>* passed) {
  // regex_match needs the whole line to match the pattern.
  const std::regex expression(pattern);
  return bridge_->read_line_matching(
      [&](const std::string& text) { return std::regex_match(text, expression); }, timeout, passed);
}

std::vector<std::string> RealEngineSession::lines_within(std::chrono::milliseconds period) {
  std::vector<std::string> lines;
  // The predicate never matches, so every line within the period is collected.
  bridge_->read_line_matching([](const std::string&) { return false; }, period, &lines);
  return lines;
}

int RealEngineSession::quit() {
  quit_sent_ = true;
  // Recorded before "quit", while the engines are still the bridge's children.
  engines_ = live_children(bridge_->pid());
  if (!bridge_->send_line("quit")) return -1;
  // -1 when "quit" could not be sent or the bridge did not exit within 10 seconds.
  return bridge_->wait_exit(10s).value_or(-1);
}

std::string RealEngineSession::leftover_engines(std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  auto still_running = [&] { return std::any_of(engines_.begin(), engines_.end(), running); };
  // Polls every 20 ms until all recorded engines have ended or the timeout passes.
  while (still_running() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(20ms);
  std::string leftovers;
  for (pid_t pid : engines_) {
    if (!running(pid)) continue;
    std::ifstream cmdline("/proc/" + std::to_string(pid) + "/cmdline");
    // The command line's arguments are NUL-separated; they are joined with spaces for the report.
    std::string command((std::istreambuf_iterator<char>(cmdline)), {});
    std::replace(command.begin(), command.end(), '\0', ' ');
    leftovers += std::to_string(pid) + " " + command + "\n";
    // Each engine still running is listed with its pid and command line, then killed.
    kill(pid, SIGKILL);
  }
  return leftovers;
}

std::string RealEngineSession::log() const {
  return dir_.read(bridge_base_name() + ".log");
}

bool RealEngineSession::wait_for_log(const std::string& needle, int count,
                                     std::chrono::milliseconds timeout) const {
  return uxtest::wait_for_file_content(
      dir_.file(bridge_base_name() + ".log"),
      [&](const std::string& text) { return count_of(text, needle) >= count; }, timeout);
}

bool RealEngineSession::wait_for_ponder_search(std::chrono::milliseconds timeout) const {
  return uxtest::wait_for_file_content(
      dir_.file(bridge_base_name() + ".log"),
      [](const std::string& text) {
        // The last "go ponder" must be followed by an "info" line, which shows the engine has
        // begun that ponder search.
        auto go = text.rfind("output to UCI: go ponder");
        return go != std::string::npos &&
               text.find("input from UCI: <info", go) != std::string::npos;
      },
      timeout);
}

int count_of(const std::string& text, const std::string& needle) {
  int count = 0;
  for (auto at = text.find(needle); at != std::string::npos;
       at = text.find(needle, at + needle.size()))
    ++count;
  return count;
}

} // namespace uxbridge::e2e
