// The GUI's clock commands: "time", "otim" and "level". The first "time" or
// "otim" makes the GUI's clocks rule; "level" restarts the kept clocks.
#pragma once

#include <string_view>

#include "state/clock.h"

namespace uxbridge {

void read_time(ClockState& clock, std::string_view line);  // "time N"
void read_otim(ClockState& clock, std::string_view line);  // "otim N"
void read_level(ClockState& clock, std::string_view line); // "level MPS BASE INC"

// The base time of "level": minutes ("5") or minutes and seconds ("0:20").
int base_time_ms(std::string_view text);

} // namespace uxbridge
