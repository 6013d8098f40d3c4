/*
 * Turns the command-line arguments, without the program's name, into a StartRequest, and builds
 * the usage, version and error texts that the request calls for.
 */
#include "app/arguments.h"

#include "base/text.h"

#ifndef UXBRIDGE_VERSION
#error "UXBRIDGE_VERSION comes from the project's version in CMakeLists.txt"
#endif

namespace uxbridge {

StartRequest read_arguments(const std::vector<std::string_view>& arguments) {
  size_t count = arguments.size();
  // Trailing empty arguments are dropped, but never below two: ["sf", "", ""] becomes ["sf", ""],
  // which names an engine with an empty directory.
  while (count > 2 && arguments[count - 1].empty())
    --count;
  StartRequest request;
  // Counts the program's name too, so the two engine arguments give 3.
  request.argc = static_cast<int>(count) + 1;
  if (count == 1 && arguments[0] == "--help") {
    request.kind = StartRequest::Kind::help;
  } else if (count == 1 && arguments[0] == "--version") {
    request.kind = StartRequest::Kind::version;
  } else if (count <= 1) {
    request.kind = StartRequest::Kind::config_file;
    request.debug = count == 1 && arguments[0] == "debug";
  } else if (count == 2) {
    request.kind = StartRequest::Kind::engine;
    request.exe = arguments[0];
    request.dir = arguments[1];
  } else {
    request.kind = StartRequest::Kind::wrong_count;
  }
  return request;
}

// "@" stands for the program's name.
constexpr std::string_view kUsage = R"(Usage: @ ENGINE DIRECTORY
       @ [debug]

Lets a chess GUI that speaks the XBoard/WinBoard protocol play with a UCI
engine: the GUI starts the bridge as its engine, on standard input and
output; the bridge starts the UCI engine and translates both ways.

  ENGINE DIRECTORY   the engine's command line (in quotes when it has
                     arguments) and the directory it runs in (empty: the
                     bridge's own)
  (no argument)      the engine and its options from @.rc in the
                     current directory
  debug              the same, and the debug log @.log there
  --help, --version  this text, the version

From XBoard:
  xboard -fcp "@ stockfish /usr/games" -fd /usr/games
As XBoard's adapter for every UCI engine:
  xboard -adapterCommand '@ "%fcp" "%fd"'

The README, the example uxbridge.rc (beside the program, or installed from
the Debian package in /usr/share/doc/uxbridge) and the manual page
uxbridge(6) tell the rest.
)";

std::string usage_text(std::string_view base) {
  std::string text;
  // Every '@' in kUsage is replaced by base.
  for (char c : kUsage) {
    if (c == '@')
      text += base;
    else
      text += c;
  }
  return text;
}

std::string version_text() {
  // UXBRIDGE_VERSION must be a string literal, which the compiler joins to the literals beside it.
  return "uxbridge " UXBRIDGE_VERSION "\n";
}

std::string wrong_arguments_text(const StartRequest& request, std::string_view config_file) {
  // argc - 1 is the count after trimming, so three arguments give "3 arguments".
  if (request.kind == StartRequest::Kind::wrong_count)
    return format("uxbridge: %d arguments; expected two, the engine's command line (in quotes "
                  "when it has arguments) and its directory; see uxbridge --help\n",
                  request.argc - 1);
  return "uxbridge: no engine: found no " + std::string(config_file) +
         " in the current directory, and no engine was named (ENGINE DIRECTORY); see "
         "uxbridge --help\n";
}

} // namespace uxbridge
