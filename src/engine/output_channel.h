// Lines for another process (the engine's input pipe, the GUI's standard
// output), written in the order they were posted by a thread of the channel's
// own. A caller never blocks on a pipe that the other side may not drain, so
// it may post while it holds the bridge's lock.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace uxbridge {

// Where lines go; tests put a recorder in place of a channel.
class LineSink {
public:
  virtual ~LineSink() = default;
  virtual void post(std::string bytes) = 0;
};

class OutputChannel : public LineSink {
public:
  // Bytes posted but not yet written beyond which the reader counts as gone.
  static constexpr size_t kMaxQueued = 64u << 20;

  struct Hooks {
    std::function<void(const std::string&)> written; // after each successful write
    std::function<void(int error)> failed;           // once, when a write fails
  };

  OutputChannel(int fd, Hooks hooks);
  // Writes what is queued, then ends the writer; blocks while a write does.
  ~OutputChannel() override;

  void post(std::string bytes) override;

  // Waits until everything posted so far is written (or writing failed), at
  // most `timeout`; true when nothing is left.
  bool drain(std::chrono::milliseconds timeout);

  // Takes no more posts, writes what is queued and closes the descriptor, so
  // the other side sees the end; waits at most `timeout` for the writer.
  void close(std::chrono::milliseconds timeout);

private:
  void run();

  const int fd_;
  const Hooks hooks_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::string> queue_; // guarded by mutex_
  size_t queued_bytes_ = 0;       // guarded by mutex_
  bool busy_ = false;             // guarded by mutex_: a write is under way
  bool failed_ = false;           // guarded by mutex_: later posts are dropped
  bool closing_ = false;          // guarded by mutex_: no more posts; the writer ends when idle
  bool finished_ = false;         // guarded by mutex_: the writer has ended
  std::thread writer_;
};

} // namespace uxbridge
