// What the engine has reported about its current search.
#pragma once

#include <string>

namespace uxbridge {

struct ThinkingRecord {
  std::string depth;
  std::string score; // centipawns, or a mate score in the form of the GUI's protocol
  std::string time;  // centiseconds
  std::string nodes;
  std::string pv; // the rest of the line after "pv", without its line end
  int currmovenumber = 0;
  int max_currmovenumber = 0;
  std::string currmove;
};

struct InfoState {
  ThinkingRecord thinking;
  bool started = false;  // false: the next info line starts a fresh record
  // The search's last score was a mate in one for the side it searches for:
  // its move mates. Cleared whenever a search starts.
  bool mate_in_one = false;
};

} // namespace uxbridge
