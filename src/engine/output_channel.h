// Lines for another process (the engine's input pipe, the GUI's standard
// output), written in the order they were posted. A caller never blocks on a
// pipe that the other side may not drain, so it may post while it holds the
// bridge's lock: when nothing waits and the pipe takes the whole line at
// once, the caller writes it itself (through a descriptor that never
// blocks); otherwise the line waits in an ordered queue that a thread of the
// channel's own writes out.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace uxbridge {

// Whether the reader must get a line. Thinking output may be dropped while
// the reader does not read; a move, a status answer or a command never is.
enum class Delivery { needed, droppable };

// Where lines go; tests put a recorder in place of a channel.
class LineSink {
public:
  virtual ~LineSink() = default;
  // Posts whole lines (each with its line feed), which go out together;
  // false when they were dropped.
  virtual bool post(std::string_view bytes, Delivery delivery) = 0;
  // Lines posted from hold() on wait, and go out together at release(). A
  // holder must release without waiting for anything (the engine reader
  // holds while it handles lines it has already read).
  virtual void hold() {}
  virtual void release() {}
};

class OutputChannel : public LineSink {
public:
  struct Limits {
    // While more than this many bytes wait, droppable lines are dropped.
    size_t drop_above;
    // More waiting bytes than this mean the reader is gone: the channel
    // fails. 0: no such bound, the reader may always come back.
    size_t fail_above;
  };
  // An engine that reads nothing for this long counts as gone.
  static constexpr Limits kEngineLimits{64u << 20, 64u << 20};
  // A GUI may stop reading for a while: it misses thinking lines, nothing else.
  static constexpr Limits kGuiLimits{256u << 10, 0};

  struct Hooks {
    std::function<void(int error)> failed; // once, from the thread that notices
  };

  OutputChannel(int fd, Hooks hooks, Limits limits);
  // Writes what is queued, then ends the writer; blocks while a write does.
  ~OutputChannel() override;

  bool post(std::string_view bytes, Delivery delivery) override;
  void hold() override;
  void release() override;

  // Waits until everything posted so far is written (or writing failed), at
  // most `timeout`; true when nothing is left.
  bool drain(std::chrono::milliseconds timeout);

  // Takes no more posts, writes what is queued and closes the descriptor, so
  // the other side sees the end; waits at most `timeout` for the writer.
  void close(std::chrono::milliseconds timeout);

private:
  // Nothing waits or is being written, and the pipe can be written without
  // blocking: the caller may write itself.
  bool can_write_now() const;
  // Writes what the pipe takes at once; the rest, or all of it on an error.
  std::string_view write_now(std::string_view bytes, int& error);
  void fail(int error);
  void run();

  const int fd_;
  const int nonblocking_fd_; // the same pipe, never blocking; -1: the writer writes all
  const Hooks hooks_;
  const Limits limits_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::string> queue_; // guarded by mutex_
  size_t queued_bytes_ = 0;       // guarded by mutex_
  bool holding_ = false;          // guarded by mutex_
  std::string held_;              // guarded by mutex_: posted while holding, before the queue
  bool busy_ = false;             // guarded by mutex_: the writer is writing an entry
  bool failed_ = false;           // guarded by mutex_: later posts are dropped
  bool closing_ = false;          // guarded by mutex_: no more posts; the writer ends when idle
  bool finished_ = false;         // guarded by mutex_: the writer has ended
  std::thread writer_;
};

} // namespace uxbridge
