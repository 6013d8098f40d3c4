/*
 * Refuses a position the engine cannot take and keeps the game refusing moves while
 * bridge.no_position is set. refuse_position marks the position refused, logs it and tells the
 * GUI; refused_without_position screens each GUI line in that state, answering moves with "Illegal
 * move" and dropping commands that would search or change the position.
 */
#include "xboard/illegal_position.h"

#include "base/text.h"
#include "state/game.h"
#include "xboard/commands.h"

namespace uxbridge {
namespace {

void refuse_move(Bridge& bridge, std::string_view move) {
  send_to_gui(bridge, "Illegal move: " + std::string(move));
}

void drop(Bridge& bridge, const std::string& line) {
  bridge.log.write_parts({"no position for the engine: <", line, "> dropped\n"});
}

} // namespace

void refuse_position(Bridge& bridge, std::string_view text) {
  refuse_set_up_position(bridge);
  bridge.log.write("illegal position: moves are refused until new, setboard or edit\n");
  send_to_gui(bridge, "tellusererror " + std::string(text));
}

bool refused_without_position(Bridge& bridge, const std::string& line) {
  if (!bridge.no_position) return false;
  // usermove, playother and hint are version-2 words; under version 1 they fall through to
  // classify like any other line.
  if (bridge.protocol.version >= 2) {
    std::string_view text = line;
    std::string_view word = text.substr(0, text.find(' '));
    if (word == "usermove") {
      // A bare "usermove" gives an empty move text in the reply.
      refuse_move(bridge, word.size() < text.size() ? text.substr(word.size() + 1) : "");
      return true;
    }
    if (word == "playother" || word == "hint") {
      drop(bridge, line);
      return true;
    }
  }
  switch (classify(line)) {
  case Command::move:
    refuse_move(bridge, line);
    return true;
  case Command::analyze:
    // Only the flag is set; the analysis starts once a position exists.
    bridge.analyze_mode = true;
    return true;
  case Command::go:
  case Command::move_now:
  case Command::undo:
  case Command::remove:
  case Command::white:
  case Command::black:
    drop(bridge, line);
    return true;
  // Other lines, such as "new", "setboard" or "edit", go on to their usual handlers.
  default:
    return false;
  }
}

} // namespace uxbridge
