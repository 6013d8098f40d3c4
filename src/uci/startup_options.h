// The engine options set at start-up: only those the configuration file asks
// for and the engine declared in its handshake. Every other option keeps the
// engine's own default.
#pragma once

#include <string>
#include <vector>

#include "state/engine_description.h"
#include "state/settings.h"

namespace uxbridge {

struct StartupOptions {
  std::vector<std::string> commands;   // "setoption name ... value ...", without line end
  std::vector<std::string> undeclared; // options asked for that the engine does not have
};

// In the order Hash, NalimovCache, NalimovPath, Style, Threads; each under
// the name as the engine spelled it.
StartupOptions startup_options(const Settings& settings, const EngineDescription& engine);

} // namespace uxbridge
