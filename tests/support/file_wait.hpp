#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace uxtest {

// Polls `condition` every few milliseconds until it holds or the timeout
// passes; returns whether it held.
template <class Condition> bool wait_until(Condition condition, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// The whole file, or "" when it cannot be read.
std::string read_file(const std::string& path);

// Polls the file every few milliseconds until predicate(content) holds or the
// timeout passes; returns whether it held. A missing file reads as "".
bool wait_for_file_content(const std::string& path,
                           const std::function<bool(const std::string&)>& predicate,
                           std::chrono::milliseconds timeout);
// Same, waiting until the file contains needle.
bool wait_for_file_content(const std::string& path, std::string_view needle,
                           std::chrono::milliseconds timeout);

} // namespace uxtest
