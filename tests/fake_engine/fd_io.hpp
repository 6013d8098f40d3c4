#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <utility>

namespace fake_engine {

// Writes all of data to fd, retrying after interrupts and short writes.
// Returns false once the descriptor refuses more (e.g. the reader has gone).
bool write_all(int fd, std::string_view data);

// Appends lines to the ".errors" file beside the record file. The file is
// created only when the first line arrives, so its absence means "no errors".
class ErrorLog {
public:
  explicit ErrorLog(std::string path) : path_(std::move(path)) {}
  void add(std::string_view line);

private:
  std::string path_;
  std::mutex mutex_;
};

} // namespace fake_engine
