#include "binaries.hpp"

namespace uxtest {

std::string quote_if_blank(const std::string& path) {
  return path.find(' ') == std::string::npos ? path : "\"" + path + "\"";
}

std::string fake_engine_command(const std::string& script_path, const std::string& record_path) {
  return quote_if_blank(fake_engine_binary()) + " " + quote_if_blank(script_path) + " " +
         quote_if_blank(record_path);
}

} // namespace uxtest
