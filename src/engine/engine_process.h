// The engine as a child process, and the line channels to and from it.
#pragma once

#include <string>

#include "base/bounds.h"
#include "base/end_request.h"
#include "base/log.h"
#include "engine/line_reader.h"
#include "engine/output_channel.h"
#include "platform/platform.h"

namespace uxbridge {

// The running engine: what names its process, and the bridge's ends of the pipes.
struct EngineLink {
  platform::Child process;
  int write_pipe = -1; // the engine's standard input
  int read_pipe = -1;  // the engine's standard output and standard error
};

// Starts the engine; 0, or the system's error code of the failed step.
int StartChildProcess(const std::string& exe, const std::string& dir, EngineLink& engine, Log& log);

// The hooks of the channel into the engine: a failed write is logged and
// asks for the end.
OutputChannel::Hooks engine_channel_hooks(Log& log, EndRequest& end);

// Ends the engine: its input closes after what is queued for it, then it has
// `bounds.grace` to exit by itself, then its process group gets SIGTERM and
// `bounds.term`, then SIGKILL (always, for whatever is left of the group) and
// `bounds.kill`, and the engine is reaped. Returns once the engine has been
// reaped, or once the last bound has run out.
void stop_engine(EngineLink& engine, OutputChannel& to_engine, const Bounds& bounds, Log& log);

// Reads one engine line into `line`; false once the engine's output has
// ended or cannot be read, with the system's code for it in `error`.
bool readpipeline(LineReader& reader, Log& log, std::string& line, int& error);

} // namespace uxbridge
