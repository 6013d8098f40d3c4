// Fuzz target: the GUI's command stream, the edit sub-protocol included, as
// the real command loop (xboard_loop) reads it, against the in-memory engine
// of memory_engine.h, whose output the real engine reader handles.
//
// The input is a list of lines. A line that begins with '<' is a line the
// engine writes (the rest of the line), one that begins with '!' changes how
// the engine behaves, every other line is a GUI line. What stands before a
// GUI line is written and handled before the command loop reads that line:
//   !m        the engine answers nothing until the loop reads the next GUI
//             line, and the bridge waits for it only briefly meanwhile (the
//             first kMaxHolds in an input count)
//   !g        the engine starts or stops answering "go" at once
//   !b<text>  the engine answers "stop" (and "go") with "bestmove<text>",
//             when the bridge reads that as a "bestmove" line
//   !e        the engine's output ends
// So a GUI line here never begins with '<' or '!'.
//
// Besides what the sanitizers find, the target fails when the bridge gives
// up on a search although the engine answers everything, and, with the
// environment variable UXBRIDGE_FUZZ_ENGINE_RULES set, when the engine
// receives a command it must not receive in its state (a position or go
// while it searches, a ponderhit while it does not ponder).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/text.h"
#include "fuzz_support.h"
#include "memory_engine.h"
#include "uci/engine_line.h"
#include "xboard/command_loop.h"

namespace uxbridge::fuzzing {
namespace {

constexpr int kMaxHolds = 8;
// The GUI line limit of this target: longer lines come in pieces.
constexpr size_t kMaxGuiLine = 256;

class Session {
public:
  Session(std::vector<std::string_view> input, bool last_line_open)
      : input_(std::move(input)), last_line_open_(last_line_open) {}

  void run() {
    start_up();
    LineReader gui_input([this](char* buffer, unsigned long capacity,
                                int&) { return next_gui_bytes(buffer, capacity); },
                         kMaxGuiLine);
    xboard_loop(bridge_, gui_input);
    between_gui_lines();
  }

private:
  // As the bridge starts: the engine options, the handshake, the greeting.
  void start_up() {
    {
      Lock lock(bridge_.mutex);
      bridge_.settings.hashMB = 16;
      bridge_.settings.threads = 2;
      bridge_.settings.style = "Solid";
      bridge_.awaiting_readyok = true;
    }
    engine_.write("uciok");
    engine_.settle();
    Lock lock(bridge_.mutex);
    bridge_.awaiting_readyok = false;
    send_to_gui(bridge_, "Chess");
  }

  // The GUI's input: one GUI line per read, after what stands before it.
  long next_gui_bytes(char* buffer, unsigned long capacity) {
    if (pending_.empty()) {
      between_gui_lines();
      if (next_ == input_.size()) return 0;
      pending_ = input_[next_++];
      if (next_ < input_.size() || !last_line_open_) pending_ += '\n';
      std::string line = pending_;
      strip_newline(line);
      engine_.set_gui_line(line);
    }
    size_t n = std::min<size_t>(capacity, pending_.size());
    std::memcpy(buffer, pending_.data(), n);
    pending_.erase(0, n);
    return static_cast<long>(n);
  }

  // Each step waits until the bridge has handled what the engine wrote, so
  // that the engine writes its next line after the bridge's answers to the
  // last (a "go ponder" after a "bestmove") as a real engine would.
  void between_gui_lines() {
    check_no_search_given_up();
    if (holding_) {
      engine_.release_output();
      set_waits(Bounds{}.stop, Bounds{}.ready);
      holding_ = false;
    }
    engine_.settle();
    for (; next_ < input_.size() && is_engine_line(input_[next_]); ++next_) {
      apply(input_[next_]);
      engine_.settle();
    }
    check_engine_rules();
    Lock lock(bridge_.mutex);
    abandoned_ = bridge_.search.abandoned();
  }

  // Off by default. Once the bridge has given up waiting for a search's
  // bestmove (the engine held its output longer than the bridge waits), it
  // goes on as if that search had ended, so from then on the engine may
  // well hear a command meant for an engine that is not searching.
  void check_engine_rules() {
    static const bool checked = std::getenv("UXBRIDGE_FUZZ_ENGINE_RULES") != nullptr;
    if (!checked) return;
    {
      Lock lock(bridge_.mutex);
      if (bridge_.search.abandoned() > 0) return;
    }
    auto broken = engine_.broken_rules();
    if (broken.empty()) return;
    for (const auto& command : broken)
      std::fprintf(stderr, "the engine must not receive: %s\n", command.c_str());
    std::abort();
  }

  static bool is_engine_line(std::string_view line) {
    return !line.empty() && (line[0] == '<' || line[0] == '!');
  }

  void apply(std::string_view line) {
    if (line[0] == '<') {
      engine_.write(std::string(line.substr(1)));
      return;
    }
    switch (line.size() > 1 ? line[1] : '\0') {
    case 'm':
      if (holds_ == kMaxHolds) break;
      ++holds_;
      holding_ = true;
      engine_.hold_output();
      set_waits(std::chrono::milliseconds(1), std::chrono::milliseconds(1));
      break;
    case 'g':
      engine_.toggle_answering_go();
      break;
    case 'b': {
      // Only a line that the bridge reads as a "bestmove" answers a stop:
      // "bestmove.x" is no answer, and the bridge would rightly give up.
      std::string move_line = "bestmove" + std::string(line.substr(2));
      if (first_word(move_line) == "bestmove") engine_.set_move_line(move_line);
      break;
    }
    case 'e':
      end_.request(EndCause::quit); // the end is expected: no error report
      engine_.end_output();
      break;
    }
  }

  void set_waits(std::chrono::milliseconds stop, std::chrono::milliseconds ready) {
    Lock lock(bridge_.mutex);
    bridge_.bounds.stop = stop;
    bridge_.bounds.ready = ready;
  }

  // Every stop is answered unless the engine holds its output or it ended.
  void check_no_search_given_up() {
    Lock lock(bridge_.mutex);
    if (holding_ || bridge_.reader_ended || bridge_.search.abandoned() <= abandoned_) return;
    std::fprintf(stderr, "the bridge gave up on a search that the engine answered\n");
    std::abort();
  }

  const std::vector<std::string_view> input_;
  const bool last_line_open_; // the input's last line has no line feed
  size_t next_ = 0;           // the next input line
  std::string pending_;       // GUI bytes not handed over yet
  int holds_ = 0;
  bool holding_ = false;
  int abandoned_ = 0; // the bridge's count of searches given up, after the last settle

  MemoryEngine engine_;
  DiscardSink gui_;
  EndRequest end_;
  Bridge bridge_{null_log(), engine_, gui_, end_};
  ReaderThread reader_{bridge_, engine_}; // destroyed first
};

} // namespace
} // namespace uxbridge::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace uxbridge::fuzzing;
  Session session(input_lines(data, size), size > 0 && data[size - 1] != '\n');
  session.run();
  return 0;
}
