// How long the bridge waits for the engine, at most. The defaults serve every
// engine; tests shorten the ones that would make them wait for a time-out (or
// lengthen the ones that must never run out on a busy machine) through the
// environment variable UXBRIDGE_TEST_BOUNDS, which is meant for tests only.
#pragma once

#include <chrono>
#include <string_view>

namespace uxbridge {

struct Bounds {
  using ms = std::chrono::milliseconds;
  ms handshake{60000}; // for "uciok", then for "readyok"
  ms ready{30000};     // "new" and "reset" for "readyok"
  ms stop{5000};       // a stopped search for its "bestmove"
  // The end: from its start to the bridge's exit at most the sum of these four.
  ms grace{200}; // the engine, to exit by itself once its input is closed
  ms term{50};   // the engine's process group, after SIGTERM
  ms kill{100};  // the engine, after SIGKILL
  ms drain{50};  // the engine's last output and the GUI's last lines, once the engine is gone
};

// Applies "name=milliseconds" items separated by commas ("grace=50,stop=200"),
// named like the members above, to `bounds`; other items are ignored.
void apply_bounds(std::string_view text, Bounds& bounds);

// The defaults, changed by UXBRIDGE_TEST_BOUNDS when it is set.
Bounds bounds_from_environment();

} // namespace uxbridge
