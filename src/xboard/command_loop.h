// The XBoard command loop: reads the GUI's lines and drives the engine.
#pragma once

#include "engine/line_reader.h"
#include "state/bridge.h"

namespace uxbridge {

// Runs until the GUI's input ends or a line beginning with "quit" has been
// forwarded to the engine.
void xboard_loop(Bridge& bridge, LineReader& gui_input);

// A GUI line read while the engine starts, before the command loop runs:
// "quit" goes to the engine and ends the bridge at once, and "protover 2" (or
// higher) is answered "feature done=0", so that the GUI waits for the whole
// feature list, which comes once the engine is ready. Every line but "quit"
// is also kept for the command loop. False for "quit": nothing more is read.
bool handle_line_during_start(Bridge& bridge, const std::string& line);

// Handles one GUI line other than "edit", with the lock held; true when it
// was a "quit", which ends the loop.
bool handle_gui_line(Bridge& bridge, Lock& lock, const std::string& line);

// Sends "isready" and waits for the "readyok" that answers it, at most
// `timeout`; false when none came.
bool wait_until_ready(Bridge& bridge, Lock& lock, std::chrono::milliseconds timeout);

} // namespace uxbridge
