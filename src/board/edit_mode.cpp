/*
 * Reads board-edit lines from the GUI until a "." line or the end of input, then makes the edited
 * board the game's starting position. start_edited_game clears the move list and, except in
 * fritz_mode, sends the engine "position fen".
 */
#include "board/edit_mode.h"

#include "app/text.h"
#include "board/edit.h"

namespace uxbridge {

Board read_edit_lines(Log& log, LineReader& gui_input) {
  BoardEditor editor;
  std::string line;
  for (;;) {
    auto status = gui_input.read_line(line);
    // The end of the GUI's input, or a read error, also ends the edit, keeping the board as far as
    // it was edited.
    if (status == LineReader::Status::end || status == LineReader::Status::error) break;
    strip_newline(line);
    log.write_parts({"Edit from XBoard: <", line, ">\n"});
    if (BoardEditor::is_end(line)) break;
    // A line the editor refuses is logged and skipped, and the edit goes on.
    if (!editor.apply(line)) log.write_parts({"Error in  ics-edit: <", line, ">\n"});
  }
  log.write_text(board_dump(editor.board()));
  return editor.board();
}

void start_edited_game(Bridge& bridge, const Board& board) {
  bridge.board = board;
  bridge.fen = board_to_fen(board);
  // board_to_fen always writes kSidePlaceholder, so find locates it; its position is stored in
  // fen_side.
  bridge.fen_side = bridge.fen.find(kSidePlaceholder);
  // The side to move comes from engine_is_white, not from the edit's "c" lines.
  bridge.fen[*bridge.fen_side] = bridge.engine_is_white ? 'w' : 'b';
  bridge.log.write_parts({"FEN String: ", bridge.fen, "\n"});
  bridge.moves.clear();
  bridge.move_count = 0;
  if (bridge.fritz_mode) return;
  // In fritz_mode the board and FEN are stored, but no "position fen" is sent.
  send_to_engine(bridge, "position fen " + bridge.fen + "\n");
}

} // namespace uxbridge
