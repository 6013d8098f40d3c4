#include <cstdio>
#include <exception>

#include "app/startup.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  try {
    uxbridge::run(argc, argv);
  } catch (const std::exception& error) {
    // Nothing but the start-up can fail this way: a thread or a buffer that
    // the system refuses. The engine, if started, ends with the bridge.
    std::fprintf(stderr, "uxbridge: %s\n", error.what());
    uxbridge::platform::end_process(1);
  }
}
