// A UCI engine in memory for the GUI-stream target. The bridge's commands
// arrive by post() (always under the bridge's lock); the engine answers
// "uci", "isready" and "stop" (while it searches), and "go" at once when told
// to, the way a UCI engine does. What it writes is read by the bridge's own
// engine reader (reader_loop) on the thread of a ReaderThread, one line per
// read, so settle() knows when the bridge has handled all of it.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "state/bridge.h"

namespace uxbridge::fuzzing {

class MemoryEngine : public LineSink {
public:
  bool post(std::string_view commands, Delivery) override;

  // The engine writes `line` (without its line feed).
  void write(std::string line);
  // The line that answers "stop" and, when answering "go", "go".
  void set_move_line(std::string line);
  void toggle_answering_go();
  // Keeps everything written until release_output(), as an engine that is busy
  // elsewhere; then hands it over in order.
  void hold_output();
  void release_output();
  // The engine's output ends; later lines are dropped.
  void end_output();

  // Waits until the reader has handled every line written so far (or has
  // ended); aborts after a long time, as the bridge would then hang.
  void settle();

  // The GUI line the bridge handles now: passed on unchanged, it breaks no
  // rule of the engine's, as the bridge does not read it.
  void set_gui_line(std::string line);
  // The commands the engine must not receive in its state so far: a go or
  // position while it searches, a ponderhit while it does not ponder; none
  // once the engine has written a "bestmove" while idle or the GUI has sent
  // it a "ponderhit" of its own. (Not the options: a
  // GUI may pass "uci" through at any time, and the engine's "uciok" makes
  // the bridge send them again.)
  std::vector<std::string> broken_rules();

  // For the reader: the next line with its line feed, or 0 at the end.
  long read(char* buffer, unsigned long capacity);
  void reader_finished();

private:
  enum class State { idle, searching, pondering };

  void take(std::string_view command); // one line, with the lock held
  void answer(std::string line);
  void answer_move();
  void check_rules(std::string_view command);

  std::mutex mutex_; // guards every member below
  std::condition_variable changed_;
  std::deque<std::string> output_; // written, not read yet
  std::string partly_read_;        // the rest of a line longer than a read
  std::vector<std::string> held_;
  bool holding_ = false;
  bool ended_ = false;
  bool reader_waits_ = false; // the reader has handled all it read and waits
  bool reader_done_ = false;
  State state_ = State::idle;
  std::string gui_line_;
  std::vector<std::string> broken_rules_;
  // The engine wrote a "bestmove" while idle, or the GUI sent it "ponderhit".
  bool broke_protocol_ = false;
  bool answers_go_ = false;
  std::string move_line_ = "bestmove e2e4 ponder e7e5";
};

// Runs the bridge's engine reader over the engine's output. Going, it ends
// that output as an expected end and waits for the reader, so declare it
// after the bridge.
class ReaderThread {
public:
  ReaderThread(Bridge& bridge, MemoryEngine& engine);
  ~ReaderThread();

private:
  Bridge& bridge_;
  MemoryEngine& engine_;
  std::thread thread_;
};

} // namespace uxbridge::fuzzing
