// What the engine is searching, as far as the bridge has told it: the one
// place where the search state changes.
//
//   idle ------start (go, go infinite)------------------> thinking
//   idle ------ponder (go ponder after a relayed move)---> pondering
//   pondering --hit ("ponderhit")------------------------> thinking (own move)
//   thinking, pondering --stop ("stop" sent)-------------> the same, stopped
//   thinking, pondering --ended (the engine's bestmove)--> idle
//   thinking, pondering --abandon (a stop unanswered)----> idle
//
// Every stop says what becomes of the search's "bestmove" (its fate): only a
// "move now" relays it; every other stop is made because the position or the
// mode changes, and the move is thrown away. A search that ends by itself
// relays its move when it searched the engine's own move; an analysis or a
// ponder search never does. A search given up by `abandon` still owes its
// "bestmove": `ended` takes that late one first and drops it.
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

  // What a thinking search is for.
  enum class Kind {
    own_move, // the engine's move in the game
    analysis, // "go infinite" for the GUI's analysis
  };

  // What becomes of the "bestmove" of a search told to stop.
  enum class Fate { relay, discard };

  // What a "bestmove" line ended.
  enum class Ended {
    own_move,         // the engine's own search, not stopped or stopped to move now: relay it
    discarded,        // a search stopped because the game or the mode changed
    analysis,         // an analysis: never a move for the game
    ponder_search,    // a ponder search
    abandoned_search, // a search given up earlier
    none,             // no search was running: a stray line
  };

  Phase phase() const { return phase_; }
  bool idle() const { return phase_ == Phase::idle; }
  bool thinking() const { return phase_ == Phase::thinking; }
  bool pondering() const { return phase_ == Phase::pondering; }
  Kind kind() const { return kind_; }
  // The engine searches for its move in the game (not an analysis, not a ponder search).
  bool on_move() const { return thinking() && kind_ == Kind::own_move; }
  bool analysing() const { return thinking() && kind_ == Kind::analysis; }
  // "stop" has been sent to the running search.
  bool stopped() const { return stopped_; }
  // What the engine reports now belongs to the running search, which has not
  // been told to stop: no line of a search stopped or given up.
  bool reporting() const { return !idle() && !stopped_ && abandoned_ == 0; }
  // The expected reply while pondering, empty otherwise.
  const std::string& pondermove() const { return pondermove_; }
  // Searches given up whose "bestmove" has not come yet.
  int abandoned() const { return abandoned_; }
  // The side the current or last search is for.
  bool for_white() const { return for_white_; }

  void start(Kind kind, bool for_white);
  void ponder(std::string_view pondermove, bool for_white);
  void hit();
  // The running search has been told to stop; a ponder search's move is
  // never relayed, whatever `fate` says.
  void stop(Fate fate);
  Ended ended();
  void abandon();

private:
  Phase phase_ = Phase::idle;
  Kind kind_ = Kind::own_move;
  bool stopped_ = false;
  Fate fate_ = Fate::relay; // of a stopped search
  std::string pondermove_;
  bool for_white_ = true;
  int abandoned_ = 0; // searches given up whose "bestmove" has not come yet
};

} // namespace uxbridge
