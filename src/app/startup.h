// Start-up and shut-down: the log, the settings, the engine, the reader, the
// UCI handshake, the greeting, the command loop and the end.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace uxbridge {

// How long the handshake waits for "uciok", and then for "readyok".
constexpr std::chrono::milliseconds kHandshakeTimeout{60000};
// How long the end waits for the engine to take its last commands and go.
constexpr std::chrono::milliseconds kShutdownGrace{1000};
// The exit status after SIGTERM or SIGHUP, as a shell reports a death by SIGTERM.
constexpr int kEndRequestedStatus = 143;

// The name the bridge was started by, without directory and from its first
// dot on; it names the ".rc" and ".log" files.
std::string base_name(std::string_view argv0);

// The whole program; returns only through the end of the process.
[[noreturn]] void run(int argc, char** argv);

} // namespace uxbridge
