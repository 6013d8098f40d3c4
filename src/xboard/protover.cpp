/*
 * Dispatches the protocol-version-2 commands and the few version-independent ones through the
 * kCommands table. handle_protocol_command splits off the first word, finds its entry, passes on
 * version-2-only words while the version is below 2, and gives the handler either the arguments or
 * the whole line. Handlers run with the bridge's lock held; those that change the engine's
 * position or options first stop or wait out running searches through search_control.
 * change_engine_option sends an option while the engine is idle, restarting an analysis around it,
 * while send_or_hold may hold an option or a "pong" back.
 */
#include "xboard/protover.h"

#include <algorithm>
#include <array>

#include "base/text.h"
#include "board/fen.h"
#include "state/chess960.h"
#include "state/game.h"
#include "state/search_start.h"
#include "state/variant.h"
#include "xboard/features.h"
#include "xboard/game.h"
#include "xboard/illegal_position.h"
#include "xboard/search_control.h"

namespace uxbridge {
namespace {

// Sends an engine option now, or after the engine's own search, or around
// an analysis that then starts again with the new setting.
void change_engine_option(Bridge& bridge, Lock& lock, const std::string& command) {
  bridge.log.write_parts({"engine option: ", command, "\n"});
  // The analysis's result is discarded, so the option reaches an idle engine and the restarted
  // analysis searches with it.
  if (bridge.search.analysing()) {
    stop_and_wait_for_move(bridge, lock, SearchState::Fate::discard);
    send_to_engine(bridge, command + "\n");
    start_analysis(bridge);
    return;
  }
  // A ponder search is stopped first; its move is never relayed.
  if (bridge.search.pondering()) stop_and_wait_for_pondermove(bridge, lock);
  send_or_hold(bridge, {HeldLine::To::engine, command});
}

using Handler = bool (*)(Bridge&, Lock&, std::string_view arguments);

bool protover(Bridge& bridge, Lock&, std::string_view arguments) {
  int version = int_value(arguments);
  if (version < 2) return false; // version 1 behaviour: the line goes on as before
  // The version recorded here gates every version-2-only entry and the "unknown command" replies.
  bridge.protocol.version = version;
  for (const std::string& line : feature_lines(bridge.engine_description, bridge.settings.exe))
    send_to_gui(bridge, line);
  return true;
}

// Taken and ignored, so the line is neither passed to the engine nor answered with an error.
bool consume(Bridge&, Lock&, std::string_view) {
  return true;
}

bool ping(Bridge& bridge, Lock&, std::string_view arguments) {
  // The "pong" goes through send_or_hold, like engine options, rather than straight to the GUI.
  send_or_hold(bridge, {HeldLine::To::gui, "pong " + std::string(arguments)});
  return true;
}

bool setboard(Bridge& bridge, Lock& lock, std::string_view arguments) {
  auto fen = read_game_fen(bridge, arguments);
  // Stopped whether or not the FEN was read: both refuse_position and send_new_position need an
  // idle engine.
  stop_running_search(bridge, lock);
  if (!fen) {
    refuse_position(bridge, "Illegal position: " + std::string(arguments));
    return true;
  }
  start_fen_game(bridge, *fen);
  bridge.log.write_parts({"FEN String: ", bridge.fen, "\n"});
  send_new_position(bridge, "position fen " + bridge.fen + "\n");
  return true;
}

bool usermove(Bridge& bridge, Lock& lock, std::string_view arguments) {
  // A "usermove" without a move is taken and ignored.
  if (!arguments.empty()) gui_move(bridge, lock, move_from_gui(bridge, arguments));
  return true;
}

// "variant fischerandom" with an engine that has UCI_Chess960, or a variant
// of the engine's UCI_Variant; any other leaves the game without a position
// until "new", so that no move of it is taken as standard chess.
bool variant(Bridge& bridge, Lock& lock, std::string_view arguments) {
  // Both outcomes change the game, so whatever runs is stopped first.
  stop_running_search(bridge, lock);
  // "fischerandom" goes to start_chess960, any other name to start_variant; true from either keeps
  // the game in that variant.
  if (arguments == "fischerandom" ? start_chess960(bridge) : start_variant(bridge, arguments))
    return true;
  send_to_gui(bridge, "Error (unsupported variant): " + std::string(arguments));
  refuse_variant(bridge);
  return true;
}

// "accepted oocastle" / "rejected oocastle": the GUI's castling notation.
bool accepted(Bridge& bridge, Lock&, std::string_view arguments) {
  // Only "oocastle" is noted; any other accepted or rejected feature is ignored.
  if (arguments == "oocastle") bridge.chess960.oocastle_rejected = false;
  return true;
}

bool rejected(Bridge& bridge, Lock&, std::string_view arguments) {
  if (arguments == "oocastle") bridge.chess960.oocastle_rejected = true;
  return true;
}

bool option(Bridge& bridge, Lock& lock, std::string_view arguments) {
  // An option with no matching engine option is only logged.
  auto command = setoption_for_gui_option(bridge.engine_description.options, arguments);
  if (command) {
    // The MultiPV setting is noted before the option is sent.
    note_multipv_setoption(bridge.multipv, *command);
    change_engine_option(bridge, lock, *command);
  }
  else
    bridge.log.write("no engine option matches <%.*s>\n", static_cast<int>(arguments.size()),
                     arguments.data());
  return true;
}

bool setting(Bridge& bridge, Lock& lock, std::string_view line) {
  auto command = setoption_for_setting(bridge.engine_description, line);
  if (!command) {
    bridge.log.write("unknown setting <%.*s>\n", static_cast<int>(line.size()), line.data());
    return true;
  }
  // Keyed by the command up to " value ": "setoption name Hash value 64" is kept under "setoption
  // name Hash", so a later value for the same option replaces it.
  std::string& sent = bridge.protocol.settings_sent[command->substr(0, command->find(" value "))];
  // A repeated setting is skipped, so sending the same "memory" again neither resends it nor
  // restarts an analysis.
  if (sent == *command) return true;
  sent = *command;
  change_engine_option(bridge, lock, *command);
  return true;
}

bool fixed_time(Bridge& bridge, Lock&, std::string_view arguments) {
  bridge.clock.movetime_ms = movetime_for(arguments);
  return true;
}

bool depth_limit(Bridge& bridge, Lock&, std::string_view arguments) {
  // A negative depth is stored as 0.
  bridge.clock.depth = std::max(0, int_value(arguments));
  return true;
}

bool post(Bridge& bridge, Lock&, std::string_view) {
  bridge.protocol.post = true;
  return true;
}

bool nopost(Bridge& bridge, Lock&, std::string_view) {
  bridge.protocol.post = false;
  return true;
}

bool hint(Bridge& bridge, Lock&, std::string_view) {
  std::string move = current_hint(bridge);
  // With no hint nothing is sent to the GUI.
  if (!move.empty()) send_to_gui(bridge, "Hint: " + move_for_gui(bridge, move));
  return true;
}

// "ponder on" / "ponder off": ChessBase's names for "hard" and "easy",
// which Scid sends.
bool ponder(Bridge& bridge, Lock& lock, std::string_view arguments) {
  // Other arguments return false, so the line goes on to the classic commands.
  if (arguments != "on" && arguments != "off") return false;
  bridge.ponder_enabled = arguments == "on";
  // Turning pondering off also ends a ponder search already running.
  if (!bridge.ponder_enabled && bridge.search.pondering())
    stop_and_wait_for_pondermove(bridge, lock);
  return true;
}

// The engine is to play the side not on move: it waits for the GUI's move.
bool playother(Bridge& bridge, Lock& lock, std::string_view) {
  stop_running_search(bridge, lock);
  // Only force mode is left; no search starts until the GUI's move.
  bridge.force_mode = false;
  return true;
}

struct Entry {
  std::string_view word;
  bool both_versions; // false: only after "protover 2"
  bool whole_line;    // the handler takes the whole line, not what follows the word
  Handler handler;
};

// Every word in the table is distinct, so its order decides nothing; the array size must match the
// entry count.
constexpr std::array<Entry, 25> kCommands{{
    {"protover", true, false, protover},    {"st", true, false, fixed_time},
    {"sd", true, false, depth_limit},       {"post", true, false, post},
    {"nopost", true, false, nopost},        {"memory", true, true, setting},
    {"cores", true, true, setting},         {"egtpath", true, true, setting},
    {"accepted", false, false, accepted},   {"rejected", false, false, rejected},
    {"ping", false, false, ping},           {"setboard", false, false, setboard},
    {"usermove", false, false, usermove},   {"option", false, false, option},
    {"hint", false, false, hint},           {"bk", false, false, consume},
    {"draw", false, false, consume},        {"name", false, false, consume},
    {"rating", false, false, consume},      {"ics", false, false, consume},
    {"pause", false, false, consume},       {"resume", false, false, consume},
    {"playother", false, false, playother}, {"ponder", false, false, ponder},
    {"variant", false, false, variant},
}};

} // namespace

bool handle_protocol_command(Bridge& bridge, Lock& lock, const std::string& line) {
  std::string_view text = line;
  std::string_view word = text.substr(0, text.find(' '));
  for (const Entry& entry : kCommands) {
    if (word != entry.word) continue;
    // A version-2-only word under version 1 returns false, so the line goes on as under version 1.
    if (!entry.both_versions && bridge.protocol.version < 2) return false;
    // The arguments are what follows the first space: "ping 7" gives "7", a bare "post" gives an
    // empty view.
    std::string_view arguments = word.size() < text.size() ? text.substr(word.size() + 1) : "";
    return entry.handler(bridge, lock, entry.whole_line ? text : arguments);
  }
  return false;
}

bool reject_unknown_command(Bridge& bridge, const std::string& line) {
  // "quit" is never answered with an error, so it still reaches the quit handling.
  if (bridge.protocol.version < 2 || begins_with(line, "quit")) return false;
  // An empty line is taken (true) but not answered.
  if (!line.empty()) send_to_gui(bridge, "Error (unknown command): " + line);
  return true;
}

int movetime_for(std::string_view seconds) {
  int ms = seconds_to_ms(seconds);
  if (ms <= 0) return 0;
  // The margin is a twentieth of the time, at least 50 and at most 500 ms: 10 s gives 10000 - 500
  // = 9500 ms, 1 s gives 1000 - 50 = 950 ms, and 30 ms gives max(1, -20) = 1 ms.
  return std::max(1, ms - std::clamp(ms / 20, 50, 500));
}

} // namespace uxbridge
