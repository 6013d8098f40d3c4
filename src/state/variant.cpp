/*
 * Maps the GUI's variant names to values of the engine's UCI_Variant combo option through a fixed
 * name table, sets and resets that option, and prepares a variant game's FEN for the engine.
 * start_variant and end_variant both go through set_engine_variant, which records the value sent,
 * sends the tablebase paths again and clears the engine's position so that the next search sends
 * the game's position. read_game_fen chooses between the variant reader and read_fen from the same
 * variant state.
 */
#include "state/variant.h"

#include <algorithm>
#include <array>

#include "state/bridge.h"
#include "state/game.h"

namespace uxbridge {
namespace {

struct VariantName {
  // The engine array holds at most two names; an entry with one name leaves the second empty, and
  // that empty name ends the search in engine_variant_name.
  std::string_view gui;                   // as the protocol names it in "variant"
  std::array<std::string_view, 2> engine; // UCI_Variant values, the first the engine has wins
};

// The variants whose moves and FENs reach the engine in the GUI's own
// notation: boards of eight ranks (XBoard writes the ranks of taller boards
// from 0, UCI engines from 1). Giveaway takes an engine's "antichess"
// (no castling) when it has no "giveaway".
constexpr std::array<VariantName, 15> kVariants{{
    {"crazyhouse", {"crazyhouse"}},
    {"bughouse", {"bughouse"}},
    {"3check", {"3check", "threecheck"}},
    {"suicide", {"suicide"}},
    {"giveaway", {"giveaway", "antichess"}},
    {"losers", {"losers"}},
    {"atomic", {"atomic"}},
    {"nocastle", {"nocastle"}},
    {"knightmate", {"knightmate"}},
    {"seirawan", {"seirawan"}},
    {"shatranj", {"shatranj"}},
    {"makruk", {"makruk"}},
    {"asean", {"asean"}},
    {"capablanca", {"capablanca"}},
    {"gothic", {"gothic"}},
}};

// The GUI's name for standard chess; start_variant ends any variant on it instead of looking it up
// in the table.
constexpr std::string_view kStandardChess = "normal";

// Set by "egtpath"; after a change of variant the engine loads its tables
// again from the path.
constexpr std::array<std::string_view, 3> kTablebasePaths{"SyzygyPath", "GaviotaTbPath",
                                                          "NalimovPath"};

// Only a combo counts; an option of that name with another type gives nothing, so no variant is
// then offered.
const EngineOption* variant_option(const EngineDescription& engine) {
  const EngineOption* option = find_option(engine, "UCI_Variant");
  return option && option->type == "combo" ? option : nullptr;
}

// Returns the engine's own spelling of the matching choice, which is what goes into the setoption
// command.
const std::string* engine_choice(const EngineOption& option, std::string_view name) {
  for (const std::string& choice : option.choices)
    if (same_option_name(choice, name)) return &choice;
  return nullptr;
}

// The engine's value for standard chess: "chess" when it offers that, else its default.
std::string standard_value(const EngineOption& option) {
  const std::string* chess = engine_choice(option, "chess");
  return chess ? *chess : option.default_value;
}

void resend_tablebase_paths(Bridge& bridge) {
  // Keys are compared from their sixteenth character on, past "setoption name "; std::min turns a
  // shorter key into an empty name that matches no path.
  for (const auto& [key, command] : bridge.protocol.settings_sent) {
    std::string_view name =
        std::string_view(key).substr(std::min(key.size(), sizeof "setoption name " - 1));
    for (std::string_view path : kTablebasePaths)
      if (same_option_name(name, path)) send_to_engine(bridge, command + "\n");
  }
}

// The variant is set before the paths are sent again, so that the engine loads the tables of the
// new variant.
void set_engine_variant(Bridge& bridge, const EngineOption& option, const std::string& value) {
  send_to_engine(bridge, "setoption name " + option.name + " value " + value + "\n");
  bridge.variant.engine_set = value;
  resend_tablebase_paths(bridge);
  bridge.engine_position.clear(); // the engine's board is that of the new variant now
}

// Runs of blanks and tabs give no empty fields: "w  b" gives "w" and "b".
std::vector<std::string_view> fields_of(std::string_view text) {
  std::vector<std::string_view> fields;
  for (size_t at = 0; at < text.size();) {
    size_t begin = text.find_first_not_of(" \t", at);
    if (begin == std::string_view::npos) break;
    size_t end = std::min(text.find_first_of(" \t", begin), text.size());
    fields.push_back(text.substr(begin, end - begin));
    at = end;
  }
  return fields;
}

bool digits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "3+3" (checks left) or "+0+0" (checks given).
bool check_counter(std::string_view field) {
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  size_t plus = field.find('+');
  return plus != std::string_view::npos && digits(field.substr(0, plus)) &&
         digits(field.substr(plus + 1));
}

// "3check" counts 3 checks; nothing for a variant without a check counter.
std::optional<char> checks_to_win(std::string_view engine_variant) {
  // "threecheck" has no leading digit, so it is given '3'; another six-character name such as
  // "5check" yields its own digit.
  if (engine_variant == "threecheck") return '3';
  if (engine_variant.size() == 6 && engine_variant.substr(1) == "check" &&
      digits(engine_variant.substr(0, 1)))
    return engine_variant[0];
  return std::nullopt;
}

} // namespace

std::vector<std::string> engine_variants(const EngineDescription& engine) {
  std::vector<std::string> names;
  for (const VariantName& variant : kVariants)
    if (engine_variant_name(engine, variant.gui)) names.emplace_back(variant.gui);
  return names;
}

std::optional<std::string> engine_variant_name(const EngineDescription& engine,
                                               std::string_view gui_name) {
  const EngineOption* option = variant_option(engine);
  if (!option) return std::nullopt;
  for (const VariantName& variant : kVariants) {
    if (variant.gui != gui_name) continue;
    for (std::string_view name : variant.engine) {
      // An empty name is an unused second slot.
      if (name.empty()) break;
      if (const std::string* choice = engine_choice(*option, name)) return *choice;
    }
  }
  return std::nullopt;
}

bool start_variant(Bridge& bridge, std::string_view gui_name) {
  if (gui_name == kStandardChess) {
    end_variant(bridge);
    return true;
  }
  auto name = engine_variant_name(bridge.engine_description, gui_name);
  if (!name) return false;
  bridge.variant.unsupported = false;
  bridge.variant.engine_name = *name;
  // Choosing the variant already set sends nothing and keeps the engine's position.
  if (bridge.variant.engine_set != *name)
    set_engine_variant(bridge, *variant_option(bridge.engine_description), *name);
  return true;
}

void refuse_variant(Bridge& bridge) {
  bridge.variant.engine_name.clear();
  bridge.variant.unsupported = true;
  // With engine_name empty, drops are not taken as moves, and read_game_fen gives nothing while
  // unsupported is set.
  refuse_set_up_position(bridge);
}

void end_variant(Bridge& bridge) {
  bridge.variant.engine_name.clear();
  bridge.variant.unsupported = false;
  // When the bridge never changed UCI_Variant, the engine still has its default and nothing is
  // sent.
  if (bridge.variant.engine_set.empty()) return;
  const EngineOption& option = *variant_option(bridge.engine_description);
  set_engine_variant(bridge, option, standard_value(option));
  // set_engine_variant stored the standard value; clearing it marks the engine as back at its
  // default.
  bridge.variant.engine_set.clear();
}

bool is_variant_move(const Bridge& bridge, std::string_view line) {
  constexpr std::string_view kPieces = "PNBRQKpnbrqk";
  // "P@e4": 'P' is a piece letter, '@' follows, file 'e' lies within a to l and rank '4' within 1
  // to 9.
  return !bridge.variant.engine_name.empty() && line.size() >= 4 &&
         kPieces.find(line[0]) != std::string_view::npos && line[1] == '@' && line[2] >= 'a' &&
         line[2] <= 'l' && line[3] >= '1' && line[3] <= '9';
}

std::optional<Fen> read_game_fen(const Bridge& bridge, std::string_view text) {
  if (bridge.variant.unsupported) return std::nullopt;
  if (!bridge.variant.engine_name.empty())
    return read_variant_fen(text, bridge.variant.engine_name);
  return read_fen(text, bridge.chess960.active);
}

std::optional<Fen> read_variant_fen(std::string_view text, std::string_view engine_variant) {
  std::vector<std::string_view> fields = fields_of(text);
  // Six FEN fields plus an optional check counter allow at most seven.
  if (fields.size() < 2 || fields.size() > 7) return std::nullopt;
  if (fields[1] != "w" && fields[1] != "b") return std::nullopt;
  // The counter is looked for from the third field on, past the board and the side to move.
  bool has_counter = std::any_of(fields.begin() + 2, fields.end(), check_counter);
  // With only "BOARD w" given, fields 2 to 5 are filled from here, giving "BOARD w - - 0 1".
  const std::string_view defaults[] = {"", "", "-", "-", "0", "1"};
  if (!has_counter)
    for (size_t i = fields.size(); i < 6; ++i)
      fields.push_back(defaults[i]);
  // Declared outside the if because fields keeps a view of it until the text is joined.
  std::string counter;
  // A complete six-field three-check FEN "B w KQkq - 0 1" becomes "B w KQkq - 3+3 0 1".
  if (auto checks = checks_to_win(engine_variant); checks && !has_counter && fields.size() == 6) {
    counter = std::string{*checks, '+', *checks};
    fields.insert(fields.begin() + 4, counter);
  }
  Fen fen;
  fen.board.fill('.'); // not read: the bridge follows no variant's board
  fen.white_to_move = fields[1] == "w";
  // The fields are joined with single blanks, so tabs and runs of blanks in the GUI's text become
  // one blank.
  for (std::string_view field : fields) {
    if (!fen.text.empty()) fen.text += ' ';
    fen.text += field;
  }
  return fen;
}

} // namespace uxbridge
