#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace uxtest {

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
