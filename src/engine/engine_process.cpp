/*
 * Starts the engine as a child process, reports failed writes into it, stops it in stages, and
 * reads its lines. stop_engine closes the engine's input, waits out the rest of the grace period,
 * asks the engine to end, then kills it, logging each stage. readpipeline turns a LineReader
 * status into true or false with an error code.
 */
#include "engine/engine_process.h"

#include <algorithm>

#include "platform/platform.h"

namespace uxbridge {

int StartChildProcess(const std::string& exe, const std::string& dir, EngineLink& engine,
                      Log& log) {
  log.write_parts({"StartChildProcess (dir=\"", dir, "\") ", exe, "\n"});
  platform::Child child;
  int rc = platform::start_child(exe, dir, child);
  // When the start fails, the platform's code is returned and `engine` is left as it was.
  if (rc != 0) return rc;
  engine = EngineLink{child, child.to_child, child.from_child};
  log.write("engine pid %ld\n", child.pid);
  return 0;
}

OutputChannel::Hooks engine_channel_hooks(Log& log, EndRequest& end) {
  OutputChannel::Hooks hooks;
  // log and end are captured by reference, so both must outlive the channel that holds these
  // hooks.
  hooks.failed = [&log, &end](int error) {
    log.write("ERROR in output to UCI [%d]\n", error);
    // A failed write into the engine requests the bridge's end with engine_write_failed.
    end.request(EndCause::engine_write_failed);
  };
  return hooks;
}

void stop_engine(EngineLink& engine, OutputChannel& to_engine, const Bounds& bounds, Log& log) {
  // The deadline is fixed before close, so the time spent closing counts against the grace period.
  auto grace_end = std::chrono::steady_clock::now() + bounds.grace;
  to_engine.close(bounds.grace);
  // Rounded up to whole milliseconds (1.2 ms left gives 2 ms). It is negative when close used up
  // the grace period, hence the max with 0 below.
  auto left =
      std::chrono::ceil<std::chrono::milliseconds>(grace_end - std::chrono::steady_clock::now());
  bool exited = platform::wait_for_child(engine.process, std::max(left, Bounds::ms(0)));
  if (!exited) {
    log.write("the engine is still running %lld ms after its input closed\n",
              static_cast<long long>(bounds.grace.count()));
    // The wait of bounds.term happens only when the request to end was delivered.
    if (platform::ask_child_to_end(engine.process))
      exited = platform::wait_for_child(engine.process, bounds.term);
  }
  if (!exited) log.write("the engine is still running: killing it\n");
  platform::kill_child(engine.process);
  // If the engine is still running bounds.kill after the kill, this is logged and the process is
  // not released.
  if (!exited && !platform::wait_for_child(engine.process, bounds.kill)) {
    log.write("the engine has not ended within %lld ms of SIGKILL\n",
              static_cast<long long>(bounds.kill.count()));
    return;
  }
  log.write("the engine has ended with status %d\n", platform::release_child(engine.process));
}

bool readpipeline(LineReader& reader, Log& log, std::string& line, int& error) {
  switch (reader.read_line(line)) {
  case LineReader::Status::line:
    return true;
  // A piece of an overlong line is still passed on, with a log entry.
  case LineReader::Status::piece:
    log.write("readpipeline: line longer than %zu bytes, passed on in pieces\n",
              LineReader::kMaxLine);
    return true;
  case LineReader::Status::end:
    // The end of the stream gets the platform's code for it, so callers can report it like any
    // read error.
    error = platform::end_of_stream_error();
    return false;
  case LineReader::Status::error:
    error = reader.last_error();
    return false;
  }
  // Reached only for a value outside the listed statuses.
  return false;
}

} // namespace uxbridge
