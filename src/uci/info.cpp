#include "uci/info.h"

#include "base/text.h"
#include "uci/engine_line.h"

namespace uxbridge {
namespace {

constexpr std::string_view kFirstDelimiters = kUciTokenEnds;
constexpr std::string_view kBlank = kUciBlanks;

// "currmovenumber N" or "currmove M", read wherever they stand (in analysis only).
void read_current_move(ThinkingRecord& record, std::string_view key, std::string_view value) {
  if (key == "currmove") {
    record.currmove = without_line_end(value);
    return;
  }
  record.currmovenumber = int_value(value);
  if (record.currmovenumber > record.max_currmovenumber)
    record.max_currmovenumber = record.currmovenumber;
}

// The GUI's form of a mate score: protocol 2 has its own (the GUI then shows
// the mate as such), protocol 1 keeps the older one.
std::string mate_score(long long n, MateScores form) {
  if (form == MateScores::protocol2) return std::to_string(n > 0 ? 100000 + n : -100000 + n);
  return std::to_string(n > 0 ? 32767 - 2 * n : -32767 - 2 * n);
}

// "mate 0" is the side on move mated, not mating: no mate in one.
void apply_mate(InfoState& state, int n, MateScores form) {
  state.mate_in_one = n == 1;
  if (n != 0) state.thinking.score = mate_score(n, form);
}

bool takes_a_value(std::string_view key) {
  for (std::string_view k :
       {"depth", "nodes", "time", "seldepth", "nps", "hashfull", "currmove", "currmovenumber"})
    if (key == k) return true;
  return false;
}

// Reads the keys of the line, the first token already taken; true when the
// line itself carried a score. The scan ends at "pv" (the rest is the
// variation), at "string" (the rest is free text) and where a value is missing.
bool scan_keys(InfoState& state, Tokenizer& tokens, std::string_view token, bool analyze_mode,
               MateScores form) {
  ThinkingRecord& record = state.thinking;
  bool scored = false;
  for (;;) {
    if (token == "pv") {
      record.pv = rest_of_line(tokens.rest());
      return scored;
    }
    if (token == "string") return scored;
    if (takes_a_value(token)) {
      auto value = tokens.next(kBlank);
      if (!value) return scored;
      if (token == "depth") record.depth = without_line_end(*value);
      if (token == "nodes") record.nodes = without_line_end(*value);
      if (token == "time") record.time = std::to_string(int_value(*value) / 10);
      bool current_move = token == "currmove" || token == "currmovenumber";
      if (current_move && analyze_mode) read_current_move(record, token, *value);
    } else if (token == "score") {
      auto kind = tokens.next(kBlank);
      if (!kind) return scored;
      if (*kind == "cp" || *kind == "mate") {
        auto value = tokens.next(kBlank);
        if (!value) return scored;
        if (*kind == "cp") {
          record.score = without_line_end(*value);
          state.mate_in_one = false;
        } else {
          apply_mate(state, int_value(*value), form);
        }
        scored |= !record.score.empty() && (*kind == "cp" || int_value(*value) != 0);
      }
    }
    auto next = tokens.next(kBlank);
    if (!next) return scored;
    token = *next;
  }
}

} // namespace

std::optional<std::string> apply_info_line(InfoState& state, std::string_view line,
                                           bool analyze_mode, MateScores form) {
  if (!state.started) {
    state.thinking = {};
    state.started = true;
  }
  Tokenizer tokens(line);
  tokens.next(kFirstDelimiters); // "info"
  auto first = tokens.next(kFirstDelimiters);
  bool output = first && *first != "hashfull" && *first != "nps";
  bool scored = first && scan_keys(state, tokens, *first, analyze_mode, form);
  if (!output || !scored) return std::nullopt;
  return thinking_line(state.thinking);
}

namespace {

// printf's "%*s", without printf: this runs for every line a search prints.
void append_right_aligned(std::string& out, std::string_view text, size_t width) {
  if (text.size() < width) out.append(width - text.size(), ' ');
  out += text;
}

std::string_view or_zero(const std::string& field) {
  return field.empty() ? std::string_view("0") : std::string_view(field);
}

} // namespace

// "%2s %10s %10s %10s %s" of depth, score, time, nodes and the PV. The GUI
// reads no score from a line with a field missing, so a field the engine has
// not sent is 0.
std::string thinking_line(const ThinkingRecord& r) {
  std::string line;
  line.reserve(36 + r.depth.size() + r.pv.size());
  append_right_aligned(line, or_zero(r.depth), 2);
  line += ' ';
  append_right_aligned(line, or_zero(r.score), 10);
  line += ' ';
  append_right_aligned(line, or_zero(r.time), 10);
  line += ' ';
  append_right_aligned(line, or_zero(r.nodes), 10);
  line += ' ';
  line += r.pv;
  return line;
}

// XBoard stops asking for the status once a reply fails to parse, so a field
// the search has not reported yet goes out as 0 rather than empty.
std::string status_line(const ThinkingRecord& r) {
  auto field = [](const std::string& text) { return text.empty() ? "0" : text.c_str(); };
  // The engine's numbers may be anything: the difference can exceed an int.
  long long left = static_cast<long long>(r.max_currmovenumber) - r.currmovenumber;
  return format("stat01: %s %s %s %lld %d %s", field(r.time), field(r.nodes), field(r.depth), left,
                r.max_currmovenumber, r.currmove.c_str());
}

} // namespace uxbridge
