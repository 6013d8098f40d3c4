// Variants through the engine's UCI_Variant option ("variant crazyhouse",
// "variant 3check", ...): the names the GUI and the engine use for them, the
// option set while the engine is idle and reset by "new", and the FENs of a
// variant game, which keep their holdings and get a check counter where the
// engine needs one. Moves, drops ("P@e4") included, pass through unchanged.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/fen.h"
#include "state/engine_description.h"

namespace uxbridge {

struct Bridge;

// Written and read by the command loop alone.
struct VariantState {
  std::string engine_name;  // the engine's name of the variant played; empty in standard chess
  std::string engine_set;   // UCI_Variant's value set by the bridge; empty: the engine's default
  bool unsupported = false; // the GUI chose a variant the engine does not play: no game until "new"
};

// The GUI's names of the variants the engine plays through its UCI_Variant
// combo, in the order of the name table ("normal" and "fischerandom" not
// among them).
std::vector<std::string> engine_variants(const EngineDescription& engine);

// The engine's name of the GUI's variant; nothing when it does not play it.
std::optional<std::string> engine_variant_name(const EngineDescription& engine,
                                               std::string_view gui_name);

// "variant NAME" with the engine idle: UCI_Variant is set (and the tablebase
// paths the GUI gave sent again after it, for the tables of the variant), and
// the next search sends the game's position first. "normal" is standard
// chess. False, with nothing sent, when the engine does not play the variant.
bool start_variant(Bridge& bridge, std::string_view gui_name);
// An unsupported variant: the game has no position until "new".
void refuse_variant(Bridge& bridge);
// "new": the engine's standard chess again, UCI_Variant reset only if the
// bridge changed it. The engine must be idle.
void end_variant(Bridge& bridge);

// A move the GUI may send without "usermove" in a variant game: a drop
// ("P@e4", "n@f6").
bool is_variant_move(const Bridge& bridge, std::string_view line);

// The GUI's FEN for the game being played: a variant game's FEN as it is
// (holdings in brackets, promoted pieces marked "~"), its missing trailing
// fields completed, and a three-check FEN without a check counter given
// "3+3" (three checks left for each side) before its move counters; else
// `read_fen`. Nothing when it cannot go to the engine, also after an
// unsupported variant.
std::optional<Fen> read_game_fen(const Bridge& bridge, std::string_view text);

// The variant FEN rules of `read_game_fen`, for the engine's variant name.
std::optional<Fen> read_variant_fen(std::string_view text, std::string_view engine_variant);

} // namespace uxbridge
