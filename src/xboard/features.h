// What the bridge declares to a GUI of protocol version 2, and the GUI's
// option and settings commands turned into the engine's "setoption" lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/engine_description.h"

namespace uxbridge {

// The "feature" lines that answer "protover N" (N >= 2), "feature done=1"
// last. `engine_command` names the engine when it gave no "id name".
std::vector<std::string> feature_lines(const EngineDescription& engine,
                                       std::string_view engine_command);

// The text of the option feature for one engine option ("Skill Level -spin
// 20 0 20"); nothing for an option the GUI drives through commands of its
// own (Hash, Threads, Ponder, the tablebase paths, the UCI_ options a GUI
// sets) and for one that cannot be written (a double quote, an unknown type).
std::optional<std::string> option_feature(const EngineOption& option);

// The engine command for the GUI's "option NAME=VALUE" or "option NAME",
// given the text after "option ": NAME is one of the declared option names
// (which may hold blanks and '='), the value keeps its blanks, a check's 0/1
// becomes false/true and "<empty>" an empty string. Nothing when no declared
// option matches or a value is missing.
std::optional<std::string> setoption_for_gui_option(const std::vector<EngineOption>& options,
                                                    std::string_view text);

// The engine command for "memory N" (Hash), "cores N" (Threads) or
// "egtpath TYPE PATH" (the path option of that tablebase type, PATH being the
// rest of the line); nothing for another line or an unknown type.
std::optional<std::string> setoption_for_setting(const EngineDescription& engine,
                                                 std::string_view line);

// The engine's file name from its command line: the first word without its
// directory and without ".exe".
std::string engine_file_name(std::string_view command_line);

} // namespace uxbridge
