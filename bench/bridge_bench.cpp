// Throughput of the paths every engine line and every GUI move take:
// translating "info" lines, handling engine lines in the bridge, and
// composing the position command of a long game.
// Run: build/uxbridge_bench [iterations]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "state/bridge.h"
#include "state/game.h"
#include "uci/info.h"
#include "uci/reader.h"
#include "xboard/game.h"

namespace {

using Clock = std::chrono::steady_clock;

class NullSink : public uxbridge::LineSink {
public:
  bool post(std::string_view bytes, uxbridge::Delivery) override {
    bytes_ += bytes.size();
    return true;
  }
  size_t bytes_ = 0;
};

template <class Body> void measure(const char* name, long iterations, Body body) {
  auto start = Clock::now();
  for (long i = 0; i < iterations; ++i)
    body(i);
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("%-40s %10.0f ns/op  %12.0f op/s\n", name, seconds * 1e9 / iterations,
              iterations / seconds);
}

} // namespace

int main(int argc, char** argv) {
  long n = argc > 1 ? std::atol(argv[1]) : 200000;
  const std::string info =
      "info depth 24 seldepth 31 multipv 1 score cp 31 nodes 4567890 nps 1234567 hashfull 312 "
      "tbhits 0 time 3701 pv e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4 g8f6 e1g1 f8e7 f1e1 b7b5\n";

  uxbridge::InfoState state;
  measure("apply_info_line", n, [&](long) {
    auto line =
        uxbridge::apply_info_line(state, info, true, false, uxbridge::MateScores::protocol1);
    if (!line) std::abort();
  });

  uxbridge::Log log;
  NullSink engine, gui;
  uxbridge::EndRequest end;
  uxbridge::Bridge bridge(log, engine, gui, end);
  bridge.protocol.post = true; // the GUI asked for thinking output: every line goes out
  measure("handle_engine_line (info, locked)", n, [&](long) {
    std::lock_guard lock(bridge.mutex);
    uxbridge::handle_engine_line(bridge, info);
  });

  for (int i = 0; i < 250; ++i) {
    uxbridge::add_move(bridge, "g1f3");
    uxbridge::add_move(bridge, "g8f6");
  }
  bridge.board = bridge.start_board;
  measure("position_command (500 plies)", n / 10, [&](long) {
    if (uxbridge::position_command(bridge).size() < 2500) std::abort();
  });
  std::printf("bytes to GUI %zu, to engine %zu\n", gui.bytes_, engine.bytes_);
}
