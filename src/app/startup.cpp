#include "app/startup.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <future>
#include <mutex>
#include <thread>

#include "app/arguments.h"
#include "app/config.h"
#include "engine/engine_process.h"
#include "platform/platform.h"
#include "state/bridge.h"
#include "uci/reader.h"
#include "xboard/command_loop.h"
#include "xboard/gui_input.h"

namespace uxbridge {

std::string base_name(std::string_view argv0) {
  size_t separator = argv0.rfind('/');
  if (separator == std::string_view::npos) separator = argv0.rfind('\\');
  std::string_view name = separator == std::string_view::npos ? argv0 : argv0.substr(separator + 1);
  return std::string(name.substr(0, name.find('.')));
}

namespace {

// Where the engine comes from; false after "argc %d != 3" went to the GUI
// (and its reason to stderr).
bool choose_settings(const StartRequest& request, const std::string& base, Settings& settings,
                     Log& log) {
  std::string config_file = base + ".rc";
  if (request.kind == StartRequest::Kind::config_file) {
    std::ifstream file(platform::file_path(config_file));
    if (file) {
      read_config(file, settings, log);
      return true;
    }
  }
  if (request.kind == StartRequest::Kind::engine) {
    settings.exe = request.exe;
    settings.dir = request.dir;
    return true;
  }
  log.write("sending to stdout: argc %d != 3\n", request.argc);
  std::printf("argc %d != 3\n", request.argc);
  std::fputs(wrong_arguments_text(request, config_file).c_str(), stderr);
  return false;
}

// The UCI handshake: "uci", then the reader answers "uciok" with the options
// and "isready". "uci" goes out before the GUI is read, so that it is the
// engine's first command whatever the GUI sends.
void begin_handshake(Bridge& bridge) {
  Lock lock(bridge.mutex);
  bridge.awaiting_readyok = true;
  send_to_engine(bridge, "uci\n");
}

// The rest of the handshake; false when the engine ends or stays silent too
// long.
bool finish_handshake(Bridge& bridge) {
  Lock lock(bridge.mutex);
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

// The thread that reads the GUI's input ahead of the command loop while the
// engine starts (GuiInput).
void start_reading_ahead(Bridge& bridge, GuiInput& gui_input) {
  std::thread([&bridge, &gui_input] {
    gui_input.read_ahead(
        [&bridge](const std::string& line) { return handle_line_during_start(bridge, line); },
        [&bridge] { bridge.end.request(EndCause::gui_input_ended); });
  }).detach();
}

// The GUI's side of the session: the handshake, the greeting and the
// command loop. It runs on a thread of its own, because the command loop
// blocks reading the GUI while the main thread must be free to end the
// bridge whenever an end is asked for. What the GUI sends during the
// handshake has been read ahead (see GuiInput) and comes first.
void run_session(Bridge& bridge, GuiInput& gui_input) {
  if (!finish_handshake(bridge)) {
    bridge.end.request(EndCause::handshake_failed);
    return;
  }
  gui_input.engine_ready(); // any "feature done=0" has gone out before "Chess"
  if (!platform::reads_input_during_engine_start()) start_reading_ahead(bridge, gui_input);
  {
    Lock lock(bridge.mutex);
    send_to_gui(bridge, "Chess");
  }
  xboard_loop(bridge, gui_input.lines());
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
  std::string base = base_name(argc > 0 ? argv[0] : "uxbridge");
  StartRequest request =
      read_arguments(std::vector<std::string_view>(argv + std::min(argc, 1), argv + argc));
  if (request.kind == StartRequest::Kind::help || request.kind == StartRequest::Kind::version) {
    std::string text = request.kind == StartRequest::Kind::help ? usage_text(base) : version_text();
    std::fputs(text.c_str(), stdout);
    platform::end_process(kNormalEnd);
  }
  platform::ignore_interrupts_and_broken_pipes();
  platform::on_end_request([] { end.request(EndCause::termination_request); });
  static Log log;
  if (request.debug && !log.open(base + ".log"))
    std::fprintf(stderr, "cannot open %s.log: going on without a log\n", base.c_str());

  Settings settings;
  if (!choose_settings(request, base, settings, log)) platform::end_process(kStartFailed);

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

  begin_handshake(bridge);
  static GuiInput gui_input([](char* buffer, unsigned long capacity, int& error) {
    return platform::read_some(platform::standard_input(), buffer, capacity, error);
  });
  if (platform::reads_input_during_engine_start()) start_reading_ahead(bridge, gui_input);
  std::thread([] { run_session(bridge, gui_input); }).detach();
  finish(bridge, engine, to_engine, to_gui, reader_done, end.wait());
}

} // namespace uxbridge
