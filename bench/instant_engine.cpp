// instant_uci_engine [--info K] [--slow-readyok MS] [--slow-stop MS]
//
// A UCI engine that answers at once, for the end-to-end benchmark. It plays
// the game in game.h: for a position of n plies it answers "go" with
// "bestmove <ply n> ponder <ply n+1>", after K "info" lines shaped like a real
// search's. "go ponder" and "go infinite" wait for "ponderhit" or "stop".
// A position that leaves the game is an error (status 3), so a benchmark can
// never measure a bridge that garbles the game.
//
// --slow-readyok MS: every "isready" after the first is answered MS late.
// --slow-stop MS:    a "stop" is answered MS late.
// Each output line is written with a write of its own, as engines that flush
// every line do.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>
#include <vector>

#include "game.h"

namespace {

struct Options {
  int info_lines = 0;
  int slow_readyok_ms = 0;
  int slow_stop_ms = 0;
};

Options parse_options(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string_view key = argv[i];
    int value = std::atoi(argv[i + 1]);
    if (key == "--info")
      options.info_lines = value;
    else if (key == "--slow-readyok")
      options.slow_readyok_ms = value;
    else if (key == "--slow-stop")
      options.slow_stop_ms = value;
  }
  return options;
}

void out(std::string_view line) {
  while (!line.empty()) {
    ssize_t n = ::write(STDOUT_FILENO, line.data(), line.size());
    if (n <= 0) std::_Exit(0); // the reader has gone
    line.remove_prefix(static_cast<size_t>(n));
  }
}

void sleep_ms(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

class Engine {
public:
  explicit Engine(Options options) : options_(options), game_(bench::game_moves()) {}

  void handle(std::string_view line) {
    if (line == "uci") {
      out("id name Instant\n");
      out("id author uxbridge benchmark\n");
      out("uciok\n");
    } else if (line == "isready") {
      if (readyok_sent_++ > 0) sleep_ms(options_.slow_readyok_ms);
      out("readyok\n");
    } else if (line.starts_with("position ")) {
      read_position(line);
    } else if (line.starts_with("go")) {
      waiting_ = line.find(" ponder") != std::string_view::npos ||
                 line.find(" infinite") != std::string_view::npos;
      if (!waiting_) answer();
    } else if (line == "ponderhit") {
      if (waiting_) answer();
    } else if (line == "stop") {
      if (waiting_) {
        sleep_ms(options_.slow_stop_ms);
        answer();
      }
    } else if (line == "quit") {
      std::_Exit(0);
    }
  }

private:
  // Counts the plies and checks each against the game.
  void read_position(std::string_view line) {
    plies_ = 0;
    size_t at = line.find(" moves");
    if (at == std::string_view::npos) return;
    std::string_view rest = line.substr(at + 6);
    while (!rest.empty()) {
      size_t begin = rest.find_first_not_of(' ');
      if (begin == std::string_view::npos) break;
      rest.remove_prefix(begin);
      size_t end = rest.find(' ');
      std::string_view move = rest.substr(0, end);
      if (plies_ >= game_.size() || move != game_[plies_]) {
        std::fprintf(stderr, "instant engine: ply %zu is %.*s, not the game's\n", plies_,
                     static_cast<int>(move.size()), move.data());
        std::_Exit(3);
      }
      ++plies_;
      rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
    }
  }

  void answer() {
    waiting_ = false;
    for (int i = 0; i < options_.info_lines; ++i)
      out(info_line(i + 1));
    if (plies_ >= game_.size()) {
      out("bestmove (none)\n");
      return;
    }
    std::string line = "bestmove ";
    line += game_[plies_];
    if (plies_ + 1 < game_.size()) {
      line += " ponder ";
      line += game_[plies_ + 1];
    }
    line += '\n';
    out(line);
  }

  std::string info_line(int depth) const {
    char head[200];
    std::snprintf(head, sizeof head,
                  "info depth %d seldepth %d multipv 1 score cp %d nodes %d nps 1500000 "
                  "hashfull %d tbhits 0 time %d pv",
                  depth, depth + 6, 20 + depth % 7, depth * 3000, depth * 3, depth * 2);
    std::string line = head;
    for (size_t ply = plies_; ply < game_.size() && ply < plies_ + 12; ++ply) {
      line += ' ';
      line += game_[ply];
    }
    line += '\n';
    return line;
  }

  Options options_;
  std::vector<std::string_view> game_;
  size_t plies_ = 0;
  int readyok_sent_ = 0;
  bool waiting_ = false; // a ponder or infinite search waits for "ponderhit" or "stop"
};

} // namespace

int main(int argc, char** argv) {
  Engine engine(parse_options(argc, argv));
  std::string buffer;
  char block[65536];
  for (;;) {
    ssize_t n = ::read(STDIN_FILENO, block, sizeof block);
    if (n <= 0) return 0;
    buffer.append(block, static_cast<size_t>(n));
    size_t start = 0;
    for (size_t end; (end = buffer.find('\n', start)) != std::string::npos; start = end + 1) {
      std::string_view line(buffer.data() + start, end - start);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      engine.handle(line);
    }
    buffer.erase(0, start);
  }
}
