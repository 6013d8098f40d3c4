// The GUI commands of protocol version 2 (from "protover 2" on), and the few
// commands the bridge takes itself under either version ("st", "sd", "post",
// "nopost", "memory", "cores", "egtpath"). A GUI that never says "protover 2"
// meets the version-1 behaviour apart from those.
#pragma once

#include <string>

#include "state/bridge.h"

namespace uxbridge {

// Handles a line whose first word is one of these commands, with the lock
// held; false for any other line, which the classic commands then take.
bool handle_protocol_command(Bridge& bridge, Lock& lock, const std::string& line);

// A line no command takes: under version 2 the GUI is told
// "Error (unknown command): LINE" and true is returned; under version 1 it
// goes to the engine as before (false).
bool reject_unknown_command(Bridge& bridge, const std::string& line);

// A fixed time per move of `seconds` ("st"), less a margin for the way from
// the engine's decision to the GUI: the engine's "movetime" in milliseconds.
int movetime_for(std::string_view seconds);

} // namespace uxbridge
