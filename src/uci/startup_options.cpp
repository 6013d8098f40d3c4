/*
 * Builds the setoption commands sent after "uciok" from the bridge's settings, each only for an
 * option the engine declared; names it did not declare are collected for the log.
 */
#include "uci/startup_options.h"

namespace uxbridge {
namespace {

void add(StartupOptions& out, const EngineDescription& engine, std::string_view name,
         const std::string& value) {
  const EngineOption* option = find_option(engine, name);
  if (!option) {
    out.undeclared.emplace_back(name);
    return;
  }
  // Uses the engine's spelling of the option name.
  out.commands.push_back("setoption name " + option->name + " value " + value);
}

} // namespace

StartupOptions startup_options(const Settings& s, const EngineDescription& engine) {
  StartupOptions out;
  if (s.hashMB) add(out, engine, "Hash", std::to_string(*s.hashMB));
  if (s.ntbcacheMB) add(out, engine, "NalimovCache", std::to_string(*s.ntbcacheMB));
  if (s.ntb_path) add(out, engine, "NalimovPath", *s.ntb_path);
  if (s.style && !s.style->empty()) add(out, engine, "Style", *s.style);
  // Zero threads, like an empty style, sends nothing.
  if (s.threads && *s.threads != 0) add(out, engine, "Threads", std::to_string(*s.threads));
  return out;
}

} // namespace uxbridge
