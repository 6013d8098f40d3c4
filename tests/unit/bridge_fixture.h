// An in-process bridge with a scripted engine (scripted_engine.h). The GUI
// side records every line. Tests drive the command loop's handlers directly.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "../fuzz/scripted_engine.h"
#include "base/text.h"
#include "state/bridge.h"
#include "uci/reader.h"
#include "xboard/command_loop.h"

namespace uxbridge::testing_support {

using namespace std::chrono_literals;

class BridgeTest : public ::testing::Test {
protected:
  BridgeTest() : bridge(log, engine, gui, end) {
    bridge.got_uciok = true;
    engine.attach(bridge);
  }

  // Hands one GUI line to the command loop, as the loop would.
  bool gui_says(const std::string& line) {
    Lock lock(bridge.mutex);
    return handle_gui_line(bridge, lock, line);
  }

  // The engine commands since the last call, without their line feeds.
  std::vector<std::string> engine_got() {
    std::vector<std::string> got;
    for (auto& line : engine.lines())
      got.push_back(line.substr(0, line.size() - 1));
    engine.clear();
    return got;
  }
  std::vector<std::string> gui_got() {
    std::vector<std::string> got;
    for (auto& line : gui.lines())
      got.push_back(line.substr(0, line.size() - 1));
    gui.clear();
    return got;
  }

  template <class T> T shared(T Bridge::*member) {
    std::lock_guard lock(bridge.mutex);
    return bridge.*member;
  }

  SearchState::Phase phase() {
    std::lock_guard lock(bridge.mutex);
    return bridge.search.phase();
  }
  std::string pondermove() {
    std::lock_guard lock(bridge.mutex);
    return bridge.search.pondermove();
  }

  Log log;
  Recorder gui;
  EndRequest end;
  Bridge bridge;
  ScriptedEngine engine; // destroyed first: its thread stops before the bridge goes
};

} // namespace uxbridge::testing_support
