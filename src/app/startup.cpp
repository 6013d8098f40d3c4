#include "app/startup.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <future>
#include <mutex>
#include <thread>

#include "app/bridge.h"
#include "app/config.h"
#include "engine/engine_process.h"
#include "platform/platform.h"
#include "uci/reader.h"
#include "xboard/command_loop.h"

namespace uxbridge {

std::string base_name(std::string_view argv0) {
  size_t separator = argv0.rfind('/');
  if (separator == std::string_view::npos) separator = argv0.rfind('\\');
  std::string_view name = separator == std::string_view::npos ? argv0 : argv0.substr(separator + 1);
  return std::string(name.substr(0, name.find('.')));
}

namespace {

// Where the engine comes from; false after "argc %d != 3" went to the GUI.
bool choose_settings(int argc, char** argv, const std::string& base, Settings& settings, Log& log) {
  std::ifstream file;
  if (argc <= 2) file.open(platform::file_path(base + ".rc"));
  if (argc <= 2 && file) {
    read_config(file, settings, log);
    return true;
  }
  if (argc == 3) {
    settings.exe = argv[1];
    settings.dir = argv[2];
    return true;
  }
  log.write("sending to stdout: argc %d != 3\n", argc);
  std::printf("argc %d != 3\n", argc);
  return false;
}

// The UCI handshake: "uci", then the reader answers "uciok" with the options
// and "isready". False when the engine ends or stays silent too long.
bool handshake(Bridge& bridge) {
  Lock lock(bridge.mutex);
  bridge.awaiting_readyok = true;
  send_to_engine(bridge, "uci\n");
  bool ok = bridge.changed.wait_for(lock, kHandshakeTimeout,
                                    [&] { return bridge.got_uciok || bridge.reader_ended; });
  if (!ok || !bridge.got_uciok) {
    bridge.log.write("no uciok from the engine\n");
    return false;
  }
  bridge.log.write("got uciok\n");
  ok = bridge.changed.wait_for(lock, kHandshakeTimeout,
                               [&] { return bridge.readyok_count > 0 || bridge.reader_ended; });
  bridge.awaiting_readyok = false;
  if (!ok || bridge.readyok_count == 0) {
    bridge.log.write("no readyok from the engine\n");
    return false;
  }
  bridge.log.write("got readyok\n");
  return true;
}

// What the end of the bridge needs, once the engine runs.
struct Running {
  Bridge& bridge;
  OutputChannel& to_engine;
  OutputChannel& to_gui;
  std::shared_future<void> reader_done;
  long engine_pid;
};
std::atomic<Running*> running = nullptr;

// The engine takes its last commands and sees its input end. An engine that
// is still running after the grace time (some ignore both "quit" and the end
// of their input) is ended, so no engine outlives the bridge. A second caller
// (the GUI's end and a termination request together) waits here for the end.
[[noreturn]] void finish(Running& r, int status) {
  static std::mutex one_end;
  one_end.lock();
  r.bridge.ending = true;
  auto deadline = std::chrono::steady_clock::now() + kShutdownGrace;
  r.to_engine.close(kShutdownGrace);
  if (r.reader_done.wait_until(deadline) != std::future_status::ready) {
    r.bridge.log.write("the engine is still running after the end: ending it\n");
    platform::end_child(r.engine_pid);
  }
  r.to_gui.drain(kShutdownGrace);
  platform::end_process(status);
}

void end_requested() {
  Running* r = running.load();
  if (!r) platform::end_process(kEndRequestedStatus);
  r->bridge.log.write("end requested by a signal\n");
  finish(*r, kEndRequestedStatus);
}

} // namespace

void run(int argc, char** argv) {
  platform::ignore_interrupts_and_broken_pipes();
  platform::on_end_request(end_requested);
  std::string base = base_name(argc > 0 ? argv[0] : "uxbridge");
  static Log log;
  if (argc == 2 && std::string_view(argv[1]) == "debug" && !log.open(base + ".log"))
    std::fprintf(stderr, "cannot open %s.log: going on without a log\n", base.c_str());

  Settings settings;
  if (!choose_settings(argc, argv, base, settings, log)) platform::end_process(1);

  EngineLink engine;
  if (int rc = StartChildProcess(settings.exe, settings.dir, engine, log); rc != 0) {
    log.write("rc ist %d\n", rc);
    platform::end_process(1);
  }

  static OutputChannel to_gui(platform::standard_output(), {});
  static OutputChannel to_engine(engine.write_pipe, engine_channel_hooks(log));
  static Bridge bridge(log, to_engine, to_gui);
  bridge.settings = settings;

  static LineReader engine_output(engine.read_pipe);
  std::shared_future<void> reader_done = bridge.reader_finished.get_future().share();
  std::thread reader([] { reader_loop(bridge, engine_output); });
  log.write("InputThread: Start, is->hThread %s\n",
            platform::thread_handle_text(reader.native_handle()).c_str());
  to_gui.post("Handle des Inp.Thread: " + platform::thread_handle_text(reader.native_handle()) +
              "\n");
  reader.detach();
  static Running session{bridge, to_engine, to_gui, reader_done, engine.process_id};
  running = &session;

  if (!handshake(bridge)) finish(session, 1);
  {
    Lock lock(bridge.mutex);
    send_to_gui(bridge, "Chess");
  }
  static LineReader gui_input(platform::standard_input());
  xboard_loop(bridge, gui_input);
  finish(session, 0);
}

} // namespace uxbridge
