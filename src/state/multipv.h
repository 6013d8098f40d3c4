// Thinking lines of a search with several principal variations (MultiPV
// above 1). Engines print the variations of one depth one after another and
// often show the later ones still at the depth before (Stockfish: PV 1 at
// depth 19, PVs 2 and 3 at 18), while XBoard clears its display whenever a
// line's depth is lower than the one before. So each variation's latest line
// of each depth is kept, and a depth's lines go out together once every
// variation has reached that depth: the depths the GUI sees never go down.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace uxbridge {

class MultiPvCollector {
public:
  // A new search with `count` variations; with 1 or fewer every line passes
  // at once.
  void start(int count);
  bool collecting() const { return count_ > 1; }

  // Takes the thinking line of variation `pv` (from 1) at `depth`; returns the
  // lines to send now, in order. A variation beyond `count` widens the set;
  // an engine that shows fewer variations than asked for (fewer legal moves)
  // narrows it once its variation 1 is two depths past the depth at which
  // the last new variation appeared.
  std::vector<std::string> take(int pv, int depth, std::string line);

  // The end of the search: what is kept and not yet sent, depth by depth.
  std::vector<std::string> flush();

private:
  int count_ = 1;
  int widest_ = 0;     // the highest variation seen in this search
  int widened_at_ = 0; // the depth of the line that first showed it
  int emitted_ = 0;    // the depth whose lines have gone out
  // For each variation: its depth so far and its latest line of each depth
  // not yet sent.
  std::vector<int> reached_;
  std::vector<std::map<int, std::string>> kept_;

  std::vector<std::string> emit_up_to(int depth);
};

// The number of variations the GUI asked for ("option MultiPV=N"), else the
// engine's default. Written and read by the command loop and read by the
// reader, under the bridge's lock; `collector` is the reader's alone.
struct MultiPvState {
  int requested = 0; // 0: the GUI has not set it
  MultiPvCollector collector;
};

// Notes the value of an engine command "setoption name MultiPV value N".
void note_multipv_setoption(MultiPvState& state, std::string_view command);

} // namespace uxbridge
