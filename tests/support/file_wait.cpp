/*
 * Reads whole files and polls a file every 5 ms until a predicate on its content holds or the
 * deadline passes. The needle overload turns a substring search into that predicate. A missing
 * file reads as "", so a wait can begin before the file exists.
 */
#include "file_wait.hpp"

#include <fstream>
#include <sstream>
#include <thread>

namespace uxtest {

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

bool wait_for_file_content(const std::string& path,
                           const std::function<bool(const std::string&)>& predicate,
                           std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  // The predicate runs before the deadline test, so even a zero timeout checks the file once.
  for (;;) {
    if (predicate(read_file(path))) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

bool wait_for_file_content(const std::string& path, std::string_view needle,
                           std::chrono::milliseconds timeout) {
  return wait_for_file_content(
      path, [needle](const std::string& content) { return content.find(needle) != content.npos; },
      timeout);
}

} // namespace uxtest
