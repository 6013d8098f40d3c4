// The GUI's lines as the command loop and the edit mode take them, and the
// GUI's input while the engine starts.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

#include "base/log.h"
#include "engine/line_reader.h"

namespace uxbridge {

// Reads the next GUI line into `line`, without its line end; false at the end
// of the input or on a read error. A line longer than the reader's limit is
// one bad line: it is logged and dropped whole, never handed on in pieces (a
// piece could pass for a move).
bool read_gui_line(LineReader& input, Log& log, std::string& line);

// The GUI's input from the bridge's first moment on. While the engine starts,
// a thread of its own reads ahead (read_ahead): each whole line is shown to a
// handler at once, for what cannot wait for the engine, and kept, in order,
// for the command loop. Once the engine is ready (engine_ready) that thread
// hands over what it has read and ends with its next read; the command loop
// and the edit mode read through lines(): first what was read ahead, then
// the input itself, so that after the hand-over no thread stands between
// them and the GUI.
class GuiInput {
public:
  // Given a line read during the engine's start (without its line end), with
  // this object's lock held; false ends the reading and drops what is kept.
  // It may take the bridge's lock: so engine_ready() and lines() are called
  // without that lock.
  using EarlyLine = std::function<bool(const std::string& line)>;

  explicit GuiInput(LineReader::Source input);

  // The reading thread's body. `ended` is called when the input ends (or
  // fails) while the engine starts; an end after that reaches the command
  // loop in order, after the lines before it.
  void read_ahead(const EarlyLine& early, const std::function<void()>& ended);

  // The engine is ready: no line is shown to the handler from now on.
  void engine_ready();

  LineReader& lines() { return lines_; }

private:
  enum class State { reading, handed_over, ended, stopped };

  // The source of lines_: what was read ahead, then the input.
  long next_bytes(char* buffer, unsigned long capacity, int& error);
  // Shows the whole lines not shown yet to `early`; false when it stops.
  bool show_lines(const EarlyLine& early);

  LineReader::Source input_;

  std::mutex mutex_;
  std::condition_variable changed_;
  // Guarded by mutex_: written by the reading thread until it leaves
  // State::reading, then only taken by the command loop.
  State state_ = State::reading;
  bool engine_ready_ = false;
  std::string ahead_; // bytes read ahead that lines_ has not taken
  size_t shown_ = 0;  // the bytes of ahead_ before this were shown to the handler
  long end_result_ = 0;
  int end_error_ = 0;

  LineReader lines_;
};

} // namespace uxbridge
