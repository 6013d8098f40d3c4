// The GUI's clock commands: "time", "otim" and "level".
#pragma once

#include <string_view>

#include "state/clock.h"

namespace uxbridge {

void read_time(ClockState& clock, std::string_view line);  // "time N"
void read_otim(ClockState& clock, std::string_view line);  // "otim N"
void read_level(ClockState& clock, std::string_view line); // "level MPS BASE INC"

} // namespace uxbridge
