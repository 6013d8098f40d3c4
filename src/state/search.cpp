#include "state/search.h"

namespace uxbridge {

void SearchState::start(bool for_white) {
  phase_ = Phase::thinking;
  for_white_ = for_white;
}

void SearchState::ponder(std::string_view pondermove, bool for_white) {
  phase_ = Phase::pondering;
  pondermove_ = pondermove;
  for_white_ = for_white;
}

void SearchState::hit() {
  phase_ = Phase::thinking;
  pondermove_.clear();
}

SearchState::Ended SearchState::ended() {
  if (abandoned_ > 0) {
    --abandoned_;
    return Ended::abandoned_search;
  }
  Phase was = phase_;
  phase_ = Phase::idle;
  pondermove_.clear();
  return was == Phase::pondering ? Ended::ponder_search : Ended::own_search;
}

void SearchState::abandon() {
  ++abandoned_;
  phase_ = Phase::idle;
  pondermove_.clear();
}

} // namespace uxbridge
