// The way a thinking line takes to the GUI: castling in its variation
// written as the GUI wants it, and, with several variations, the bound
// markers and the collection by depth (state/multipv.h).
#pragma once

#include <string>
#include <string_view>

#include "state/bridge.h"

namespace uxbridge {

// What an info line says about its variation: its number ("multipv N", 1
// without) and whether its score is only a bound.
struct PvKey {
  int multipv = 1;
  enum class Bound { exact, upper, lower } bound = Bound::exact;
};
PvKey read_pv_key(std::string_view info_line);

// `thinking` with its variation (the text after the fields, which ends it)
// replaced by `pv`; the line end after it stays. Unchanged when `thinking`
// does not end in `old_pv`.
std::string with_pv(const std::string& thinking, std::string_view old_pv, std::string_view pv);

// A new search has printed its first info line.
void start_thinking(Bridge& bridge);
// Sends the thinking line the engine's `info_line` gave, now or once its
// depth is complete. Runs on the reader with the lock held.
void relay_thinking(Bridge& bridge, std::string_view info_line, const std::string& thinking);
// The search has ended ("bestmove"): what is kept goes out.
void flush_thinking(Bridge& bridge);

// The variations the engine shows: what the GUI set, else the engine's
// MultiPV default, else 1.
int multipv_count(const Bridge& bridge);

} // namespace uxbridge
