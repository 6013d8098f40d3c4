// The GUI's lines as the command loop and the edit mode take them.
#pragma once

#include <string>

#include "base/log.h"
#include "engine/line_reader.h"

namespace uxbridge {

// Reads the next GUI line into `line`, without its line end; false at the end
// of the input or on a read error. A line longer than the reader's limit is
// one bad line: it is logged and dropped whole, never handed on in pieces (a
// piece could pass for a move).
bool read_gui_line(LineReader& input, Log& log, std::string& line);

} // namespace uxbridge
