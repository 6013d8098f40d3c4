// Fischer Random ("variant fischerandom"): the engine's UCI_Chess960 option,
// and castling between the GUI's notation and the engine's king onto its
// own rook, read off the game's board.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "board/play_board.h"

namespace uxbridge {

struct Bridge;

// Written and read by the command loop; the reader reads `active` and
// `oocastle_rejected` (lines to the GUI) under the bridge's lock.
struct Chess960State {
  bool active = false;            // from "variant fischerandom" until "new"
  bool engine_set = false;        // the engine has UCI_Chess960 true
  bool oocastle_rejected = false; // the GUI wants castling as "O-O" / "O-O-O"
};

// The engine's own name of its UCI_Chess960 option; nothing when it has none.
std::optional<std::string> chess960_option(const Bridge& bridge);

// Fischer Random from now on: the engine (which must be idle) gets
// UCI_Chess960 true unless it has it. False when the engine has no such option.
bool start_chess960(Bridge& bridge);
// Standard chess again: UCI_Chess960 false, if it was set. The engine must be idle.
void end_chess960(Bridge& bridge);

// The board of the game so far (with `extra_move` after it); nothing when
// its start position cannot be read.
std::optional<PlayBoard> game_board(const Bridge& bridge, std::string_view extra_move = {});

// The GUI's move as the engine takes it: in Fischer Random any castling
// becomes the king onto its rook; everything else is left as it is.
std::string move_from_gui(const Bridge& bridge, std::string_view move);
// The engine's move, or a reply it expects, on the game's board as it is now,
// as the GUI takes it: "O-O" / "O-O-O" for castling when the GUI rejected
// "oocastle" in Fischer Random; unchanged otherwise.
std::string move_for_gui(const Bridge& bridge, std::string_view move);
// Castling goes to the GUI as "O-O" / "O-O-O": Fischer Random with a GUI
// that rejected "oocastle".
bool gui_wants_o_o(const Bridge& bridge);
// The principal variation of the running search, written for the GUI as
// `move_for_gui` writes a move.
std::string pv_for_gui(const Bridge& bridge, std::string_view pv);

} // namespace uxbridge
