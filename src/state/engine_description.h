// What the engine told about itself during the UCI handshake: its name and
// its options, as announced by "id name" and "option" lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace uxbridge {

struct EngineOption {
  std::string name;
  std::string type; // check, spin, combo, button or string; anything else is kept as given
  std::string default_value;
  std::string min;
  std::string max;
  std::vector<std::string> choices; // the "var" values of a combo
};

struct EngineDescription {
  std::string name; // from "id name", empty when the engine gave none
  std::vector<EngineOption> options;
};

// UCI option names do not depend on case.
bool same_option_name(std::string_view a, std::string_view b);

// The engine's option of that name; nullptr when it declared none.
const EngineOption* find_option(const EngineDescription& engine, std::string_view name);

} // namespace uxbridge
