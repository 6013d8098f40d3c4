/*
 * Implements the in-memory UCI engine. post() splits the bridge's commands into lines, and take()
 * checks each against the engine rules and answers into a queue. read() hands that queue, one line
 * at a time, to the reader thread that ReaderThread runs. One mutex guards all state, and one
 * condition variable, changed_, wakes both the reader (new output or the end) and settle() (the
 * reader waiting with nothing left). While holding, answers go to held_ until release_output()
 * appends them in order.
 */
#include "memory_engine.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/text.h"
#include "uci/engine_line.h"
#include "uci/reader.h"

namespace uxbridge::fuzzing {

bool MemoryEngine::post(std::string_view commands, Delivery) {
  std::lock_guard lock(mutex_);
  while (!commands.empty())
    take(take_line(commands));
  return true;
}

void MemoryEngine::take(std::string_view command) {
  std::string_view text = command;
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  // A command equal to the GUI line being handled is that text passed through, so it skips the
  // rule check; a passed-through ponderhit turns off all later checks, as the bridge cannot know
  // of it.
  if (text != gui_line_)
    check_rules(text);
  else if (text == "ponderhit")
    broke_protocol_ = true; // the GUI's own, which the bridge does not know of
  if (text == "uci") {
    answer("id name uxbridge fuzz engine");
    answer("uciok");
  } else if (text == "isready") {
    answer("readyok");
  } else if (begins_with(text, "go ponder")) {
    state_ = State::pondering;
  } else if (begins_with(text, "go")) {
    state_ = State::searching;
    // "go infinite" is never answered at once, even while answering go, so its search ends only
    // with a stop.
    if (answers_go_ && !begins_with(text, "go infinite")) answer_move();
  } else if (text == "ponderhit") {
    if (state_ == State::pondering) state_ = State::searching;
  } else if (text == "stop") {
    if (state_ != State::idle) answer_move();
  }
}

void MemoryEngine::check_rules(std::string_view command) {
  if (broke_protocol_) return;
  static constexpr const char* kStateNames[] = {"idle", "searching", "pondering"};
  bool busy = state_ != State::idle;
  bool sets_up = begins_with(command, "go") || begins_with(command, "position");
  // Example: "position startpos" while searching records "position startpos while searching"; a
  // ponderhit while idle records "ponderhit while idle".
  if ((busy && sets_up) || (command == "ponderhit" && state_ != State::pondering))
    broken_rules_.push_back(std::string(command) + " while " +
                            kStateNames[static_cast<int>(state_)]);
}

void MemoryEngine::set_gui_line(std::string line) {
  std::lock_guard lock(mutex_);
  gui_line_ = std::move(line);
}

std::vector<std::string> MemoryEngine::broken_rules() {
  std::lock_guard lock(mutex_);
  return broken_rules_;
}

void MemoryEngine::write(std::string line) {
  std::lock_guard lock(mutex_);
  // The bridge reads a line without the carriage returns in it.
  std::string read = line;
  std::erase(read, '\r');
  if (first_word(read) == "bestmove") { // as the bridge reads it: "bestmovex" is none
    // A move nobody asked for can be taken as the answer to the next "go":
    // from then on the bridge cannot know the engine's state.
    if (state_ == State::idle) broke_protocol_ = true;
    state_ = State::idle;
  }
  answer(std::move(line));
}

void MemoryEngine::set_move_line(std::string line) {
  std::lock_guard lock(mutex_);
  move_line_ = std::move(line);
}

void MemoryEngine::toggle_answering_go() {
  std::lock_guard lock(mutex_);
  answers_go_ = !answers_go_;
}

void MemoryEngine::hold_output() {
  std::lock_guard lock(mutex_);
  holding_ = true;
}

void MemoryEngine::release_output() {
  {
    std::lock_guard lock(mutex_);
    holding_ = false;
    for (auto& line : held_)
      output_.push_back(std::move(line));
    held_.clear();
  }
  changed_.notify_all();
}

void MemoryEngine::end_output() {
  {
    std::lock_guard lock(mutex_);
    ended_ = true;
  }
  changed_.notify_all();
}

void MemoryEngine::settle() {
  std::unique_lock lock(mutex_);
  // reader_waits_ is true only while read() blocks with nothing partly read, so together with an
  // empty queue it means the reader has handled every line and come back for more. The 60 s bound
  // turns a hung bridge into an abort.
  bool settled = changed_.wait_for(lock, std::chrono::seconds(60), [&] {
    return reader_done_ || (output_.empty() && partly_read_.empty() && reader_waits_);
  });
  if (settled) return;
  std::fprintf(stderr, "the bridge has not handled the engine's output within 60 s\n");
  std::abort();
}

long MemoryEngine::read(char* buffer, unsigned long capacity) {
  std::unique_lock lock(mutex_);
  if (partly_read_.empty()) {
    reader_waits_ = true;
    changed_.notify_all();
    // Lines still queued are read before the end; only an ended, empty queue returns 0, which ends
    // the reader's loop.
    changed_.wait(lock, [&] { return ended_ || !output_.empty(); });
    reader_waits_ = false;
    if (output_.empty()) return 0;
    // The line feed is added here. A line longer than capacity stays in partly_read_ and is handed
    // out by later reads without waiting: with capacity 4, "uciok" gives "ucio", then "k\n".
    partly_read_ = std::move(output_.front()) + '\n';
    output_.pop_front();
  }
  size_t n = std::min<size_t>(capacity, partly_read_.size());
  std::memcpy(buffer, partly_read_.data(), n);
  partly_read_.erase(0, n);
  return static_cast<long>(n);
}

void MemoryEngine::reader_finished() {
  {
    std::lock_guard lock(mutex_);
    reader_done_ = true;
  }
  changed_.notify_all();
}

void MemoryEngine::answer(std::string line) {
  // Runs with mutex_ held; after end_output() every answer is dropped.
  if (ended_) return;
  if (holding_) {
    held_.push_back(std::move(line));
    return;
  }
  output_.push_back(std::move(line));
  changed_.notify_all();
}

void MemoryEngine::answer_move() {
  // The state turns idle when the move is written, not when the bridge reads it.
  state_ = State::idle;
  answer(move_line_);
}

ReaderThread::ReaderThread(Bridge& bridge, MemoryEngine& engine)
    : bridge_(bridge), engine_(engine) {
  thread_ = std::thread([&bridge, &engine] {
    LineReader output([&engine](char* buffer, unsigned long capacity, int&) {
      return engine.read(buffer, capacity);
    });
    reader_loop(bridge, output);
    engine.reader_finished();
  });
}

ReaderThread::~ReaderThread() {
  // Requesting the end first makes the reader's end count as expected.
  bridge_.end.request(EndCause::quit); // the engine's output ending now is expected
  engine_.end_output();
  thread_.join();
}

} // namespace uxbridge::fuzzing
