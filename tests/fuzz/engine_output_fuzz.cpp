// Fuzz target: the engine's output through the real engine reader
// (reader_loop), in the states the command loop leaves the bridge in.
//
// The input is a list of lines. A line that begins with '!' changes the
// bridge's state as the command loop would, before the reader reads the next
// line; every other line is a line the engine writes (lines longer than
// kMaxEngineLine come in pieces):
//   !a !f !z !p !r  toggle analysis, force mode, fritz mode, pondering, and
//                   waiting for a "readyok"
//   !s  a search of the engine's own starts ("go"), when none runs
//   !n  an analysis starts ("go infinite"), when no search runs
//   !h  the ponder search is confirmed ("ponderhit"), while pondering
//   !x  the running search is given up (a "stop" unanswered)
//   !m<move>   the GUI's move joins the game
//   !w !b      White or Black is on move ("white", "black")
//   !e<lines>  a position set up from edit lines separated by blanks ("edit")
//   !l<text> !t<text> !o<text>  the clock commands "level<text>",
//                               "time<text>", "otim<text>"
//   !.  the GUI asks for the status (".")
#include <cstring>

#include "base/text.h"
#include "board/edit.h"
#include "fuzz_support.h"
#include "state/game.h"
#include "state/search_start.h"
#include "uci/info.h"
#include "uci/reader.h"
#include "xboard/clock_commands.h"
#include "xboard/edit_mode.h"
#include "xboard/game.h"
#include "xboard/search_control.h"

namespace uxbridge::fuzzing {
namespace {

constexpr size_t kMaxEngineLine = 200;

Board edited_board(std::string_view lines) {
  BoardEditor editor;
  Tokenizer tokens(lines);
  while (auto line = tokens.next(" "))
    editor.apply(*line);
  return editor.board();
}

void apply(Bridge& bridge, std::string_view line) {
  std::string_view text = line.substr(std::min<size_t>(2, line.size()));
  Lock lock(bridge.mutex);
  SearchState& search = bridge.search;
  switch (line.size() > 1 ? line[1] : '\0') {
  case 'a':
    bridge.analyze_mode = !bridge.analyze_mode;
    break;
  case 'f':
    bridge.force_mode = !bridge.force_mode;
    break;
  case 'z':
    bridge.fritz_mode = !bridge.fritz_mode;
    break;
  case 'p':
    bridge.ponder_enabled = !bridge.ponder_enabled;
    break;
  case 'r':
    bridge.awaiting_readyok = !bridge.awaiting_readyok;
    break;
  case 's':
    if (search.idle()) start_search(bridge);
    break;
  case 'n':
    if (search.idle()) start_analysis(bridge);
    break;
  case 'h':
    if (search.pondering()) send_ponderhit(bridge);
    break;
  case 'x':
    if (!search.idle()) search.abandon();
    break;
  case 'm':
    add_move(bridge, text);
    break;
  case 'w':
  case 'b':
    set_side_to_move(bridge, line[1] == 'w');
    break;
  case 'e':
    start_edited_game(bridge, edited_board(text));
    break;
  case 'l':
    read_level(bridge.clock, "level" + std::string(text));
    break;
  case 't':
    read_time(bridge.clock, "time" + std::string(text));
    break;
  case 'o':
    read_otim(bridge.clock, "otim" + std::string(text));
    break;
  case '.':
    send_to_gui(bridge, status_line(bridge.info.thinking));
    break;
  }
}

} // namespace
} // namespace uxbridge::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace uxbridge;
  using namespace uxbridge::fuzzing;
  auto input = input_lines(data, size);
  bool last_line_open = size > 0 && data[size - 1] != '\n';
  DiscardSink engine, gui;
  EndRequest end;
  Bridge bridge(null_log(), engine, gui, end);
  bridge.got_uciok = true;
  end.request(EndCause::quit); // the end of the input is the expected end of the engine's output

  size_t next = 0;
  std::string pending; // engine bytes not handed over yet
  LineReader output(
      [&](char* buffer, unsigned long capacity, int&) -> long {
        if (pending.empty()) {
          for (; next < input.size() && begins_with(input[next], "!"); ++next)
            apply(bridge, input[next]);
          if (next == input.size()) return 0;
          pending = input[next++];
          if (next < input.size() || !last_line_open) pending += '\n';
        }
        size_t n = std::min<size_t>(capacity, pending.size());
        std::memcpy(buffer, pending.data(), n);
        pending.erase(0, n);
        return static_cast<long>(n);
      },
      kMaxEngineLine);
  reader_loop(bridge, output);
  return 0;
}
