/*
 * Lists the legal moves after a sequence of moves from the start position by sending a position
 * and "go perft 1" to a Stockfish child process and reading the moves from its perft lines.
 */
#include "legal_moves.hpp"

#include <chrono>
#include <regex>

namespace uxbridge::e2e {

using namespace std::chrono_literals;

LegalMoves::LegalMoves(const std::string& stockfish)
    : referee_(std::make_unique<uxtest::ChildProcess>(std::vector<std::string>{stockfish})) {}

std::vector<std::string> LegalMoves::after(const std::vector<std::string>& moves) {
  std::vector<std::string> listed;
  // A failed send gives an empty list.
  if (!referee_->send_line("position " + startpos_with(moves)) ||
      !referee_->send_line("go perft 1"))
    return listed;
  std::vector<std::string> lines;
  // Every line up to the "Nodes searched" summary is collected, waiting at most 10 seconds.
  auto end = referee_->read_line_matching(
      [](const std::string& line) { return line.starts_with("Nodes searched"); }, 10s, &lines);
  if (!end) return {};
  // A perft line such as "e2e4: 1" or "e7e8q: 1" gives its move; other lines are skipped.
  static const std::regex perft_line("([a-h][1-8][a-h][1-8][qrbn]?): [0-9]+");
  std::smatch match;
  for (const auto& line : lines)
    if (std::regex_match(line, match, perft_line)) listed.push_back(match[1]);
  return listed;
}

std::string startpos_with(const std::vector<std::string>& moves) {
  std::string text = "startpos";
  if (moves.empty()) return text;
  text += " moves";
  for (const auto& move : moves)
    text += " " + move;
  return text;
}

} // namespace uxbridge::e2e
