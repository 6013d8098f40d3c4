#pragma once

#include <string>

// FAKE_ENGINE_BINARY and UXBRIDGE_BINARY are string literals set by the build.

namespace uxtest {

inline std::string fake_engine_binary() {
  return FAKE_ENGINE_BINARY;
}

#ifdef UXBRIDGE_BINARY
inline std::string uxbridge_binary() {
  return UXBRIDGE_BINARY;
}
#endif

// The path in double quotes when it holds a blank, otherwise unchanged.
std::string quote_if_blank(const std::string& path);

// Command line text that starts the fake engine: "<binary> <script> <record>".
std::string fake_engine_command(const std::string& script_path, const std::string& record_path);

} // namespace uxtest
