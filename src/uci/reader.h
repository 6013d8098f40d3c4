// The engine reader: the only reader of the engine's output. It completes
// the UCI handshake, hands "info" and "bestmove" lines to their translators
// and drops or relays the rest.
#pragma once

#include <string_view>

#include "engine/line_reader.h"
#include "state/bridge.h"

namespace uxbridge {

// Acts on one engine line, with the bridge's lock held.
void handle_engine_line(Bridge& bridge, std::string_view line);

// Reads and handles engine lines until the engine's output ends.
void reader_loop(Bridge& bridge, LineReader& engine_output);

} // namespace uxbridge
