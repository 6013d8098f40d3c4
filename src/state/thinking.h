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
  std::string mate_text; // "White mates" / "Black mates", sent after the next move reply
};

} // namespace uxbridge
