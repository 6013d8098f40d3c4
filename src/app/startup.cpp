#include "app/startup.h"

#include <cstdio>
#include <fstream>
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
  if (argc <= 2) file.open(base + ".rc");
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

// The engine takes its last commands and sees its input end; then the bridge
// goes, after the engine's output has ended or the grace time has passed.
[[noreturn]] void finish(Bridge& bridge, OutputChannel& to_engine, OutputChannel& to_gui,
                         int status) {
  auto deadline = std::chrono::steady_clock::now() + kShutdownGrace;
  to_engine.close(kShutdownGrace);
  {
    Lock lock(bridge.mutex);
    bridge.changed.wait_until(lock, deadline, [&] { return bridge.reader_ended; });
  }
  to_gui.drain(kShutdownGrace);
  platform::end_process(status);
}

} // namespace

void run(int argc, char** argv) {
  platform::ignore_interrupts_and_broken_pipes();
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
  std::thread reader([] { reader_loop(bridge, engine_output); });
  log.write("InputThread: Start, is->hThread %s\n",
            platform::thread_handle_text(reader.native_handle()).c_str());
  to_gui.post("Handle des Inp.Thread: " + platform::thread_handle_text(reader.native_handle()) +
              "\n");
  reader.detach();

  if (!handshake(bridge)) finish(bridge, to_engine, to_gui, 1);
  {
    Lock lock(bridge.mutex);
    send_to_gui(bridge, "Chess");
  }
  static LineReader gui_input(platform::standard_input());
  xboard_loop(bridge, gui_input);
  finish(bridge, to_engine, to_gui, 0);
}

} // namespace uxbridge
