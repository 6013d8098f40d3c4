/*
 * Posts go straight to a non-blocking descriptor when nothing is queued, held or being written;
 * otherwise they wait in queue_, which the writer thread started by the constructor writes out, in
 * order, through the blocking descriptor. Between hold and release, posts gather in held_, which
 * then goes out ahead of later posts. A failure sets failed_ under mutex_, and fail wakes the
 * waiters and calls the hook outside the lock. changed_ wakes the writer and the waiters in drain
 * and close.
 */
#include "engine/output_channel.h"

#include <cerrno>

#include "platform/platform.h"

namespace uxbridge {

OutputChannel::OutputChannel(int fd, Hooks hooks, Limits limits)
    : fd_(fd), nonblocking_fd_(platform::nonblocking_pipe_writer(fd)), hooks_(std::move(hooks)),
      limits_(limits), writer_([this] { run(); }) {}

OutputChannel::~OutputChannel() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  changed_.notify_all();
  if (writer_.joinable()) writer_.join();
  platform::close_fd(nonblocking_fd_);
}

void OutputChannel::close(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  // Held bytes join the queue, so the writer writes them before it ends.
  if (!held_.empty()) queue_.emplace_back(std::move(held_));
  held_.clear();
  closing_ = true;
  changed_.notify_all();
  // On timeout it returns with the writer still running and both descriptors still open.
  if (!changed_.wait_for(lock, timeout, [&] { return finished_; })) return;
  lock.unlock();
  if (!writer_.joinable()) return; // closed before
  writer_.join();
  platform::close_fd(fd_);
  platform::close_fd(nonblocking_fd_);
}

bool OutputChannel::can_write_now() const {
  return nonblocking_fd_ >= 0 && !busy_ && queue_.empty();
}

std::string_view OutputChannel::write_now(std::string_view bytes, int& error) {
  long taken = platform::write_nonblocking(nonblocking_fd_, bytes, error);
  return taken < 0 ? bytes : bytes.substr(static_cast<size_t>(taken));
}

bool OutputChannel::post(std::string_view bytes, Delivery delivery) {
  int error = 0;
  {
    std::lock_guard lock(mutex_);
    if (failed_ || closing_) return false;
    // Nothing waits in the queue while something is held: the held lines
    // come first, and go out (or join the queue) when released.
    if (holding_ && queue_.empty() && !busy_) {
      held_ += bytes;
      return true;
    }
    std::string_view rest = bytes;
    // While holding with an entry queued or being written, the bytes skip held_ and join the queue
    // behind it.
    if (!holding_ && can_write_now()) rest = write_now(bytes, error);
    if (error == 0 && rest.empty()) return true;
    // A line the pipe took in part is never dropped: its rest must follow.
    bool untouched = rest.size() == bytes.size();
    // Only a line the pipe took none of can be dropped. With kGuiLimits and 300 KiB waiting, a new
    // droppable line is refused, but the rest of a partly written line is still queued.
    if (error == 0 && untouched && delivery == Delivery::droppable &&
        queued_bytes_ > limits_.drop_above)
      return false;
    // The bound is checked on the total after adding these bytes; fail_above 0 turns the check
    // off.
    if (error == 0 && limits_.fail_above != 0 && queued_bytes_ + rest.size() > limits_.fail_above)
      error = ENOBUFS;
    if (error != 0) {
      // Setting failed_ under the lock makes this thread the only one to call fail, because later
      // posts return early.
      failed_ = true;
    } else {
      queued_bytes_ += rest.size();
      queue_.emplace_back(rest);
    }
  }
  if (error != 0) {
    fail(error);
    return false;
  }
  changed_.notify_all();
  return true;
}

void OutputChannel::hold() {
  std::lock_guard lock(mutex_);
  holding_ = true;
}

void OutputChannel::release() {
  int error = 0;
  bool queued = false;
  {
    std::lock_guard lock(mutex_);
    holding_ = false;
    if (held_.empty() || failed_ || closing_) return;
    // If something is queued or being written, all of held_ goes to the back of the queue, so it
    // cannot overtake earlier entries.
    std::string_view rest = can_write_now() ? write_now(held_, error) : held_;
    if (error != 0) {
      failed_ = true;
    } else if (!rest.empty()) {
      queued_bytes_ += rest.size();
      queue_.emplace_back(rest);
      queued = true;
    }
    held_.clear(); // keeps its capacity for the next lines
  }
  if (error != 0)
    fail(error);
  else if (queued)
    changed_.notify_all(); // the writer takes what the pipe did not
}

// Called once: by whichever thread set `failed_`.
void OutputChannel::fail(int error) {
  changed_.notify_all();
  if (hooks_.failed) hooks_.failed(error);
}

bool OutputChannel::drain(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] {
    return failed_ || (held_.empty() && queue_.empty() && !busy_);
  }) && !failed_;
}

void OutputChannel::run() {
  for (;;) {
    std::string bytes;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return (!queue_.empty() && !failed_) || closing_; });
      // Reached when closing with an empty queue, or after a failure; finished_ is what lets close
      // stop waiting.
      if (queue_.empty() || failed_) {
        finished_ = true;
        changed_.notify_all();
        return;
      }
      bytes = std::move(queue_.front());
      queue_.pop_front();
      queued_bytes_ -= bytes.size();
      // busy_ keeps can_write_now false during this write, so a caller's direct write cannot
      // overtake this entry.
      busy_ = true;
    }
    int error = 0;
    bool ok = platform::write_all(fd_, bytes, error);
    bool first_failure = false;
    {
      std::lock_guard lock(mutex_);
      busy_ = false;
      if (!ok) {
        first_failure = !failed_;
        failed_ = true;
        // After a failure, queued entries are discarded, so drain stops waiting for them.
        queue_.clear();
        queued_bytes_ = 0;
      }
    }
    changed_.notify_all();
    if (first_failure) fail(error);
  }
}

} // namespace uxbridge
