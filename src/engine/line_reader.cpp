/*
 * Splits a byte stream into lines kept in buffer_, where start_ marks the first byte not yet
 * handed over; read_line takes from the buffer and calls fill only when the buffer holds neither a
 * whole line nor a full piece.
 */
#include "engine/line_reader.h"

#include "platform/platform.h"

namespace uxbridge {

LineReader::LineReader(int fd, size_t max_line)
    : LineReader([fd](char* buffer, unsigned long capacity,
                      int& error) { return platform::read_some(fd, buffer, capacity, error); },
                 max_line) {}

bool LineReader::fill() {
  // Dropping the bytes already handed over before each read keeps the buffer at about one block
  // plus the pending bytes.
  if (start_ > 0) {
    buffer_.erase(0, start_);
    start_ = 0;
  }
  char block[65536];
  long n = source_(block, sizeof block, error_);
  if (n <= 0) {
    ended_ = true;
    return false;
  }
  buffer_.append(block, static_cast<size_t>(n));
  return true;
}

LineReader::Status LineReader::read_line(std::string& out) {
  size_t scanned = 0;
  for (;;) {
    // Searching from start_ + scanned skips bytes already searched. With max_line 4 and
    // "abcdef\n", the first call gives the piece "abcd" and the second gives the line "ef\n".
    size_t end = buffer_.find('\n', start_ + scanned);
    if (end != std::string::npos && end - start_ < max_line_) {
      out.assign(buffer_, start_, end + 1 - start_);
      start_ = end + 1;
      return Status::line;
    }
    if (buffer_.size() - start_ >= max_line_) {
      out.assign(buffer_, start_, max_line_);
      start_ += max_line_;
      return Status::piece;
    }
    scanned = buffer_.size() - start_;
    if (ended_ || !fill()) {
      if (buffer_.size() > start_) {
        out.assign(buffer_, start_);
        start_ = buffer_.size();
        return Status::line;
      }
      return error_ != 0 ? Status::error : Status::end;
    }
  }
}

} // namespace uxbridge
