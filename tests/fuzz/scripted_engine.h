// An in-process engine for a bridge: it records every command the bridge
// posts and answers by rule from a thread of its own, the way the engine
// reader would (lock, handle the line, notify). And a recorder of the lines
// posted to the other side.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/text.h"
#include "state/bridge.h"
#include "uci/reader.h"

namespace uxbridge::testing_support {

using namespace std::chrono_literals;

// Lines posted to one side, with a wait for a line that satisfies a test.
class Recorder : public LineSink {
public:
  bool post(std::string_view bytes, Delivery) override {
    {
      std::lock_guard lock(mutex_);
      lines_.emplace_back(bytes);
    }
    changed_.notify_all();
    return true;
  }
  std::vector<std::string> lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  void clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }
  // Waits until a line beginning with `prefix` is among the lines from index `from` on.
  bool wait_for(const std::string& prefix, size_t from = 0,
                std::chrono::milliseconds timeout = 5s) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] {
      for (size_t i = from; i < lines_.size(); ++i)
        if (lines_[i].rfind(prefix, 0) == 0) return true;
      return false;
    });
  }

protected:
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<std::string> lines_;
};

// The engine: a command that begins with a rule's prefix makes the engine
// answer with the rule's lines (the first matching rule counts). Commands
// posted together are recorded and answered one by one.
class ScriptedEngine : public Recorder {
public:
  using Rule = std::function<std::vector<std::string>(const std::string& command)>;

  void attach(Bridge& bridge) {
    bridge_ = &bridge;
    thread_ = std::thread([this] { run(); });
  }
  ~ScriptedEngine() override {
    {
      std::lock_guard lock(queue_mutex_);
      closing_ = true;
    }
    queue_changed_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void on(std::string prefix, std::vector<std::string> replies) {
    on(std::move(prefix), [replies](const std::string&) { return replies; });
  }
  void on(std::string prefix, Rule rule) {
    std::lock_guard lock(queue_mutex_);
    rules_.emplace_back(std::move(prefix), std::move(rule));
  }
  void clear_rules() {
    std::lock_guard lock(queue_mutex_);
    rules_.clear();
  }
  // Hands lines to the bridge as if the engine had written them.
  void emit(std::vector<std::string> lines) {
    {
      std::lock_guard lock(queue_mutex_);
      for (auto& line : lines)
        queue_.push_back(std::move(line));
    }
    queue_changed_.notify_all();
  }
  // Waits until the engine has handed over every line queued so far.
  void settle() {
    std::unique_lock lock(queue_mutex_);
    queue_changed_.wait_for(lock, 5s, [&] { return queue_.empty() && !delivering_; });
  }

  bool post(std::string_view bytes, Delivery delivery) override {
    while (!bytes.empty()) {
      std::string_view command = take_line(bytes);
      std::vector<std::string> replies;
      {
        std::lock_guard lock(queue_mutex_);
        for (auto& [prefix, rule] : rules_)
          if (command.starts_with(prefix)) {
            replies = rule(std::string(command));
            break;
          }
      }
      Recorder::post(command, delivery);
      emit(std::move(replies));
    }
    return true;
  }

private:
  void run() {
    for (;;) {
      std::string line;
      {
        std::unique_lock lock(queue_mutex_);
        queue_changed_.wait(lock, [&] { return closing_ || !queue_.empty(); });
        if (queue_.empty()) return;
        line = std::move(queue_.front());
        queue_.pop_front();
        delivering_ = true;
      }
      {
        std::lock_guard lock(bridge_->mutex);
        handle_engine_line(*bridge_, line + "\n");
      }
      bridge_->changed.notify_all();
      {
        std::lock_guard lock(queue_mutex_);
        delivering_ = false;
      }
      queue_changed_.notify_all();
    }
  }

  Bridge* bridge_ = nullptr;
  std::thread thread_;
  std::mutex queue_mutex_;
  std::condition_variable queue_changed_;
  std::deque<std::string> queue_;
  std::vector<std::pair<std::string, Rule>> rules_;
  bool delivering_ = false;
  bool closing_ = false;
};

} // namespace uxbridge::testing_support
