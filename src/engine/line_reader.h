// Whole lines out of a byte stream (the engine's output pipe, standard input).
// Bytes are read in blocks and kept until a later call asks for them, so each
// call hands over exactly the bytes of one line.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace uxbridge {

class LineReader {
public:
  // Lines longer than this are handed over in pieces of this size.
  static constexpr size_t kMaxLine = 1 << 20;

  enum class Status { line, piece, end, error };

  // Where the bytes come from: the count read into `buffer` (at most
  // `capacity`), 0 at the end, -1 on error with `error` set. Tests hand bytes
  // over in steps of their own this way; the bridge reads descriptors.
  using Source = std::function<long(char* buffer, unsigned long capacity, int& error)>;

  explicit LineReader(int fd, size_t max_line = kMaxLine);
  explicit LineReader(Source source, size_t max_line = kMaxLine)
      : source_(std::move(source)), max_line_(max_line) {}

  // `out` receives the next line with its line feed (Status::line), or the
  // next max_line bytes of a longer line (Status::piece), or, at the end of
  // the stream, the last bytes that no line feed ended (Status::line).
  Status read_line(std::string& out);
  int last_error() const { return error_; }
  size_t max_line() const { return max_line_; }
  // A whole line is already buffered: the next read_line will not block.
  bool has_whole_line() const { return buffer_.find('\n', start_) != std::string::npos; }

private:
  bool fill();

  Source source_;
  size_t max_line_;
  std::string buffer_;
  size_t start_ = 0; // first byte of buffer_ not handed over yet
  bool ended_ = false;
  int error_ = 0;
};

} // namespace uxbridge
