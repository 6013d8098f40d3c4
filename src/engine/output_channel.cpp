#include "engine/output_channel.h"

#include <cerrno>

#include "platform/platform.h"

namespace uxbridge {

OutputChannel::OutputChannel(int fd, Hooks hooks)
    : fd_(fd), hooks_(std::move(hooks)), writer_([this] { run(); }) {}

OutputChannel::~OutputChannel() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  changed_.notify_all();
  if (writer_.joinable()) writer_.join();
}

void OutputChannel::close(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  closing_ = true;
  changed_.notify_all();
  if (!changed_.wait_for(lock, timeout, [&] { return finished_; })) return;
  lock.unlock();
  if (!writer_.joinable()) return; // closed before
  writer_.join();
  platform::close_fd(fd_);
}

void OutputChannel::post(std::string bytes) {
  bool overflow = false;
  {
    std::lock_guard lock(mutex_);
    if (failed_ || closing_) return;
    if (queued_bytes_ + bytes.size() > kMaxQueued) {
      failed_ = overflow = true;
    } else {
      queued_bytes_ += bytes.size();
      queue_.push_back(std::move(bytes));
    }
  }
  changed_.notify_all();
  if (overflow && hooks_.failed) hooks_.failed(ENOBUFS);
}

bool OutputChannel::drain(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return failed_ || (queue_.empty() && !busy_); }) &&
         !failed_;
}

void OutputChannel::run() {
  for (;;) {
    std::string bytes;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return !queue_.empty() || closing_; });
      if (queue_.empty()) {
        finished_ = true;
        changed_.notify_all();
        return;
      }
      bytes = std::move(queue_.front());
      queue_.pop_front();
      queued_bytes_ -= bytes.size();
      busy_ = true;
    }
    int error = 0;
    bool ok = platform::write_all(fd_, bytes, error);
    if (ok && hooks_.written) hooks_.written(bytes);
    {
      std::lock_guard lock(mutex_);
      busy_ = false;
      if (!ok) {
        failed_ = true;
        queue_.clear();
        queued_bytes_ = 0;
      }
    }
    changed_.notify_all();
    if (!ok) {
      if (hooks_.failed) hooks_.failed(error);
      std::lock_guard lock(mutex_);
      finished_ = true;
      changed_.notify_all();
      return;
    }
  }
}

} // namespace uxbridge
