// The configuration file: lines that begin with a key ("exe=", "dir=",
// "hash=", "tbpath=", "tbcache=", "threads=", "style=", any case) set a value;
// every other line is ignored.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "base/log.h"
#include "state/settings.h"

namespace uxbridge {

// Applies one line (its line end removed); returns the log line for a
// recognised key, nothing for a line that sets nothing.
std::optional<std::string> apply_config_line(Settings& settings, std::string_view line);

// Reads the whole file and logs each recognised key.
void read_config(std::istream& file, Settings& settings, Log& log);

} // namespace uxbridge
