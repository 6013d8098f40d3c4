// The XBoard command loop: reads the GUI's lines and drives the engine.
#pragma once

#include "app/bridge.h"
#include "engine/line_reader.h"

namespace uxbridge {

// Runs until the GUI's input ends or a line beginning with "quit" has been
// forwarded to the engine.
void xboard_loop(Bridge& bridge, LineReader& gui_input);

// Handles one GUI line other than "edit", with the lock held; true when it
// was a "quit", which ends the loop.
bool handle_gui_line(Bridge& bridge, Lock& lock, const std::string& line);

// Sends "isready" and waits for the "readyok" that answers it, at most
// `timeout`; false when none came.
bool wait_until_ready(Bridge& bridge, Lock& lock, std::chrono::milliseconds timeout);

} // namespace uxbridge
