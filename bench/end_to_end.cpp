// uxbridge_e2e_bench BRIDGE ENGINE [--runs N] [--series quiet|busy|both] [--no-waits]
//
// The whole path of a move, measured from outside. A driver speaks XBoard to
// the bridge, which runs ENGINE (bench/instant_engine.cpp, an engine that
// answers at once), and plays the other side of the game in game.h; per move
// it measures the time from writing the GUI's move to reading the bridge's
// "move". The same driver speaks UCI straight to the engine over the same
// game: the floor, what a GUI speaking UCI itself would see. Floor and bridge
// sessions alternate, and every figure is shown beside the floor of the same
// runs, since absolute times on a shared machine vary from run to run.
//
// Modes: no pondering; pondering with every reply a hit; an info flood (the
// engine prints 100 info lines before each move). Series: a quiet machine,
// and two processes that keep both cores busy. Last, three waits in which the
// bridge should use no CPU at all: idle, a slow "readyok", and a slow
// "bestmove" after "stop".
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/utsname.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "child.h"
#include "game.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

double us_since(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

struct Mode {
  const char* name;
  bool ponder;
  int info_lines;
};
constexpr Mode kModes[] = {
    {"no pondering", false, 0},
    {"pondering, all hits", true, 0},
    {"info flood (K=100)", false, 100},
};
constexpr int kModeCount = 3;

struct Setup {
  std::string bridge;
  std::string engine;
  std::vector<std::string_view> game = game_moves();
};

// One session of either kind, start to end.
struct Session {
  std::vector<double> latency_us; // one per move of the engine's
  double startup_ms = 0;          // spawn to "readyok" (floor) or "Chess" (bridge)
  double quit_ms = 0;             // "quit" written to the process reaped
  // CPU time of the process's own threads from the end of its start-up to
  // "quit". The rusage of the reaped process would not do: it includes the
  // engine, which the bridge reaps.
  double cpu_ms = 0;
  long rss_kib = 0;
};

std::vector<std::string> engine_argv(const Setup& setup, int info_lines,
                                     const std::vector<std::string>& extra = {}) {
  std::vector<std::string> argv{setup.engine, "--info", std::to_string(info_lines)};
  argv.insert(argv.end(), extra.begin(), extra.end());
  return argv;
}

void expect_move(std::string_view line, std::string_view prefix, std::string_view move) {
  std::string_view rest = line.substr(prefix.size());
  if (!rest.starts_with(move) || (rest.size() > move.size() && rest[move.size()] != ' '))
    throw std::runtime_error("expected " + std::string(prefix) + std::string(move) + ", got " +
                             std::string(line));
}

double cpu_ms(const Child& child) {
  return static_cast<double>(thread_use(child.pid()).cpu_ns) / 1e6;
}

void finish(Child& child, Session& session, double cpu_at_start_ms) {
  session.rss_kib = child.peak_rss_kib();
  session.cpu_ms = cpu_ms(child) - cpu_at_start_ms;
  auto start = Clock::now();
  child.write("quit\n");
  child.wait();
  session.quit_ms = us_since(start) / 1000;
}

// The GUI speaks UCI to the engine itself: "position" and "go" for every
// move, or "ponderhit" for a ponder search on the reply it then plays.
Session run_floor(const Setup& setup, const Mode& mode) {
  Session session;
  auto start = Clock::now();
  Child engine(engine_argv(setup, mode.info_lines));
  engine.write("uci\n");
  engine.read_until("uciok");
  engine.write("isready\n");
  engine.read_until("readyok");
  session.startup_ms = us_since(start) / 1000;
  double cpu_at_start = cpu_ms(engine);
  const std::string go = " wtime 300000 btime 300000 movestogo 40\n";
  std::string position = "position startpos moves";
  const auto& game = setup.game;
  for (size_t ply = 1; ply < game.size(); ply += 2) {
    position += ' ';
    position += game[ply - 1];
    bool hit = mode.ponder && ply > 1;
    auto sent = Clock::now();
    if (hit) {
      engine.write("ponderhit\n");
    } else {
      engine.write(position + '\n');
      engine.write("go" + go);
    }
    std::string_view line = engine.read_until("bestmove ");
    double latency = us_since(sent);
    expect_move(line, "bestmove ", game[ply]);
    if (hit || !mode.ponder) session.latency_us.push_back(latency);
    position += ' ';
    position += game[ply];
    if (mode.ponder && ply + 1 < game.size()) {
      engine.write(position + ' ' + std::string(game[ply + 1]) + '\n');
      engine.write("go ponder" + go);
    }
  }
  finish(engine, session, cpu_at_start);
  return session;
}

// The GUI speaks XBoard to the bridge: "time", "otim" and its move.
Session run_bridge(const Setup& setup, const Mode& mode) {
  Session session;
  std::string engine_command;
  for (const std::string& word : engine_argv(setup, mode.info_lines))
    engine_command += (engine_command.empty() ? "" : " ") + word;
  auto start = Clock::now();
  Child bridge({setup.bridge, engine_command, "."});
  bridge.read_until("Chess");
  session.startup_ms = us_since(start) / 1000;
  double cpu_at_start = cpu_ms(bridge);
  bridge.write(mode.ponder ? "new\nhard\nlevel 40 5 0\n" : "new\neasy\nlevel 40 5 0\n");
  const auto& game = setup.game;
  for (size_t ply = 1; ply < game.size(); ply += 2) {
    std::string lines = "time 30000\notim 30000\n" + std::string(game[ply - 1]) + "\n";
    auto sent = Clock::now();
    bridge.write(lines);
    std::string_view line = bridge.read_until("move ");
    double latency = us_since(sent);
    expect_move(line, "move ", game[ply]);
    if (!mode.ponder || ply > 1) session.latency_us.push_back(latency);
  }
  finish(bridge, session, cpu_at_start);
  return session;
}

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  size_t rank = static_cast<size_t>(p / 100 * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(rank, values.size() - 1)];
}

template <class Field> std::vector<double> field(const std::vector<Session>& sessions, Field f) {
  std::vector<double> values;
  for (const Session& s : sessions)
    values.push_back(static_cast<double>(s.*f));
  return values;
}

std::vector<double> latencies(const std::vector<Session>& sessions) {
  std::vector<double> all;
  for (const Session& s : sessions)
    all.insert(all.end(), s.latency_us.begin(), s.latency_us.end());
  return all;
}

const char* verdict(bool met) {
  return met ? "met" : "MISSED";
}

// The system's one-minute load average: whatever else runs on the machine.
std::string load_average() {
  std::ifstream file("/proc/loadavg");
  std::string value = "?";
  file >> value;
  return value;
}

struct Series {
  std::string load_before;
  std::vector<Session> floor[kModeCount];
  std::vector<Session> bridge[kModeCount];
};

Series run_series(const Setup& setup, int runs) {
  Series series;
  series.load_before = load_average();
  for (int run = 0; run < runs; ++run) {
    for (int m = 0; m < kModeCount; ++m) {
      // Alternate which goes first, so that neither always follows the other.
      if (run % 2 == 0) series.floor[m].push_back(run_floor(setup, kModes[m]));
      series.bridge[m].push_back(run_bridge(setup, kModes[m]));
      if (run % 2 == 1) series.floor[m].push_back(run_floor(setup, kModes[m]));
    }
  }
  return series;
}

void report_series(const Series& s, bool busy, const Setup& setup) {
  std::printf("\n%s (load average before: %s)\n",
              busy ? "TWO BUSY LOOPS KEEP BOTH CORES BUSY" : "NO LOAD OF OUR OWN",
              s.load_before.c_str());
  std::printf("%-22s %27s   %27s   %21s  %s\n", "move latency in us", "direct UCI (floor)",
              "through the bridge", "ratio to the floor", "median target");
  std::printf("%-22s %9s %8s %8s   %9s %8s %8s   %7s %6s %6s\n", "", "median", "p90", "p99",
              "median", "p90", "p99", "median", "p90", "p99");
  for (int m = 0; m < kModeCount; ++m) {
    auto floor = latencies(s.floor[m]), bridge = latencies(s.bridge[m]);
    double f[3] = {percentile(floor, 50), percentile(floor, 90), percentile(floor, 99)};
    double b[3] = {percentile(bridge, 50), percentile(bridge, 90), percentile(bridge, 99)};
    double target = busy ? 2.5 : (kModes[m].info_lines > 0 ? 1.2 : 2.2);
    std::printf("%-22s %9.1f %8.1f %8.1f   %9.1f %8.1f %8.1f   %6.2fx %5.2fx %5.2fx  <= %.1fx %s\n",
                kModes[m].name, f[0], f[1], f[2], b[0], b[1], b[2], b[0] / f[0], b[1] / f[1],
                b[2] / f[2], target, verdict(b[0] / f[0] <= target));
  }
  // CPU: the flood's extra time over the same game without info lines is the
  // cost of the relayed lines.
  double cpu_plain = percentile(field(s.bridge[0], &Session::cpu_ms), 50);
  double cpu_ponder = percentile(field(s.bridge[1], &Session::cpu_ms), 50);
  double cpu_flood = percentile(field(s.bridge[2], &Session::cpu_ms), 50);
  double moves = static_cast<double>(setup.game.size() / 2);
  double per_line_us = (cpu_flood - cpu_plain) * 1000 / (moves * kModes[2].info_lines);
  double engine_plain = percentile(field(s.floor[0], &Session::cpu_ms), 50);
  std::printf("bridge CPU per session (its threads, start-up done to quit): %.2f ms no pondering, "
              "%.2f ms pondering, %.2f ms info flood\n",
              cpu_plain, cpu_ponder, cpu_flood);
  std::printf("  per move without info lines: %.1f us (the engine's in the floor: %.1f us); "
              "per relayed info line: %.2f us (target <= 1 us: %s)\n",
              cpu_plain * 1000 / moves, engine_plain * 1000 / moves, per_line_us,
              verdict(per_line_us <= 1.0));
  if (busy) return;
  std::vector<double> rss, start_floor, start_bridge, quit_floor, quit_bridge;
  for (int m = 0; m < kModeCount; ++m) {
    for (double v : field(s.bridge[m], &Session::rss_kib))
      rss.push_back(v);
    for (double v : field(s.floor[m], &Session::startup_ms))
      start_floor.push_back(v);
    for (double v : field(s.bridge[m], &Session::startup_ms))
      start_bridge.push_back(v);
    for (double v : field(s.floor[m], &Session::quit_ms))
      quit_floor.push_back(v);
    for (double v : field(s.bridge[m], &Session::quit_ms))
      quit_bridge.push_back(v);
  }
  double peak_mib = *std::max_element(rss.begin(), rss.end()) / 1024;
  std::printf("bridge peak RSS: %.2f MiB (target <= 2.5 MiB: %s)\n", peak_mib,
              verdict(peak_mib <= 2.5));
  double sf = percentile(start_floor, 50), sb = percentile(start_bridge, 50);
  std::printf("start-up (median): engine spawn to readyok %.2f ms, bridge spawn to Chess %.2f ms, "
              "%+.2f ms (target <= +2 ms: %s)\n",
              sf, sb, sb - sf, verdict(sb - sf <= 2.0));
  std::printf("quit to exit (median): engine %.2f ms, bridge %.2f ms\n", percentile(quit_floor, 50),
              percentile(quit_bridge, 50));
}

// A wait of the bridge's, measured from the outside: the CPU its threads use
// and the times they wake up between two moments well inside the wait.
void report_wait(const char* what, Child& bridge, double seconds) {
  ThreadUse before = thread_use(bridge.pid());
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  ThreadUse after = thread_use(bridge.pid());
  long long cpu_us = (after.cpu_ns - before.cpu_ns) / 1000;
  long long wakeups = after.wakeups - before.wakeups;
  std::printf("%-44s %.1f s: %lld us CPU, %lld wake-ups (target 0: %s)\n", what, seconds, cpu_us,
              wakeups, verdict(cpu_us == 0 && wakeups == 0));
}

// Reaches the point where everything sent so far has been handled.
void settle(Child& bridge) {
  bridge.write(".\n");
  bridge.read_until("stat01:");
}

void run_waits(const Setup& setup) {
  std::printf("\nWAITS: no CPU while waiting\n");
  auto start = [&](std::vector<std::string> extra) {
    std::string command;
    for (const std::string& word : engine_argv(setup, 0, extra))
      command += (command.empty() ? "" : " ") + word;
    auto bridge = std::make_unique<Child>(std::vector<std::string>{setup.bridge, command, "."});
    bridge->read_until("Chess");
    return bridge;
  };
  const auto pause = std::chrono::milliseconds(500);
  {
    auto bridge = start({});
    bridge->write("new\n");
    settle(*bridge);
    std::this_thread::sleep_for(pause);
    report_wait("idle after \"new\"", *bridge, 3);
    Session ignored;
    finish(*bridge, ignored, 0);
  }
  {
    auto bridge = start({"--slow-readyok", "4000"});
    bridge->write("new\n"); // "isready", answered 4 s late
    std::this_thread::sleep_for(pause);
    report_wait("waiting for a slow readyok", *bridge, 3);
    settle(*bridge);
    Session ignored;
    finish(*bridge, ignored, 0);
  }
  {
    auto bridge = start({"--slow-stop", "4000"});
    bridge->write("new\nhard\ne2e4\n");
    bridge->read_until("move ");
    bridge->write("force\n"); // stops the ponder search, answered 4 s late
    std::this_thread::sleep_for(pause);
    report_wait("waiting for a slow bestmove after stop", *bridge, 3);
    settle(*bridge);
    Session ignored;
    finish(*bridge, ignored, 0);
  }
}

void print_machine(int runs) {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line, model = "unknown CPU";
  while (std::getline(cpuinfo, line))
    if (line.starts_with("model name")) {
      model = line.substr(line.find(':') + 2);
      break;
    }
  utsname system{};
  ::uname(&system);
  char date[32];
  std::time_t now = std::time(nullptr);
  std::strftime(date, sizeof date, "%Y-%m-%d %H:%M", std::localtime(&now));
  std::printf("uxbridge end-to-end benchmark, %s\n%s, %ld cores, %s %s\n", date, model.c_str(),
              ::sysconf(_SC_NPROCESSORS_ONLN), system.sysname, system.release);
  std::printf("%zu-move game, %d runs per mode and side, floor and bridge interleaved\n",
              game_moves().size() / 2, runs);
}

int usage() {
  std::fprintf(stderr, "usage: uxbridge_e2e_bench BRIDGE ENGINE [--runs N] "
                       "[--series quiet|busy|both] [--no-waits]\n");
  return 2;
}

} // namespace
} // namespace bench

int main(int argc, char** argv) {
  using namespace bench;
  if (argc < 3) return usage();
  Setup setup;
  setup.bridge = argv[1];
  setup.engine = argv[2];
  int runs = 7;
  std::string series = "both";
  bool waits = true;
  for (int i = 3; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--runs" && i + 1 < argc)
      runs = std::max(1, std::atoi(argv[++i]));
    else if (arg == "--series" && i + 1 < argc)
      series = argv[++i];
    else if (arg == "--no-waits")
      waits = false;
    else
      return usage();
  }
  try {
    print_machine(runs);
    if (series != "busy") report_series(run_series(setup, runs), false, setup);
    if (series != "quiet") {
      Series loaded;
      {
        BusyLoops busy(2);
        loaded = run_series(setup, runs);
      }
      report_series(loaded, true, setup);
    }
    if (waits) run_waits(setup);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "uxbridge_e2e_bench: %s\n", error.what());
    return 1;
  }
}
