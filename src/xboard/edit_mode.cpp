/*
 * Carries out the GUI's "edit" command. edit_position stops the running search under the lock,
 * then releases the lock while read_edit_lines feeds GUI lines to a BoardEditor. It takes the lock
 * again to make the edited board a new game. A "quit" in the middle leaves the game untouched and
 * passes the line back to the command loop.
 */
#include "xboard/edit_mode.h"

#include "base/text.h"
#include "board/edit.h"
#include "board/position_check.h"
#include "state/game.h"
#include "xboard/game.h"
#include "xboard/gui_input.h"
#include "xboard/illegal_position.h"
#include "xboard/search_control.h"

namespace uxbridge {

std::optional<Board> read_edit_lines(Log& log, LineReader& gui_input, std::string& line) {
  BoardEditor editor;
  for (;;) {
    // The end of input finishes the edit just as "." does, and the board built so far is still
    // returned.
    if (!read_gui_line(gui_input, log, line)) break;
    log.write_parts({"Edit from XBoard: <", line, ">\n"});
    if (BoardEditor::is_end(line)) break;
    // The "quit" stays in `line`, so the caller can forward it.
    if (begins_with(line, "quit")) return std::nullopt;
    // A line the editor rejects is logged and skipped, and editing goes on.
    if (!editor.apply(line)) log.write_parts({"Error in  ics-edit: <", line, ">\n"});
  }
  log.write_text(board_dump(editor.board()));
  return editor.board();
}

void start_edited_game(Bridge& bridge, const Board& board) {
  // A refused board does not replace the current game.
  if (!engine_can_search(board)) {
    refuse_position(bridge, "Illegal position");
    return;
  }
  start_set_up_game(bridge, board);
  bridge.log.write_parts({"FEN String: ", bridge.fen, "\n"});
  // In fritz mode no position goes out here.
  if (bridge.fritz_mode) return;
  send_new_position(bridge, "position fen " + bridge.fen + "\n");
}

bool edit_position(Bridge& bridge, LineReader& gui_input, std::string& line) {
  {
    Lock lock(bridge.mutex);
    stop_running_search(bridge, lock);
  }
  // Nothing starts a search while the lines are read: the engine stays idle.
  std::optional<Board> edited = read_edit_lines(bridge.log, gui_input, line);
  // True hands the "quit" back to the loop. False tells the loop that the line is consumed, so it
  // reads the next one.
  if (!edited) return true;
  Lock lock(bridge.mutex);
  start_edited_game(bridge, *edited);
  return false;
}

} // namespace uxbridge
