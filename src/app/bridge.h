// The state that the command loop (main thread) and the engine reader share.
//
// The rule: `mutex` guards every member below it. The reader holds it for the
// whole handling of one engine line, the command loop for the whole handling
// of one GUI command, and a waiting command loop releases it only inside
// `changed.wait_for`. So each side sees the other's work only as whole steps:
// a GUI command never starts while the reader is half way through a
// `bestmove` (move appended, ponder search started or not), and a stop
// routine returns only after the reader has finished with the stopped
// search's `bestmove`. Neither side reads a pipe while holding the lock, and
// writes only post to the output channels, which never block.
#pragma once

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <optional>
#include <string>

#include "app/log.h"
#include "app/settings.h"
#include "board/board.h"
#include "engine/output_channel.h"
#include "uci/info.h"
#include "xboard/clock.h"

namespace uxbridge {

// What the engine is doing, as far as the bridge has told it.
enum class Search {
  idle,      // no search running
  thinking,  // its own move, an analysis, or a ponder search confirmed by "ponderhit"
  pondering, // "go ponder" on the position that ends with `pondermove`
};

struct Bridge {
  Bridge(Log& log, LineSink& engine, LineSink& gui) : log(log), engine(engine), gui(gui) {}

  Log& log;
  LineSink& engine;
  LineSink& gui;
  Settings settings; // written before the reader starts, read-only afterwards

  // Set once when the bridge begins to end; the engine's output ending then
  // is expected and not reported as an error.
  std::atomic<bool> ending = false;
  // Fulfilled by the reader as it ends; the end of the bridge waits on it.
  std::promise<void> reader_finished;

  std::mutex mutex;
  std::condition_variable changed; // notified whenever the reader has handled a line

  // Handshake. Written by the reader, except `awaiting_readyok` and
  // `isready_sent`, which the side that sends "isready" sets.
  bool got_uciok = false;
  int isready_sent = 0;
  int readyok_count = 0;
  bool awaiting_readyok = false; // a wait will take the next "readyok"
  bool relay_pending = false;    // a "readyok" nobody waited for: relay the next unknown line
  bool reader_ended = false;     // the engine's output has ended

  // Modes, set by GUI commands.
  bool engine_is_white = true;
  bool ponder_enabled = true;
  bool fritz_mode = false;
  bool force_mode = false;
  bool analyze_mode = false;

  // Search state: the command loop starts searches, the reader ends them.
  Search search = Search::idle;
  std::string pondermove;     // the expected reply while `search` is pondering
  int abandoned_searches = 0; // stops that got no "bestmove" in time: their late ones are dropped

  ClockState clock;

  // The game: where it starts and the moves since, each preceded by a blank.
  std::string moves;
  int move_count = 0; // GUI moves minus moves taken back; its parity serves "white"/"black"
  Board board{};      // all zero bytes until the first "new" or "edit"
  Board start_board = start_position();
  std::string fen;
  std::optional<size_t> fen_side; // where the side to move stands in `fen`

  InfoState info;

  // Owned by the command loop alone (fritz mode): the last move equalled the
  // ponder move, so the next "go" confirms the ponder search.
  bool ponderhit_pending = false;
};

using Lock = std::unique_lock<std::mutex>;

// Each logs one line the moment it is decided, then posts it, so the log
// holds every line in the order it goes out, each before any answer to it.
// One engine command, which ends in a line feed.
void send_to_engine(Bridge& bridge, std::string_view command);
// One GUI line, without its line feed.
void send_to_gui(Bridge& bridge, std::string_view text);
// A thinking line, which is dropped (and the drop logged) while the GUI does
// not read.
void send_thinking_to_gui(Bridge& bridge, std::string_view text);

} // namespace uxbridge
