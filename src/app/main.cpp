#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/startup.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  try {
    // The arguments in UTF-8 on every platform (Windows passes them as UTF-16).
    std::vector<std::string> words = uxbridge::platform::arguments(argc, argv);
    std::vector<char*> utf8_argv;
    for (std::string& word : words)
      utf8_argv.push_back(word.data());
    utf8_argv.push_back(nullptr);
    uxbridge::run(static_cast<int>(words.size()), utf8_argv.data());
  } catch (const std::exception& error) {
    // Nothing but the start-up can fail this way: a thread or a buffer that
    // the system refuses. The engine, if started, ends with the bridge.
    std::fprintf(stderr, "uxbridge: %s\n", error.what());
    uxbridge::platform::end_process(1);
  }
}
