#include "app/startup.h"

#include <cstdio>
#include <fstream>
#include <future>
#include <mutex>
#include <thread>

#include "app/config.h"
#include "engine/engine_process.h"
#include "platform/platform.h"
#include "state/bridge.h"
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
  bool ok = bridge.changed.wait_for(lock, bridge.bounds.handshake,
                                    [&] { return bridge.got_uciok || bridge.reader_ended; });
  if (!ok || !bridge.got_uciok) {
    bridge.log.write("no uciok from the engine\n");
    return false;
  }
  bridge.log.write("got uciok\n");
  ok = bridge.changed.wait_for(lock, bridge.bounds.handshake,
                               [&] { return bridge.readyok_count > 0 || bridge.reader_ended; });
  bridge.awaiting_readyok = false;
  if (!ok || bridge.readyok_count == 0) {
    bridge.log.write("no readyok from the engine\n");
    return false;
  }
  bridge.log.write("got readyok\n");
  return true;
}

// The GUI's side of the session: the handshake, the greeting and the
// command loop. It runs on a thread of its own, because the command loop
// blocks reading the GUI while the main thread must be free to end the
// bridge whenever an end is asked for.
void run_session(Bridge& bridge, LineReader& gui_input) {
  if (!handshake(bridge)) {
    bridge.end.request(EndCause::handshake_failed);
    return;
  }
  {
    Lock lock(bridge.mutex);
    send_to_gui(bridge, "Chess");
  }
  xboard_loop(bridge, gui_input);
  bridge.end.request(EndCause::gui_input_ended); // changes nothing after "quit"
}

OutputChannel::Hooks gui_channel_hooks(Log& log, EndRequest& end) {
  OutputChannel::Hooks hooks;
  hooks.failed = [&log, &end](int error) {
    log.write("ERROR in output to stdout [%d]\n", error);
    end.request(EndCause::gui_write_failed);
  };
  return hooks;
}

// The one way out, on the main thread, whatever the cause: the engine is
// ended and reaped, the engine's last output and the GUI's last lines get
// what is left, and the process ends with the cause's status.
[[noreturn]] void finish(Bridge& bridge, EngineLink& engine, OutputChannel& to_engine,
                         OutputChannel& to_gui, std::shared_future<void>& reader_done,
                         EndRequest::Decision decision) {
  bridge.log.write("end: %s, exit status %d\n", describe(decision.cause), decision.status);
  {
    // The GUI command under way finishes its step first: a forwarded "quit"
    // is queued for the engine before the engine's input closes.
    Lock lock(bridge.mutex);
  }
  stop_engine(engine, to_engine, bridge.bounds, bridge.log);
  auto drain_end = std::chrono::steady_clock::now() + bridge.bounds.drain;
  reader_done.wait_until(drain_end);
  to_gui.close(
      std::chrono::ceil<std::chrono::milliseconds>(drain_end - std::chrono::steady_clock::now()));
  platform::end_process(decision.status);
}

} // namespace

void run(int argc, char** argv) {
  static EndRequest end;
  // XBoard adds an empty argument when the engine command ends in a quote.
  while (argc > 1 && argv[argc - 1][0] == '\0')
    --argc;
  platform::ignore_interrupts_and_broken_pipes();
  platform::on_end_request([] { end.request(EndCause::termination_request); });
  std::string base = base_name(argc > 0 ? argv[0] : "uxbridge");
  static Log log;
  if (argc == 2 && std::string_view(argv[1]) == "debug" && !log.open(base + ".log"))
    std::fprintf(stderr, "cannot open %s.log: going on without a log\n", base.c_str());

  Settings settings;
  if (!choose_settings(argc, argv, base, settings, log)) platform::end_process(kStartFailed);

  static EngineLink engine;
  if (int rc = StartChildProcess(settings.exe, settings.dir, engine, log); rc != 0) {
    log.write("rc ist %d\n", rc);
    platform::end_process(kStartFailed);
  }

  static OutputChannel to_gui(platform::standard_output(), gui_channel_hooks(log, end),
                              OutputChannel::kGuiLimits);
  static OutputChannel to_engine(engine.write_pipe, engine_channel_hooks(log, end),
                                 OutputChannel::kEngineLimits);
  static Bridge bridge(log, to_engine, to_gui, end);
  bridge.settings = settings;
  bridge.bounds = bounds_from_environment();

  static LineReader engine_output(engine.read_pipe);
  static std::shared_future<void> reader_done = bridge.reader_finished.get_future().share();
  std::thread reader([] { reader_loop(bridge, engine_output); });
  std::string handle = platform::thread_handle_text(reader.native_handle());
  log.write_parts({"InputThread: Start, is->hThread ", handle, "\n"});
  {
    Lock lock(bridge.mutex);
    send_to_gui(bridge, "Handle des Inp.Thread: " + handle);
  }
  reader.detach();

  static LineReader gui_input(platform::standard_input());
  std::thread([] { run_session(bridge, gui_input); }).detach();
  finish(bridge, engine, to_engine, to_gui, reader_done, end.wait());
}

} // namespace uxbridge
