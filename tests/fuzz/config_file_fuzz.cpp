// Fuzz target: the configuration file, read as the bridge reads it at
// start-up, its entries logged.
#include <sstream>

#include "app/config.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace uxbridge;
  std::istringstream file(std::string(reinterpret_cast<const char*>(data), size));
  Settings settings;
  read_config(file, settings, fuzzing::null_log());
  return 0;
}
