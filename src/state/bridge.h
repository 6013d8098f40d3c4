// The state that the command loop (a thread of its own) and the engine reader share.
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

#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <string>

#include "base/bounds.h"
#include "base/end_request.h"
#include "base/log.h"
#include "board/board.h"
#include "engine/output_channel.h"
#include "state/chess960.h"
#include "state/clock.h"
#include "state/engine_description.h"
#include "state/multipv.h"
#include "state/protocol.h"
#include "state/search.h"
#include "state/settings.h"
#include "state/thinking.h"
#include "state/variant.h"

namespace uxbridge {

struct Bridge {
  Bridge(Log& log, LineSink& engine, LineSink& gui, EndRequest& end)
      : log(log), engine(engine), gui(gui), end(end) {}

  Log& log;
  LineSink& engine;
  LineSink& gui;
  // Has a lock of its own, which may be taken while `mutex` is held, never
  // the other way round.
  EndRequest& end;
  Settings settings; // written before the reader starts, read-only afterwards
  // The clock that thinking times are measured with; tests put in their own.
  // Set before the reader starts, read-only afterwards.
  std::function<SteadyTime()> now = [] { return std::chrono::steady_clock::now(); };
  Bounds bounds; // written before the reader starts, read-only afterwards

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
  // Written by the reader until "uciok", read-only afterwards.
  EngineDescription engine_description;

  // Modes, set by GUI commands. Pondering waits for the GUI's "hard".
  bool ponder_enabled = false;
  bool fritz_mode = false;
  bool force_mode = false;
  bool analyze_mode = false;

  // The command loop starts searches and confirms ponder searches, the
  // reader starts ponder searches and ends every search.
  SearchState search;

  ClockState clock;

  // Set by GUI commands; the held lines are released by either side.
  ProtocolState protocol;

  // The game: where it starts and the moves since, each preceded by a blank
  // (state/game.h has the rules and keeps `plies` the number of moves).
  std::string moves;
  int plies = 0;
  bool white_starts = true;       // the side on move where the game starts
  Board board = start_position(); // where the game starts
  Board start_board = start_position();
  std::string fen; // the FEN of a set-up start, empty for the standard start
  // The GUI's last set-up position could not go to the engine, which has no
  // position of this game: moves are refused until "new", "setboard" or
  // "edit" (state/game.h).
  bool no_position = false;

  // The position command the engine was last given (state/search_start.h),
  // in the form position_command() writes it; empty before the first.
  std::string engine_position;

  InfoState info;
  MultiPvState multipv;
  Chess960State chess960;
  VariantState variant;

  // Owned by the command loop alone (fritz mode): the last move equalled the
  // ponder move, so the next "go" confirms the ponder search.
  bool ponderhit_pending = false;
};

using Lock = std::unique_lock<std::mutex>;

// Each logs one line the moment it is decided, then posts it, so the log
// holds every line in the order it goes out, each before any answer to it.
// Engine commands, each ending in a line feed. Commands given together go
// out in one write, so that the engine wakes up once for them; the log shows
// each on its own line.
void send_to_engine(Bridge& bridge, std::string_view commands);
// One GUI line, without its line feed.
void send_to_gui(Bridge& bridge, std::string_view text);
// A thinking line, which is dropped (and the drop logged) while the GUI does
// not read.
void send_thinking_to_gui(Bridge& bridge, std::string_view text);

} // namespace uxbridge
