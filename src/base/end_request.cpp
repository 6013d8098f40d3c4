/*
 * Keeps the first end request and gives each cause its log text and exit status. request records a
 * Decision only while none is set, and wait blocks until one is. engine_ready decides whether a
 * later engine failure counts as a failed start.
 */
#include "base/end_request.h"

namespace uxbridge {
namespace {

bool engine_failure(EndCause cause) {
  return cause == EndCause::engine_ended || cause == EndCause::engine_write_failed;
}

int status_of(EndCause cause, bool engine_ready) {
  switch (cause) {
  case EndCause::quit:
  case EndCause::gui_input_ended:
    return kNormalEnd;
  case EndCause::termination_request:
    return kEndRequested;
  case EndCause::gui_write_failed:
    return kGuiGone;
  case EndCause::handshake_failed:
    return kStartFailed;
  case EndCause::engine_ended:
  case EndCause::engine_write_failed:
    // For example, engine_ended before engine_ready() gives status 1 (kStartFailed), and after it
    // gives status 2 (kEngineGone).
    return engine_ready ? kEngineGone : kStartFailed;
  }
  // Reached only by a value outside the enumerators.
  return kStartFailed;
}

} // namespace

const char* describe(EndCause cause) {
  switch (cause) {
  case EndCause::quit:
    return "quit from the GUI";
  case EndCause::gui_input_ended:
    return "end of the GUI's input";
  case EndCause::termination_request:
    return "end requested by a signal";
  case EndCause::gui_write_failed:
    return "a write to the GUI failed";
  case EndCause::handshake_failed:
    return "the engine failed the handshake";
  case EndCause::engine_ended:
    return "the engine's output ended";
  case EndCause::engine_write_failed:
    return "a write to the engine failed";
  }
  return "?";
}

void EndRequest::request(EndCause cause) {
  {
    std::lock_guard lock(mutex_);
    if (decision_) return;
    decision_ = Decision{cause, status_of(cause, engine_ready_)};
  }
  // The notification comes after the lock is released, and wait's predicate checks decision_
  // again, so a request made before the waiter arrives is not lost.
  requested_.notify_all();
}

void EndRequest::engine_ready() {
  std::lock_guard lock(mutex_);
  engine_ready_ = true;
}

bool EndRequest::engine_end_unexpected() {
  std::lock_guard lock(mutex_);
  // Stays true when the engine's own failure was the first cause, so its later output ending is
  // still reported.
  return !decision_ || engine_failure(decision_->cause);
}

EndRequest::Decision EndRequest::wait() {
  std::unique_lock lock(mutex_);
  requested_.wait(lock, [&] { return decision_.has_value(); });
  return *decision_;
}

} // namespace uxbridge
