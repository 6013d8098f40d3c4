#include "xboard/gui_input.h"

#include "base/text.h"

namespace uxbridge {
namespace {

constexpr size_t kShownBytes = 80; // of a dropped line, in the log

// Reads the rest of an overlong line, whose first piece is in `line`, and
// logs it; false when the input ended in it.
bool drop_overlong_line(LineReader& input, Log& log, std::string& line) {
  std::string shown = line.substr(0, kShownBytes);
  size_t length = line.size();
  LineReader::Status status;
  do {
    status = input.read_line(line);
    if (status == LineReader::Status::line || status == LineReader::Status::piece)
      length += line.size();
  } while (status == LineReader::Status::piece);
  log.write_text(format("a line from XBoard beyond %zu bytes dropped (%zu bytes): <",
                        input.max_line(), length) +
                 shown + "...>\n");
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
      if (!drop_overlong_line(input, log, line)) return false;
      break;
    case LineReader::Status::end:
    case LineReader::Status::error:
      return false;
    }
  }
}

} // namespace uxbridge
