// The engine's command line and directory and the engine options, from the
// configuration file or the command line.
#pragma once

#include <string>

namespace uxbridge {

struct Settings {
  std::string exe; // engine command line
  std::string dir; // engine working directory
  int hashMB = 1;
  int ntbcacheMB = 1;
  std::string ntb_path;
  std::string style; // sent only when not empty
  int threads = 0;   // sent only when not 0
};

} // namespace uxbridge
