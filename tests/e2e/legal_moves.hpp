// Legal moves of a position, as Stockfish lists them for "go perft 1". The
// tests use it as the referee for the moves the bridge relays.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/harness.hpp"

namespace uxbridge::e2e {

class LegalMoves {
public:
  explicit LegalMoves(const std::string& stockfish);

  // Coordinate moves ("e2e4", "e7e8q") legal after `moves` from the start
  // position; empty when the referee gave no answer in time.
  std::vector<std::string> after(const std::vector<std::string>& moves);

private:
  std::unique_ptr<uxtest::ChildProcess> referee_;
};

// "startpos moves a b c" or just "startpos" for an empty list.
std::string startpos_with(const std::vector<std::string>& moves);

} // namespace uxbridge::e2e
