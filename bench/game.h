// The game both sides of the end-to-end benchmark play: 141 moves (282 plies)
// of a legal game, White to start from the standard position. Stockfish played
// it against itself at 20000 nodes a move; every move was checked against its
// "go perft 1" list. The long king shuffle at the end is legal and keeps the
// game going.
#pragma once

#include <string_view>
#include <vector>

namespace bench {

inline constexpr std::string_view kGameText =
    "e2e4 c7c5 c2c3 g8f6 e4e5 f6d5 g1f3 d7d6 d2d4 c5d4 f1b5 c8d7 b5c4 e7e6 c3d4 d6e5 d4e5 "
    "d5b6 c4d3 d7c6 e1g1 b8a6 d1e2 a6b4 f1d1 d8c7 b1c3 a8d8 c3b5 c7b8 b5d6 f8d6 e5d6 b8d6 "
    "c1g5 d8d7 d3e4 b4d5 g5h4 d6b4 d1d4 b4c5 e2e1 f7f6 a1c1 c5d6 e4f5 d7e7 h4g3 e6e5 d4h4 "
    "e8f8 h4h7 h8h7 f5h7 g7g5 h7f5 d6b4 e1b4 d5b4 a2a3 b4d5 f3e1 b6a4 c1c2 f8f7 h2h4 g5h4 "
    "g3h4 e7e8 f5d3 d5f4 d3c4 f7g7 f2f3 a4b6 c4b3 e8d8 h4g3 d8d7 g3f4 e5f4 c2c3 c6b5 c3c5 "
    "b5c6 c5c3 c6b5 e1c2 g7f8 c3c5 b5a4 b3a4 b6a4 c5f5 f8f7 f5f4 a4b2 g1f1 b2d3 f4d4 d7d4 "
    "c2d4 d3e5 d4b5 e5c4 b5a7 c4a3 f1e2 f7e6 a7c8 a3c2 c8b6 c2b4 e2e3 b4d5 b6d5 e6d5 g2g4 "
    "b7b5 f3f4 b5b4 e3d3 b4b3 d3c3 b3b2 c3b2 d5e4 g4g5 f6g5 f4g5 e4f5 b2b3 f5g5 b3c4 g5f4 "
    "c4c5 f4e3 c5d6 e3d4 d6e6 d4d3 e6f7 d3c2 f7g7 c2b3 g7f6 b3c2 f6f7 c2b1 f7g6 b1c2 g6g7 "
    "c2d2 g7f6 d2e1 f6f7 e1e2 f7g7 e2e3 g7f6 e3e2 f6f5 e2d2 f5f6 d2c2 f6g6 c2c3 g6f7 c3b4 "
    "f7e7 b4b5 e7f7 b5b4 f7e8 b4a3 e8e7 a3b3 e7d7 b3b2 d7c7 b2c2 c7b7 c2c3 b7a7 c3d2 a7a6 "
    "d2c2 a6b7 c2d3 b7a6 d3c2 a6a5 c2b1 a5b6 b1b2 b6c7 b2b3 c7d6 b3c3 d6c6 c3c2 c6c7 c2b1 "
    "c7b6 b1c1 b6a5 c1b1 a5b5 b1b2 b5b6 b2b3 b6c7 b3c4 c7b6 c4b4 b6c7 b4c4 c7b7 c4b3 b7b6 "
    "b3b4 b6b7 b4a4 b7c7 a4b3 c7b7 b3a2 b7c8 a2a3 c8d8 a3a2 d8d7 a2a1 d7c6 a1b2 c6b5 b2a1 "
    "b5a4 a1a2 a4b4 a2b2 b4c5 b2a1 c5b4 a1b2 b4c5 b2a1 c5b4 a1a2 b4c5 a2a1 c5b4 a1b2 b4c5 "
    "b2a1 c5b4 a1a2 b4c5 a2a1 c5b4 a1b2 b4c5 b2a1 c5b4 a1a2 b4c5 a2a1 c5b4 a1b2 b4c5 b2a1 "
    "c5b4 a1a2 b4c5 a2a1 c5b4 a1b2 b4c5 b2a1 c5b4 a1a2 ";

// The moves of kGameText, in order.
inline std::vector<std::string_view> game_moves() {
  std::vector<std::string_view> moves;
  std::string_view rest = kGameText;
  while (!rest.empty()) {
    size_t blank = rest.find(' ');
    if (blank == std::string_view::npos) blank = rest.size();
    if (blank > 0) moves.push_back(rest.substr(0, blank));
    rest.remove_prefix(blank == rest.size() ? blank : blank + 1);
  }
  return moves;
}

} // namespace bench
