/*
 * Decides which XBoard command a GUI line is. Each keyword in the table is tried in order as a
 * prefix of the line, and the first match wins. After the table, a square-like start marks a move,
 * then "remove" is tried, and anything else is forwarded to the engine.
 */
#include "xboard/commands.h"

#include <array>

#include "base/text.h"
#include "xboard/game.h"

namespace uxbridge {
namespace {

// A line prefix and the command it selects.
struct Keyword {
  std::string_view text;
  Command command;
};

// The order of testing; a line is the command of the first keyword it begins with.
constexpr std::array<Keyword, 23> kKeywords{{
    {"xboard", Command::ignored},   {"fritz", Command::fritz},    {"random", Command::ignored},
    {"computer", Command::ignored}, {"post", Command::ignored},   {"hard", Command::hard},
    {"easy", Command::easy},        {"force", Command::force},    {"undo", Command::undo},
    {"?", Command::move_now},       {"edit", Command::edit},      {"black", Command::black},
    {"white", Command::white},      {"result", Command::ignored}, {"level", Command::level},
    {"otim", Command::otim},        {"time", Command::time},      {"exit", Command::exit},
    {"analyze", Command::analyze},  {".", Command::status},       {"new", Command::new_game},
    {"reset", Command::reset},      {"go", Command::go},
}};

} // namespace

// Examples: "level 40 5 0" gives level, "e2e4" gives move, "remove" gives remove and "ping 3"
// gives forward.
Command classify(std::string_view line) {
  for (const Keyword& keyword : kKeywords)
    if (begins_with(line, keyword.text)) return keyword.command;
  if (is_move(line)) return Command::move;
  if (begins_with(line, "remove")) return Command::remove;
  return Command::forward;
}

} // namespace uxbridge
