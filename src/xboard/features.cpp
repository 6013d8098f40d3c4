/*
 * Builds the answer to "protover 2" from the engine's UCI description and turns the GUI's later
 * option and settings commands back into "setoption" lines. feature_lines puts out one protocol
 * line and, for a Chess960 engine, the castling feature. It follows them with an option feature
 * for each option that option_feature accepts, then "feature done=1". The protocol line lists the
 * variants, and its memory, smp and egt entries depend on which engine options exist.
 * setoption_for_gui_option only matches options that option_feature would declare, so the GUI can
 * only set what it was offered.
 */
#include "xboard/features.h"

#include <algorithm>
#include <array>

#include "base/text.h"
#include "state/variant.h"

namespace uxbridge {
namespace {

// Slides a window the size of `word` along `name` and compares each window with same_option_name:
// "SyzygyPath" mentions "path".
bool name_mentions(std::string_view name, std::string_view word) {
  for (size_t i = 0; i + word.size() <= name.size(); ++i)
    if (same_option_name(name.substr(i, word.size()), word)) return true;
  return false;
}

// Options the GUI sets through commands of its own (UCI_Chess960 follows
// "variant"), or that a GUI of this protocol must not change.
constexpr std::array<std::string_view, 14> kDrivenByTheGui{
    "Hash",
    "Threads",
    "Ponder",
    "SyzygyPath",
    "GaviotaTbPath",
    "NalimovPath",
    "UCI_AnalyseMode",
    "UCI_Chess960",
    "UCI_Opponent",
    "UCI_ShowCurrLine",
    "UCI_ShowRefutations",
    "UCI_EngineAbout",
    "UCI_SetPositionValue",
    "UCI_Variant",
};

struct Tablebase {
  std::string_view type; // as the GUI names it in "egt" and "egtpath"
  std::string_view option;
};
constexpr std::array<Tablebase, 3> kTablebases{{
    {"syzygy", "SyzygyPath"},
    {"gaviota", "GaviotaTbPath"},
    {"nalimov", "NalimovPath"},
}};

// Fischer Random is offered to the GUI only for an engine with a
// UCI_Chess960 option.
bool plays_chess960(const EngineDescription& engine) {
  // The option must exist and be of type check.
  const EngineOption* option = find_option(engine, "UCI_Chess960");
  return option && option->type == "check";
}

// A double quote would end the quoted option="..." text early.
bool writable(std::string_view text) {
  return text.find('"') == std::string_view::npos;
}

bool all_writable(const EngineOption& o) {
  if (!writable(o.name) || !writable(o.default_value) || !writable(o.min) || !writable(o.max))
    return false;
  for (const std::string& choice : o.choices)
    if (!writable(choice)) return false;
  return true;
}

// An empty default is written as "<empty>", which setoption_for_gui_option turns back into an
// empty value.
std::string or_empty_marker(const std::string& value) {
  return value.empty() ? "<empty>" : value;
}

std::string spin_values(const EngineOption& o) {
  // Missing fields fall back: default, else min, else "0". Example: default empty, min "1", max
  // empty gives "1 1 1".
  std::string value = !o.default_value.empty() ? o.default_value : !o.min.empty() ? o.min : "0";
  return value + ' ' + (o.min.empty() ? value : o.min) + ' ' + (o.max.empty() ? value : o.max);
}

std::optional<std::string> combo_values(const EngineOption& o) {
  if (o.choices.empty()) return std::nullopt;
  std::string text;
  for (const std::string& choice : o.choices) {
    // Example: choices {a, b} with default b give "a /// *b".
    if (!text.empty()) text += " /// ";
    if (choice == o.default_value) text += '*';
    text += choice;
  }
  return text;
}

std::string string_kind(const EngineOption& o) {
  // "file" is tested first, so a name with both words gets -file.
  if (name_mentions(o.name, "file")) return "-file ";
  if (name_mentions(o.name, "path")) return "-path ";
  return "-string ";
}

std::string quoted_name(const EngineDescription& engine, std::string_view engine_command) {
  std::string name = engine.name.empty() ? engine_file_name(engine_command) : engine.name;
  for (char& c : name)
    if (c == '"') c = '\'';
  return '"' + name + '"';
}

std::string protocol_features(const EngineDescription& engine, std::string_view engine_command) {
  std::string line = "feature ping=1 setboard=1 usermove=1 san=0 time=1 sigint=0 sigterm=0 "
                     "colors=0 draw=0 reuse=1 analyze=1 nps=0 variants=\"normal";
  // Fischer Random joins the variants only when the engine has a check-type UCI_Chess960 option.
  if (plays_chess960(engine)) line += ",fischerandom";
  for (const std::string& name : engine_variants(engine))
    line += ',' + name;
  line += '"';
  if (find_option(engine, "Hash")) line += " memory=1";
  if (find_option(engine, "Threads")) line += " smp=1";
  std::string egt;
  // Tablebase types appear in table order, such as "syzygy,nalimov", and only those whose path
  // option the engine has.
  for (const Tablebase& tablebase : kTablebases) {
    if (!find_option(engine, tablebase.option)) continue;
    if (!egt.empty()) egt += ',';
    egt += tablebase.type;
  }
  if (!egt.empty()) line += " egt=\"" + egt + '"';
  return line + " myname=" + quoted_name(engine, engine_command);
}

// Not in the protocol document, but XBoard takes it: castling in Fischer
// Random then comes as the king onto its rook instead of "O-O" / "O-O-O".
constexpr std::string_view kCastlingFeature = "feature oocastle=0";

std::string truth_of(std::string_view value) {
  // A check's 1 and 0 become true and false; any other value passes as it is.
  if (value == "1") return "true";
  if (value == "0") return "false";
  return std::string(value);
}

} // namespace

std::optional<std::string> option_feature(const EngineOption& o) {
  for (std::string_view driven : kDrivenByTheGui)
    if (same_option_name(o.name, driven)) return std::nullopt;
  if (!all_writable(o)) return std::nullopt;
  if (o.type == "button") return o.name + " -button";
  if (o.type == "check")
    return o.name + " -check " + (same_option_name(o.default_value, "true") ? "1" : "0");
  if (o.type == "spin") return o.name + " -spin " + spin_values(o);
  if (o.type == "string") return o.name + ' ' + string_kind(o) + or_empty_marker(o.default_value);
  if (o.type == "combo") {
    auto values = combo_values(o);
    if (values) return o.name + " -combo " + *values;
  }
  // A combo without choices and any unknown type give nothing.
  return std::nullopt;
}

std::vector<std::string> feature_lines(const EngineDescription& engine,
                                       std::string_view engine_command) {
  std::vector<std::string> lines{protocol_features(engine, engine_command)};
  if (plays_chess960(engine)) lines.emplace_back(kCastlingFeature);
  for (const EngineOption& option : engine.options)
    if (auto feature = option_feature(option))
      lines.push_back("feature option=\"" + *feature + '"');
  lines.push_back("feature done=1");
  return lines;
}

std::optional<std::string> setoption_for_gui_option(const std::vector<EngineOption>& options,
                                                    std::string_view text) {
  const EngineOption* match = nullptr;
  for (const EngineOption& option : options) {
    std::string_view name = option.name;
    // An option is named when the text is its name alone or its name followed by '='. With options
    // "A" and "A=B", the text "A=B=3" names both, and the longer one wins with value "3".
    bool names_it = text == name || (begins_with(text, name) && text.size() > name.size() &&
                                     text[name.size()] == '=');
    // Only options offered to the GUI can be set.
    if (!names_it || !option_feature(option)) continue;
    if (!match || name.size() > match->name.size()) match = &option;
  }
  if (!match) return std::nullopt;
  std::string command = "setoption name " + match->name;
  if (match->type == "button") return command;
  // Every type but button needs a '=' and a value.
  if (text.size() == match->name.size()) return std::nullopt;
  std::string_view value = text.substr(match->name.size() + 1);
  if (match->type == "check") return command + " value " + truth_of(value);
  if (value == "<empty>") value = {};
  return command + " value " + std::string(value);
}

std::optional<std::string> setoption_for_setting(const EngineDescription& engine,
                                                 std::string_view line) {
  auto named = [&](std::string_view canonical) {
    const EngineOption* option = find_option(engine, canonical);
    // The engine's own spelling is used when it declared the option; otherwise the usual name is
    // used.
    return "setoption name " + (option ? option->name : std::string(canonical)) + " value ";
  };
  Tokenizer tokens(line);
  auto keyword = tokens.next(" ");
  auto value = tokens.next(" ");
  if (!keyword || !value) return std::nullopt;
  // Example: "memory 64" gives "setoption name Hash value 64".
  if (*keyword == "memory") return named("Hash") + std::to_string(int_value(*value));
  if (*keyword == "cores") return named("Threads") + std::to_string(int_value(*value));
  if (*keyword != "egtpath") return std::nullopt;
  std::string_view path = tokens.rest();
  // Leading blanks of the path are dropped; an all-blank rest becomes empty because min guards
  // against npos.
  path.remove_prefix(std::min(path.find_first_not_of(' '), path.size()));
  for (const Tablebase& tablebase : kTablebases)
    if (*value == tablebase.type) return named(tablebase.option) + std::string(path);
  return std::nullopt;
}

std::string engine_file_name(std::string_view command_line) {
  size_t begin = command_line.find_first_not_of(" \t");
  std::string_view word = begin == std::string_view::npos ? "" : command_line.substr(begin);
  // A quoted first word runs to the matching quote, or to the end of the line when it is not
  // closed.
  if (!word.empty() && (word.front() == '"' || word.front() == '\'')) {
    char quote = word.front();
    word.remove_prefix(1);
    word = word.substr(0, word.find(quote));
  } else {
    word = word.substr(0, word.find_first_of(" \t"));
  }
  size_t slash = word.find_last_of("/\\");
  // Both '/' and '\' count as directory separators.
  if (slash != std::string_view::npos) word.remove_prefix(slash + 1);
  // Requiring more than four characters keeps a bare ".exe" intact; the suffix is compared with
  // same_option_name.
  if (word.size() > 4 && same_option_name(word.substr(word.size() - 4), ".exe")) word.remove_suffix(4);
  return std::string(word);
}

} // namespace uxbridge
