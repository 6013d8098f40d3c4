// The engine's command line and directory and the engine options, from the
// configuration file or the command line.
#pragma once

#include <chrono>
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

  // How long a stop waits for the engine's "bestmove", and "new" or "reset"
  // for its "readyok", before going on without.
  std::chrono::milliseconds stop_timeout{5000};
  std::chrono::milliseconds ready_timeout{30000};
};

} // namespace uxbridge
