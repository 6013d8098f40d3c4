// The GUI's side of the protocol: its version, whether it wants thinking
// output, and the replies and engine commands held back while the engine
// searches for its own move.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace uxbridge {

struct Bridge;

// A line that may not go out while the engine searches for its own move:
// a "pong" must follow the move, and an engine option waits for the search
// to end.
struct HeldLine {
  enum class To { gui, engine } to;
  std::string text; // without a line end
};

struct ProtocolState {
  int version = 1;            // from "protover N"; 1 until a GUI says 2 or more
  bool post = false;          // thinking output wanted: "post" until "nopost"
  std::vector<HeldLine> held; // in the order the GUI's commands asked for them
  // The last engine command for each of the GUI's settings ("memory", "cores",
  // "egtpath"), which XBoard repeats before every game: a repeat is not sent
  // again (Stockfish clears and reallocates its hash table for every Hash).
  std::map<std::string, std::string> settings_sent;
  // The reply the engine expected to its last relayed move, valid while the
  // game is still the one it was given for.
  std::string hint;
  std::string hint_moves;
  std::string hint_fen;
};

// The engine searches for a move of its own (not an analysis, not a ponder
// search): a "pong" or an engine option has to wait until it has moved.
bool engine_on_move(const Bridge& bridge);

// Sends `line` now, or holds it while the engine is on move.
void send_or_hold(Bridge& bridge, HeldLine line);

// Sends what was held, in order, once the engine is no longer on move.
void release_held_lines(Bridge& bridge);

// Remembers the engine's expected reply to the move it has just relayed.
void note_hint(Bridge& bridge, std::string_view ponder_move);
// That reply while the game is unchanged since; empty otherwise.
std::string current_hint(const Bridge& bridge);

} // namespace uxbridge
