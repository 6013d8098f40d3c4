/*
 * Looks up the engine's declared options by name, comparing names without regard to ASCII letter
 * case.
 */
#include "state/engine_description.h"

namespace uxbridge {
namespace {

char lower(char c) {
  // Only A to Z are folded; every other byte must match exactly.
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool same_option_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

const EngineOption* find_option(const EngineDescription& engine, std::string_view name) {
  // When two options differ only in case, the first declared one is returned.
  for (const EngineOption& option : engine.options)
    if (same_option_name(option.name, name)) return &option;
  return nullptr;
}

} // namespace uxbridge
