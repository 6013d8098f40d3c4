/*
 * Holds back the thinking lines of a multi-variation search until every variation has reached a
 * depth, then releases all lines up to that depth, lowest depth first. start resets the
 * per-variation tracking. take stores each line and emits once the shallowest variation passes the
 * last emitted depth. flush releases what remains at the end of a search and resets for the next
 * one.
 */
#include "state/multipv.h"

#include <algorithm>
#include <set>

#include "base/text.h"

namespace uxbridge {

void MultiPvCollector::start(int count) {
  count_ = count;
  widest_ = 0;
  widened_at_ = 0;
  emitted_ = 0;
  // At least one slot is kept, even for a count of 0 or less.
  reached_.assign(std::max(count, 1), 0);
  kept_.assign(std::max(count, 1), {});
}

std::vector<std::string> MultiPvCollector::take(int pv, int depth, std::string line) {
  if (!collecting()) return {std::move(line)};
  pv = std::max(pv, 1);
  if (pv > widest_) {
    widest_ = pv;
    widened_at_ = depth;
  }
  // Variation 1 two depths on and still no more variations than these.
  if (pv == 1 && widest_ < count_ && depth >= widened_at_ + 2) count_ = widest_;
  if (pv > count_) count_ = pv;
  if (static_cast<int>(reached_.size()) < count_) {
    reached_.resize(count_, 0);
    kept_.resize(count_);
  }
  // Lines at or below the emitted depth are dropped, so the depths the GUI sees never go down.
  if (depth <= emitted_) return {}; // a repeat of a depth already shown
  reached_[pv - 1] = std::max(reached_[pv - 1], depth);
  kept_[pv - 1][depth] = std::move(line);
  // The shallowest variation sets the depth that all of them have completed; reached {19, 18, 18}
  // gives 18.
  int complete = *std::min_element(reached_.begin(), reached_.begin() + count_);
  return complete > emitted_ ? emit_up_to(complete) : std::vector<std::string>{};
}

std::vector<std::string> MultiPvCollector::emit_up_to(int depth) {
  std::set<int> depths;
  for (const auto& kept : kept_)
    for (auto line = kept.begin(); line != kept.end() && line->first <= depth; ++line)
      depths.insert(line->first);
  std::vector<std::string> lines;
  // Lines go out grouped by depth and, within a depth, by variation number.
  for (int d : depths)
    for (auto& kept : kept_) {
      auto line = kept.find(d);
      if (line != kept.end()) lines.push_back(std::move(line->second));
    }
  for (auto& kept : kept_)
    kept.erase(kept.begin(), kept.upper_bound(depth));
  emitted_ = depth;
  return lines;
}

std::vector<std::string> MultiPvCollector::flush() {
  int deepest = emitted_;
  for (const auto& kept : kept_)
    if (!kept.empty()) deepest = std::max(deepest, kept.rbegin()->first);
  std::vector<std::string> lines = emit_up_to(deepest);
  // Restarting with count_ keeps any widening or narrowing from this search.
  start(count_);
  return lines;
}

void note_multipv_setoption(MultiPvState& state, std::string_view command) {
  constexpr std::string_view kPrefix = "setoption name MultiPV value ";
  // Only this exact spelling of the option matches; any other command leaves requested unchanged.
  if (begins_with(command, kPrefix)) state.requested = int_value(command.substr(kPrefix.size()));
}

} // namespace uxbridge
