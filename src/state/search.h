// What the engine is searching, as far as the bridge has told it: the one
// place where the search state changes.
//
//   idle ------start (go, go infinite)------------------> thinking
//   idle ------ponder (go ponder after a relayed move)---> pondering
//   pondering --hit ("ponderhit")------------------------> thinking
//   thinking, pondering --ended (the engine's bestmove)--> idle
//   thinking, pondering --abandon (a stop unanswered)----> idle
//
// A search given up by `abandon` still owes its "bestmove": `ended` takes
// that late one first and tells the caller to drop it.
#pragma once

#include <string>
#include <string_view>

namespace uxbridge {

class SearchState {
public:
  enum class Phase {
    idle,      // no search running
    thinking,  // its own move, an analysis, or a ponder search confirmed by "ponderhit"
    pondering, // "go ponder" on the position that ends with `pondermove`
  };

  // What a "bestmove" line ended.
  enum class Ended {
    own_search,       // a search of the engine's own: its move may be relayed
    ponder_search,    // a ponder search: the line is dropped
    abandoned_search, // a search given up earlier: the line is dropped
  };

  Phase phase() const { return phase_; }
  bool idle() const { return phase_ == Phase::idle; }
  bool thinking() const { return phase_ == Phase::thinking; }
  bool pondering() const { return phase_ == Phase::pondering; }
  // The expected reply while pondering, empty otherwise.
  const std::string& pondermove() const { return pondermove_; }
  // Searches given up whose "bestmove" has not come yet.
  int abandoned() const { return abandoned_; }
  // The side the current or last search is for.
  bool for_white() const { return for_white_; }

  void start(bool for_white);
  void ponder(std::string_view pondermove, bool for_white);
  void hit();
  Ended ended();
  void abandon();

private:
  Phase phase_ = Phase::idle;
  std::string pondermove_;
  bool for_white_ = true;
  int abandoned_ = 0; // searches given up whose "bestmove" has not come yet
};

} // namespace uxbridge
