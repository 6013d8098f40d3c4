/*
 * Relays the engine's info lines to the GUI. read_pv_key reads a line's variation number and bound
 * flag from the fields before "pv" or "string", and with_pv swaps the variation at the end of a
 * line for new text. relay_thinking passes a line straight on unless the collector is collecting
 * or the GUI wants O-O castling. Otherwise it rewrites the variation with pv_for_gui and, while
 * collecting, adds a bound marker. It then hands the line to the collector under its variation
 * number and depth. start_thinking starts the collector with multipv_count variations, and
 * flush_thinking empties it when the search ends.
 */
#include "uci/thinking_relay.h"

#include <algorithm>

#include "base/text.h"
#include "state/chess960.h"

namespace uxbridge {
namespace {

// An all-blank text gives an empty view; otherwise the view is cut just after its last non-blank
// character.
std::string_view without_trailing_blanks(std::string_view text) {
  size_t end = text.find_last_not_of(" \t\r\n");
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

} // namespace

PvKey read_pv_key(std::string_view info_line) {
  PvKey key;
  Tokenizer tokens(info_line);
  while (auto token = tokens.next(" \t\r\n")) {
    // Reading stops at "pv" or "string", so words in the variation or in free text are never taken
    // for fields.
    if (*token == "pv" || *token == "string") break;
    if (*token == "upperbound") key.bound = PvKey::Bound::upper;
    if (*token == "lowerbound") key.bound = PvKey::Bound::lower;
    if (*token == "multipv")
      if (auto value = tokens.next(" \t\r\n")) key.multipv = int_value(*value);
  }
  return key;
}

std::string with_pv(const std::string& thinking, std::string_view old_pv, std::string_view pv) {
  std::string_view text = without_trailing_blanks(thinking);
  old_pv = without_trailing_blanks(old_pv);
  // Example: thinking "info depth 9 pv e1g1\n" with old_pv "e1g1 " (trimmed to "e1g1") and pv
  // "O-O" gives "info depth 9 pv O-O\n".
  if (old_pv.empty() || !text.ends_with(old_pv)) return thinking;
  std::string line(text.substr(0, text.size() - old_pv.size()));
  line += pv;
  // Keeps the trailing blanks and line end of `thinking`, which start at the trimmed length.
  line.append(thinking, text.size());
  return line;
}

int multipv_count(const Bridge& bridge) {
  if (bridge.multipv.requested > 0) return bridge.multipv.requested;
  for (const EngineOption& option : bridge.engine_description.options)
    if (option.name == "MultiPV") return std::max(1, int_value(option.default_value));
  return 1;
}

void start_thinking(Bridge& bridge) {
  bridge.multipv.collector.start(multipv_count(bridge));
}

void relay_thinking(Bridge& bridge, std::string_view info_line, const std::string& thinking) {
  MultiPvCollector& collector = bridge.multipv.collector;
  if (!collector.collecting() && !gui_wants_o_o(bridge)) {
    send_thinking_to_gui(bridge, thinking);
    return;
  }
  std::string_view pv = bridge.info.thinking.pv;
  std::string shown_pv = pv_for_gui(bridge, without_trailing_blanks(pv));
  PvKey key = read_pv_key(info_line);
  // A bound score gets '?' (upper) or '!' (lower) after its variation, but only while a multipv
  // collection runs.
  if (collector.collecting() && key.bound != PvKey::Bound::exact)
    shown_pv += key.bound == PvKey::Bound::upper ? '?' : '!';
  // The line is rebuilt only when the variation shown differs from the engine's.
  std::string line =
      shown_pv == without_trailing_blanks(pv) ? thinking : with_pv(thinking, pv, shown_pv);
  int depth = int_value(bridge.info.thinking.depth);
  for (const std::string& out : collector.take(key.multipv, depth, std::move(line)))
    send_thinking_to_gui(bridge, out);
}

void flush_thinking(Bridge& bridge) {
  std::vector<std::string> lines = bridge.multipv.collector.flush();
  // The collector is emptied whether or not the GUI wants thinking output, so no lines are left
  // over for the next search.
  if (!bridge.protocol.post) return;
  for (const std::string& line : lines)
    send_thinking_to_gui(bridge, line);
}

} // namespace uxbridge
