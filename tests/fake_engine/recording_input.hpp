#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "fd_io.hpp"

namespace fake_engine {

// Reads the engine's stdin on a thread of its own, so that every byte is
// appended to the record file the moment it arrives, whatever the script is
// doing (sleeping, writing, waiting). Whole lines are queued for the script.
class RecordingInput {
public:
  RecordingInput(int input_fd, int record_fd, ErrorLog& errors);
  ~RecordingInput();
  RecordingInput(const RecordingInput&) = delete;
  RecordingInput& operator=(const RecordingInput&) = delete;

  void start();
  // Next line without its "\n" (a "\r" before it stays); nullopt at end of input.
  std::optional<std::string> next_line();
  // Returns once the input has ended; lines still queued are dropped.
  void wait_for_end();
  bool ended();
  // Called before exiting early: waits until bytes already read are recorded
  // and keeps the reader from recording more.
  void stop_recording();
  // Stops reading and closes the input, so that its writer's writes fail;
  // returns once it is closed. The input counts as ended.
  void close_input();

private:
  void read_loop();
  void take_lines(std::string& pending);

  ClosableInput input_; // read by the reader thread only
  int record_fd_;
  ErrorLog& errors_;
  std::thread reader_;
  std::mutex record_mutex_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::string> lines_;
  bool ended_ = false;
};

} // namespace fake_engine
