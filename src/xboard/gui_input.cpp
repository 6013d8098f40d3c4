/*
 * Reads the GUI's lines, dropping whole any line longer than the reader's limit, and buffers the
 * GUI's input while the engine starts. A reading thread runs read_ahead: it appends each block to
 * ahead_, shows each newly completed line to the early handler, and after the engine is ready
 * leaves State::reading with its last block kept. next_bytes, the source behind lines_, serves
 * ahead_ first and reads the input itself only once that thread has left State::reading. All
 * shared fields are guarded by mutex_, with changed_ waking next_bytes whenever the reading thread
 * changes them.
 */
#include "xboard/gui_input.h"

#include <algorithm>

#include "base/text.h"

namespace uxbridge {
namespace {

constexpr size_t kShownBytes = 80; // of a dropped line, in the log

// Reads the rest of an overlong line, whose first piece is in `line`, and
// logs it; false when the input ended in it.
bool drop_overlong_line(LineReader& input, Log& log, std::string& line) {
  // Only the first kShownBytes of the first piece reach the log, because `line` is reused below
  // for the later pieces.
  std::string shown = line.substr(0, kShownBytes);
  size_t length = line.size();
  LineReader::Status status;
  // Pieces keep coming until the reader returns the line's tail as Status::line; that tail is
  // counted and dropped too.
  do {
    status = input.read_line(line);
    if (status == LineReader::Status::line || status == LineReader::Status::piece)
      length += line.size();
  } while (status == LineReader::Status::piece);
  log.write_text(format("a line from XBoard beyond %zu bytes dropped (%zu bytes): <",
                        input.max_line(), length) +
                 shown + "...>\n");
  // An end or error inside the dropped line means no line follows, so the caller stops.
  return status == LineReader::Status::line;
}

} // namespace

bool read_gui_line(LineReader& input, Log& log, std::string& line) {
  for (;;) {
    switch (input.read_line(line)) {
    case LineReader::Status::line:
      strip_newline(line);
      return true;
    case LineReader::Status::piece:
      // After a dropped line the loop reads the next one, so the caller never gets a piece.
      if (!drop_overlong_line(input, log, line)) return false;
      break;
    case LineReader::Status::end:
    case LineReader::Status::error:
      return false;
    }
  }
}

GuiInput::GuiInput(LineReader::Source input)
    : input_(std::move(input)), lines_([this](char* buffer, unsigned long capacity, int& error) {
        return next_bytes(buffer, capacity, error);
      }) {}

void GuiInput::read_ahead(const EarlyLine& early, const std::function<void()>& ended) {
  char block[65536];
  for (;;) {
    int error = 0;
    long n = input_(block, sizeof block, error);
    // The lock is taken only after the read returns, so a blocking read never holds the lock that
    // engine_ready and next_bytes need.
    std::lock_guard lock(mutex_);
    if (n <= 0) {
      // The end result and error are kept so that next_bytes hands them to lines_ only after
      // everything still in ahead_.
      end_result_ = n;
      end_error_ = error;
      state_ = State::ended;
      if (!engine_ready_) {
        ahead_.clear(); // the bridge ends now: nothing kept is done
        ended();
      }
      changed_.notify_all();
      return;
    }
    ahead_.append(block, static_cast<size_t>(n));
    // Checked after appending: the block read last is kept for the command loop but never shown to
    // the handler.
    if (engine_ready_) {
      state_ = State::handed_over;
      changed_.notify_all();
      return;
    }
    // Only whole lines are shown; a partial line stays in ahead_ past shown_ until its newline
    // arrives in a later block.
    if (!show_lines(early)) {
      ahead_.clear();
      state_ = State::stopped;
      changed_.notify_all();
      return;
    }
  }
}

bool GuiInput::show_lines(const EarlyLine& early) {
  for (size_t end = ahead_.find('\n', shown_); end != std::string::npos;
       end = ahead_.find('\n', shown_)) {
    std::string line = ahead_.substr(shown_, end + 1 - shown_);
    shown_ = end + 1;
    strip_newline(line);
    if (!early(line)) return false;
  }
  return true;
}

void GuiInput::engine_ready() {
  std::lock_guard lock(mutex_);
  engine_ready_ = true;
}

long GuiInput::next_bytes(char* buffer, unsigned long capacity, int& error) {
  {
    std::unique_lock lock(mutex_);
    // While the reading thread still reads, lines_ must not call input_ itself, so it waits for
    // bytes or for that thread to leave State::reading.
    changed_.wait(lock, [&] { return !ahead_.empty() || state_ != State::reading; });
    if (!ahead_.empty()) {
      size_t n = std::min<size_t>(capacity, ahead_.size());
      ahead_.copy(buffer, n);
      ahead_.erase(0, n);
      // Erasing n bytes from the front shifts shown_ down, stopping at zero: shown_ 12 and n 8
      // leave 4; shown_ 3 and n 8 leave 0.
      shown_ -= std::min(shown_, n);
      return static_cast<long>(n);
    }
    if (state_ == State::ended) {
      error = end_error_;
      return end_result_;
    }
    // The handler stopped the reading, so lines_ sees an end.
    if (state_ == State::stopped) return 0;
  }
  // handed_over: the reading thread has returned, so the input is read directly, outside the lock.
  return input_(buffer, capacity, error);
}

} // namespace uxbridge
