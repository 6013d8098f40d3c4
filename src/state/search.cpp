/*
 * Carries out the search transitions: each one sets the phase, the kind, the stop flag and the
 * ponder move together. ended maps the state at the time of a "bestmove" to what should be done
 * with it.
 */
#include "state/search.h"

namespace uxbridge {

void SearchState::start(Kind kind, bool for_white) {
  phase_ = Phase::thinking;
  kind_ = kind;
  stopped_ = false;
  for_white_ = for_white;
}

void SearchState::ponder(std::string_view pondermove, bool for_white) {
  phase_ = Phase::pondering;
  // The kind is set to own_move so that a later hit leaves an own-move search.
  kind_ = Kind::own_move;
  stopped_ = false;
  pondermove_ = pondermove;
  for_white_ = for_white;
}

void SearchState::hit() {
  phase_ = Phase::thinking;
  kind_ = Kind::own_move;
  pondermove_.clear();
}

void SearchState::stop(Fate fate) {
  // A stop while idle is ignored and records no fate.
  if (idle()) return;
  stopped_ = true;
  fate_ = fate;
}

SearchState::Ended SearchState::ended() {
  // The "bestmove" lines of abandoned searches are consumed first and leave the current search's
  // state untouched.
  if (abandoned_ > 0) {
    --abandoned_;
    return Ended::abandoned_search;
  }
  Phase was = phase_;
  bool discard = stopped_ && fate_ == Fate::discard;
  phase_ = Phase::idle;
  stopped_ = false;
  pondermove_.clear();
  if (was == Phase::idle) return Ended::none;
  if (was == Phase::pondering) return Ended::ponder_search;
  if (kind_ == Kind::analysis) return Ended::analysis;
  // A search that was never stopped, or was stopped with Fate::relay, ends as the engine's own
  // move.
  return discard ? Ended::discarded : Ended::own_move;
}

void SearchState::abandon() {
  // This is a counter, so each of several abandoned searches absorbs exactly one late "bestmove".
  ++abandoned_;
  phase_ = Phase::idle;
  stopped_ = false;
  pondermove_.clear();
}

} // namespace uxbridge
