// The command line: what the bridge was asked to do, before anything is done.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace uxbridge {

struct StartRequest {
  enum class Kind {
    help,        // "--help": the usage text
    version,     // "--version"
    config_file, // no argument, or one: the configuration file names the engine
    engine,      // two: the engine command line and its directory
    wrong_count, // three or more
  };
  Kind kind = Kind::config_file;
  int argc = 1;       // the count that is judged, the program's name included
  bool debug = false; // the single argument "debug": write the log
  std::string exe;    // Kind::engine
  std::string dir;    // Kind::engine; empty: the bridge's own directory
};

// Reads the arguments after the program's name. XBoard adds an empty argument
// when the engine command ends in a quote: empty arguments beyond the second
// are dropped, while an empty engine directory is an argument like any other.
StartRequest read_arguments(const std::vector<std::string_view>& arguments);

// The text of "--help"; `base` names the configuration file.
std::string usage_text(std::string_view base);

// The text of "--version".
std::string version_text();

// Why the arguments start no engine, for a person at a terminal (the GUI gets
// "argc N != 3"); `config_file` is the file that was looked for, if any.
std::string wrong_arguments_text(const StartRequest& request, std::string_view config_file);

} // namespace uxbridge
