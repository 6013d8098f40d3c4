// Why the bridge ends, and the one place where every end is asked for.
//
// Any thread may ask: the command loop (quit, the end of its input, a failed
// handshake), the engine reader (the engine's output ended), the two writers
// (a failed write), the signal thread (SIGTERM, SIGHUP; on Windows Ctrl-Break
// and the console closing). The first request decides the cause and the exit
// status; later ones change nothing. The main thread waits for that first
// request and carries out the end, always the same way (see startup.cpp).
#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>

namespace uxbridge {

enum class EndCause {
  quit,                // the GUI sent "quit", which goes on to the engine
  gui_input_ended,     // the GUI closed the bridge's input
  termination_request, // SIGTERM or SIGHUP
  gui_write_failed,    // the GUI no longer takes the bridge's output
  handshake_failed,    // no "uciok" or "readyok" in time
  engine_ended,        // the engine's output ended by itself
  engine_write_failed, // the engine no longer takes its input
};

// The exit statuses, one per cause. An engine that is gone (its output ended
// or a write to it failed; an engine that dies shows either way) ends the
// bridge with kStartFailed while the handshake runs, with kEngineGone after.
constexpr int kNormalEnd = 0;      // quit, the end of the GUI's input
constexpr int kStartFailed = 1;    // arguments, configuration, engine start, handshake
constexpr int kEngineGone = 2;     // the engine ended by itself or stopped reading
constexpr int kGuiGone = 3;        // a write to the GUI failed
constexpr int kEndRequested = 143; // SIGTERM or SIGHUP, as a shell shows a death by SIGTERM

const char* describe(EndCause cause);

class EndRequest {
public:
  struct Decision {
    EndCause cause;
    int status;
  };

  // Records `cause` when it is the first request, and wakes the waiter. It
  // takes only this object's lock, which is never held while waiting for
  // another one: any thread may call it, holding any lock.
  void request(EndCause cause);

  // The engine has answered the handshake's "isready": from now on an engine
  // that is gone is no failed start-up.
  void engine_ready();

  // Whether the engine's output ending now is news: true until the bridge
  // has decided to end for another reason than the engine's own failure.
  bool engine_end_unexpected();

  // Blocks until the first request.
  Decision wait();

private:
  std::mutex mutex_;
  std::condition_variable requested_;
  std::optional<Decision> decision_; // guarded by mutex_
  bool engine_ready_ = false;        // guarded by mutex_
};

} // namespace uxbridge
