/*
 * Keeps the GUI's game, built from the commands the GUI sends and the moves it receives, beside
 * the engine's game, which each position command replaces. A go or a ponderhit works on searched_,
 * the engine's game at the last go. engine_moves files each answer under that position.
 * gui_receives checks a received move against its filed position and against whether the GUI was
 * waiting for a move. Each broken rule is added to violations_, and the model goes on.
 */
#include "gui_model.h"

#include <sstream>

namespace uxbridge::testing_support {
namespace {

// Splitting at whitespace drops a command's trailing newline.
std::vector<std::string> words_of(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::vector<std::string> words;
  for (std::string word; in >> word;)
    words.push_back(word);
  return words;
}

// "exit" and "easy" start with a file letter but fail the rank test, so they are not taken for
// moves.
bool names_a_square(std::string_view text) {
  return text.size() >= 2 && text[0] >= 'a' && text[0] <= 'h' && text[1] >= '1' && text[1] <= '8';
}

// "position startpos [moves ...]" or "position fen F1 .. F6 [moves ...]".
bool read_position(std::string_view command, GuiModel::Game& game) {
  std::vector<std::string> words = words_of(command);
  if (words.size() < 2 || words[0] != "position") return false;
  game = {};
  size_t at = 2;
  // Only the placement and the side are kept. For "position fen P w - - 0 1 moves e2e4", at stops
  // at 8 on "moves", and the moves are [e2e4].
  if (words[1] == "fen") {
    if (words.size() < 4) return false;
    game.placement = words[2];
    game.white_starts = words[3] == "w";
    at = 4;
    while (at < words.size() && words[at] != "moves")
      ++at;
  } else if (words[1] != "startpos") {
    return false;
  }
  if (at < words.size() && words[at] == "moves") ++at;
  game.moves.assign(words.begin() + static_cast<long>(at), words.end());
  return true;
}

} // namespace

std::string GuiModel::Game::text() const {
  std::string text = placement + (white_starts ? " w" : " b") + " moves";
  for (const std::string& move : moves)
    text += ' ' + move;
  return text;
}

void GuiModel::set_side_to_move(bool white) {
  // Flips the side that starts rather than touching the moves, so the move list stays as it is.
  if (gui_.white_to_move() != white) gui_.white_starts = !gui_.white_starts;
}

void GuiModel::gui_sends(std::string_view line) {
  std::vector<std::string> words = words_of(line);
  std::string word = words.empty() ? "" : words[0];
  // "usermove e2e4" is handled like the bare move.
  if (word == "usermove" && words.size() > 1) word = words[1];
  if (word == "new" || word == "reset") {
    gui_ = {};
    force_ = false;
    engine_white_ = false;
  } else if (word == "force") {
    force_ = true;
  } else if (word == "go") {
    force_ = false;
    engine_white_ = gui_.white_to_move();
  } else if (word == "playother") {
    force_ = false;
    engine_white_ = !gui_.white_to_move();
  } else if (word == "white" || word == "black") {
    set_side_to_move(word == "white");
    engine_white_ = word == "black";
  } else if (word == "undo" || word == "remove") {
    // undo drops one move and remove drops two, or fewer when the list is shorter.
    for (int i = word == "undo" ? 1 : 2; i > 0 && !gui_.moves.empty(); --i)
      gui_.moves.pop_back();
  } else if (word == "setboard" && words.size() >= 3) {
    gui_ = {words[1], words[2] == "w", {}};
  } else if (word == "analyze") {
    analyze_ = true;
  } else if (word == "exit") {
    analyze_ = false;
  } else if (names_a_square(word)) {
    gui_.moves.push_back(word);
    // In force mode a move leaves the engine's side unchanged.
    if (!force_) engine_white_ = gui_.white_to_move();
  }
}

void GuiModel::gui_edits(std::string_view placement) {
  bool white = gui_.white_to_move(); // an edit leaves the side on move
  gui_ = {std::string(placement), white, {}};
}

void GuiModel::gui_receives(std::string_view line) {
  if (!line.starts_with("move ")) return;
  std::string move(line.substr(5));
  auto searched = answers_.find(move);
  if (searched == answers_.end())
    fault("move " + move + " the engine never sent");
  else if (searched->second != gui_)
    fault("move " + move + " searched on " + searched->second.text() + ", the GUI shows " +
          gui_.text());
  // A move that was searched on the right game is still a fault when the GUI was not waiting. The
  // move is appended anyway, so the GUI's game goes on as the GUI keeps it.
  if (force_ || analyze_ || engine_white_ != gui_.white_to_move())
    fault("move " + move + " while the GUI waits for none (" + gui_.text() + ")");
  gui_.moves.push_back(move);
}

void GuiModel::engine_receives(std::string_view command) {
  if (command.starts_with("position")) {
    if (!read_position(command, engine_)) fault("unreadable: " + std::string(command));
  } else if (command.starts_with("go ponder")) {
    // A ponder search is not checked here; a later ponderhit checks this same searched_ against
    // the GUI's game as it stands then.
    searched_ = engine_;
    engine_pondering_ = true;
  } else if (command.starts_with("go")) {
    searched_ = engine_;
    engine_pondering_ = false;
    check_search(command);
  } else if (command.starts_with("ponderhit")) {
    engine_pondering_ = false;
    check_search(command);
  }
}

void GuiModel::engine_moves(std::string_view move) {
  // A name sent twice keeps only the later position.
  answers_[std::string(move)] = searched_;
}

void GuiModel::check_search(std::string_view what) {
  // Only the command's first line goes into the message.
  if (searched_ != gui_)
    fault(std::string(what.substr(0, what.find('\n'))) + " on " + searched_.text() +
          ", the GUI shows " + gui_.text());
}

void GuiModel::fault(std::string text) {
  violations_.push_back(std::move(text));
}

} // namespace uxbridge::testing_support
