#include "uci/reader.h"

#include <algorithm>
#include <cstdio>

#include "base/text.h"
#include "engine/engine_process.h"
#include "uci/bestmove.h"
#include "uci/engine_line.h"
#include "uci/engine_options.h"
#include "uci/info.h"
#include "uci/thinking_relay.h"
#include "uci/startup_options.h"

namespace uxbridge {
namespace {

void answer_uciok(Bridge& bridge) {
  bridge.got_uciok = true;
  StartupOptions options = startup_options(bridge.settings, bridge.engine_description);
  for (const std::string& name : options.undeclared)
    bridge.log.write_parts({"the engine has no option ", name, ": not set\n"});
  for (const std::string& command : options.commands)
    send_to_engine(bridge, command + "\n");
  ++bridge.isready_sent;
  send_to_engine(bridge, "isready\n");
}

void note_readyok(Bridge& bridge) {
  // The first "readyok" completes the handshake, in the order of the engine's lines.
  if (++bridge.readyok_count == 1) bridge.end.engine_ready();
  // A readyok that a wait takes is that wait's; only one nobody waited for
  // lets the next unknown line through to the GUI.
  if (!bridge.awaiting_readyok) bridge.relay_pending = true;
}

void relay_once(Bridge& bridge, std::string_view line) {
  if (!bridge.relay_pending) return;
  bridge.log.write("readyok\n");
  bridge.relay_pending = false;
  send_to_gui(bridge, without_line_end(line));
}

// Only the running search's lines count: once a search has been told to
// stop, what it still reports belongs to a position the GUI has left.
void handle_info(Bridge& bridge, std::string_view line) {
  if (!bridge.search.reporting()) return;
  bool first_of_search = !bridge.info.started;
  MateScores form = bridge.protocol.version >= 2 ? MateScores::protocol2 : MateScores::protocol1;
  auto thinking = apply_info_line(bridge.info, line, bridge.analyze_mode, form);
  if (first_of_search) start_thinking(bridge);
  if (thinking && bridge.protocol.post) relay_thinking(bridge, line, *thinking);
}

// The engine's carriage returns go, wherever they stand: its "\r\n" line end
// becomes the bridge's "\n", and no line the bridge writes to the GUI or the
// log carries one (text mode on Windows adds its own).
void drop_carriage_returns(std::string& line) {
  line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
}

} // namespace

void handle_engine_line(Bridge& bridge, std::string_view line) {
  std::string_view command = first_word(line);
  if (command == "uciok")
    answer_uciok(bridge);
  else if (command == "readyok")
    note_readyok(bridge);
  else if (command == "info")
    handle_info(bridge, line);
  else if (command == "bestmove")
    handle_bestmove(bridge, line);
  else if (bridge.got_uciok || !read_description_line(bridge.engine_description, line))
    relay_once(bridge, line);
}

void reader_loop(Bridge& bridge, LineReader& engine_output) {
  std::string line;
  int error = 0;
  for (;;) {
    if (!readpipeline(engine_output, bridge.log, line, error)) break;
    drop_carriage_returns(line);
    bridge.log.write_parts({"input from UCI: <", line, ">\n"});
    // While more engine lines are already here, what they send each side
    // waits, and goes out with one write after the last of them (the GUI's
    // first); a line on its own is written the moment it is posted.
    if (engine_output.has_whole_line()) {
      bridge.gui.hold();
      bridge.engine.hold();
    }
    {
      std::lock_guard lock(bridge.mutex);
      handle_engine_line(bridge, line);
    }
    if (!engine_output.has_whole_line()) {
      bridge.gui.release();
      bridge.engine.release();
    }
    bridge.changed.notify_all();
  }
  // Reported before the end is asked for, so that the report is out before
  // the bridge exits.
  if (bridge.end.engine_end_unexpected()) {
    bridge.log.write("the engine's output has ended [%d]\n", error);
    std::fprintf(stderr, "Error: [%d] Read from Pipe\n", error);
    bridge.end.request(EndCause::engine_ended);
  }
  {
    std::lock_guard lock(bridge.mutex);
    bridge.reader_ended = true;
  }
  bridge.changed.notify_all();
  bridge.reader_finished.set_value();
}

} // namespace uxbridge
