// The engine's command line and directory and the engine options, from the
// configuration file or the command line.
#pragma once

#include <optional>
#include <string>

namespace uxbridge {

struct Settings {
  std::string exe; // engine command line
  std::string dir; // engine working directory
  // The engine options the configuration file asks for: empty while its key
  // is absent, and then the engine keeps its own default.
  std::optional<int> hashMB;
  std::optional<int> ntbcacheMB;
  std::optional<std::string> ntb_path;
  std::optional<std::string> style; // sent only when not empty
  std::optional<int> threads;       // sent only when not 0
};

} // namespace uxbridge
