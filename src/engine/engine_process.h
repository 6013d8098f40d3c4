// The engine as a child process, and the line channels to and from it.
#pragma once

#include <string>

#include "app/log.h"
#include "engine/line_reader.h"
#include "engine/output_channel.h"

namespace uxbridge {

// The running engine: its process id and the bridge's ends of the pipes.
struct EngineLink {
  long process_id = -1;
  int write_pipe = -1; // the engine's standard input
  int read_pipe = -1;  // the engine's standard output and standard error
};

// Starts the engine; 0, or the system's error code of the failed step.
int StartChildProcess(const std::string& exe, const std::string& dir, EngineLink& engine, Log& log);

// The hooks of the channel into the engine: a failed write ends the bridge
// with exit status -1.
OutputChannel::Hooks engine_channel_hooks(Log& log);

// Reads one engine line into `line`; false once the engine's output has
// ended or cannot be read, with the system's code for it in `error`.
bool readpipeline(LineReader& reader, Log& log, std::string& line, int& error);

} // namespace uxbridge
