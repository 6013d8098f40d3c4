// Start-up and shut-down: the log, the settings, the engine, the reader, the
// UCI handshake, the greeting, the command loop and the end.
#pragma once

#include <string>
#include <string_view>

namespace uxbridge {

// The name the bridge was started by, without directory and from its first
// dot on; it names the ".rc" and ".log" files.
std::string base_name(std::string_view argv0);

// The whole program; returns only through the end of the process.
[[noreturn]] void run(int argc, char** argv);

} // namespace uxbridge
