// The engine's self-description in the UCI handshake: "id name ..." and
// "option name ... type ..." lines.
#pragma once

#include <optional>
#include <string_view>

#include "state/engine_description.h"

namespace uxbridge {

// "option name NAME type TYPE [default D] [min N] [max N] [var V]...": the
// name and the values may hold blanks; a string's default is the rest of the
// line. Nothing for a line without a name or a type.
std::optional<EngineOption> parse_option_line(std::string_view line);

// Takes an "id name" or an "option" line into `description`; false for any
// other line.
bool read_description_line(EngineDescription& description, std::string_view line);

} // namespace uxbridge
