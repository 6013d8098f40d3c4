#include "engine/engine_process.h"

#include "platform/platform.h"

namespace uxbridge {

int StartChildProcess(const std::string& exe, const std::string& dir, EngineLink& engine,
                      Log& log) {
  log.write_parts({"StartChildProcess (dir=\"", dir, "\") ", exe, "\n"});
  platform::Child child;
  int rc = platform::start_child(exe, dir, child);
  if (rc != 0) return rc;
  engine = EngineLink{child.pid, child.to_child, child.from_child};
  log.write("engine pid %ld\n", engine.process_id);
  return 0;
}

OutputChannel::Hooks engine_channel_hooks(Log& log) {
  OutputChannel::Hooks hooks;
  hooks.failed = [&log](int error) {
    log.write("ERROR in output to UCI [%d]\n", error);
    platform::end_process(-1);
  };
  return hooks;
}

bool readpipeline(LineReader& reader, Log& log, std::string& line, int& error) {
  switch (reader.read_line(line)) {
  case LineReader::Status::line:
    return true;
  case LineReader::Status::piece:
    log.write("readpipeline: line longer than %zu bytes, passed on in pieces\n",
              LineReader::kMaxLine);
    return true;
  case LineReader::Status::end:
    error = platform::end_of_stream_error();
    return false;
  case LineReader::Status::error:
    error = reader.last_error();
    return false;
  }
  return false;
}

} // namespace uxbridge
