/*
 * A reader thread, started by start(), runs read_loop: each chunk read from stdin is appended to
 * the record file under record_mutex_, then split into lines queued in lines_ under mutex_. The
 * script's thread takes lines with next_line or waits with wait_for_end; both block on changed_,
 * which read_loop signals after each chunk and once more when it sets ended_ at end of input.
 */
#include "recording_input.hpp"

#include <chrono>

namespace fake_engine {

RecordingInput::RecordingInput(int input_fd, int record_fd, ErrorLog& errors)
    : input_(input_fd), record_fd_(record_fd), errors_(errors) {}

RecordingInput::~RecordingInput() {
  // Blocks until read_loop returns, unless stop_recording has detached the thread.
  if (reader_.joinable()) reader_.join();
}

void RecordingInput::start() {
  reader_ = std::thread([this] { read_loop(); });
}

void RecordingInput::close_input() {
  std::unique_lock lock(mutex_);
  // close() can miss a read that starts just then on Windows, so it is repeated every 10 ms until
  // read_loop has set ended_.
  while (!ended_) {
    input_.close();
    changed_.wait_for(lock, std::chrono::milliseconds(10), [this] { return ended_; });
  }
}

std::optional<std::string> RecordingInput::next_line() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !lines_.empty() || ended_; });
  if (lines_.empty()) return std::nullopt;
  std::string line = std::move(lines_.front());
  lines_.pop_front();
  return line;
}

void RecordingInput::wait_for_end() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return ended_; });
  lines_.clear();
}

bool RecordingInput::ended() {
  std::lock_guard lock(mutex_);
  return ended_;
}

void RecordingInput::stop_recording() {
  record_mutex_.lock(); // never released: the process is about to end
  reader_.detach();     // it may still be blocked in read(); the process ends around it
}

void RecordingInput::take_lines(std::string& pending) {
  size_t start = 0;
  std::lock_guard lock(mutex_);
  // With pending "go\nsto", "go" is queued and "sto" is kept for the next chunk.
  for (size_t nl = pending.find('\n'); nl != std::string::npos; nl = pending.find('\n', start)) {
    lines_.push_back(pending.substr(start, nl - start));
    start = nl + 1;
  }
  pending.erase(0, start);
  changed_.notify_all();
}

void RecordingInput::read_loop() {
  std::string pending;
  char buffer[4096];
  for (;;) {
    long n = input_.read(buffer, sizeof buffer);
    if (n <= 0) break;
    {
      std::lock_guard record_lock(record_mutex_);
      write_all(record_fd_, std::string_view(buffer, static_cast<size_t>(n)));
    }
    pending.append(buffer, static_cast<size_t>(n));
    take_lines(pending);
  }
  // A tail without "\n" is not a line; report it so a missing terminator shows.
  if (!pending.empty()) errors_.add("UNTERMINATED: " + pending);
  std::lock_guard lock(mutex_);
  ended_ = true;
  changed_.notify_all();
}

} // namespace fake_engine
