#include "uci/info.h"

#include "app/text.h"

namespace uxbridge {
namespace {

constexpr std::string_view kFirstDelimiters = " \n";
constexpr std::string_view kBlank = " ";

void read_move_number(ThinkingRecord& record, Tokenizer& tokens) {
  auto number = tokens.next(kBlank);
  if (!number) return;
  record.currmovenumber = int_value(*number);
  if (record.currmovenumber > record.max_currmovenumber)
    record.max_currmovenumber = record.currmovenumber;
  auto key = tokens.next(kBlank);
  if (!key || *key != "currmove") return;
  if (auto move = tokens.next(kFirstDelimiters)) record.currmove = without_line_end(*move);
}

void apply_mate(InfoState& state, int n, bool engine_is_white) {
  if (n == 0 || n == 1)
    state.mate_text = engine_is_white ? "White mates" : "Black mates";
  else
    state.mate_text.clear();
  long long mate = n;
  if (n > 0) state.thinking.score = std::to_string(32767 - 2 * mate);
  if (n < 0) state.thinking.score = std::to_string(-32767 - 2 * mate);
}

// Reads the keys of the line, the first token already taken; false when the
// line ended inside a key.
void scan_keys(InfoState& state, Tokenizer& tokens, std::string_view token, bool engine_is_white) {
  ThinkingRecord& record = state.thinking;
  for (;;) {
    if (token == "pv") {
      record.pv = tokens.rest();
      return;
    }
    if (token == "depth" || token == "nodes" || token == "time" || token == "seldepth" ||
        token == "nps" || token == "hashfull") {
      auto value = tokens.next(kBlank);
      if (!value) return;
      if (token == "depth") record.depth = without_line_end(*value);
      if (token == "nodes") record.nodes = without_line_end(*value);
      if (token == "time") record.time = std::to_string(int_value(*value) / 10);
    } else if (token == "score") {
      auto kind = tokens.next(kBlank);
      if (!kind) return;
      if (*kind == "cp" || *kind == "mate") {
        auto value = tokens.next(kBlank);
        if (!value) return;
        if (*kind == "cp")
          record.score = without_line_end(*value);
        else
          apply_mate(state, int_value(*value), engine_is_white);
      }
    }
    auto next = tokens.next(kBlank);
    if (!next) return;
    token = *next;
  }
}

} // namespace

std::optional<std::string> apply_info_line(InfoState& state, std::string_view line,
                                           bool engine_is_white, bool analyze_mode) {
  bool output = !begins_with(line, "info hashfull") && !begins_with(line, "info nps");
  if (!state.started) {
    state.thinking = {};
    state.started = true;
  }
  Tokenizer tokens(line.size() > 5 ? line.substr(5) : std::string_view{});
  auto first = tokens.next(kFirstDelimiters);
  if (first && *first == "currmovenumber") {
    if (analyze_mode) read_move_number(state.thinking, tokens);
    return std::nullopt;
  }
  if (first) scan_keys(state, tokens, *first, engine_is_white);
  if (!output || state.thinking.score.empty()) return std::nullopt;
  return thinking_line(state.thinking);
}

namespace {

// printf's "%*s", without printf: this runs for every line a search prints.
void append_right_aligned(std::string& out, std::string_view text, size_t width) {
  if (text.size() < width) out.append(width - text.size(), ' ');
  out += text;
}

} // namespace

// "%2s %10s %10s %10s %s" of depth, score, time, nodes and the PV.
std::string thinking_line(const ThinkingRecord& r) {
  std::string line;
  line.reserve(36 + r.depth.size() + r.pv.size());
  append_right_aligned(line, r.depth, 2);
  line += ' ';
  append_right_aligned(line, r.score, 10);
  line += ' ';
  append_right_aligned(line, r.time, 10);
  line += ' ';
  append_right_aligned(line, r.nodes, 10);
  line += ' ';
  line += r.pv;
  return line;
}

// XBoard stops asking for the status once a reply fails to parse, so a field
// the search has not reported yet goes out as 0 rather than empty.
std::string status_line(const ThinkingRecord& r) {
  auto field = [](const std::string& text) { return text.empty() ? "0" : text.c_str(); };
  return format("stat01: %s %s %s %d %d %s", field(r.time), field(r.nodes), field(r.depth),
                r.max_currmovenumber - r.currmovenumber, r.max_currmovenumber, r.currmove.c_str());
}

} // namespace uxbridge
