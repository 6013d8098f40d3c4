/*
 * Turns the test text of comma-separated "name=milliseconds" items into a Bounds. apply_bounds
 * cuts the text at each comma and hands every piece to apply_item. apply_item looks the name up in
 * a table of member pointers and overwrites only that member. An item without "=", or with an
 * unknown name, changes nothing.
 */
#include "base/bounds.h"

#include <charconv>
#include <cstdlib>

namespace uxbridge {
namespace {

struct Named {
  std::string_view name;
  Bounds::ms Bounds::*member;
};

constexpr Named kNames[] = {
    {"handshake", &Bounds::handshake}, {"ready", &Bounds::ready}, {"stop", &Bounds::stop},
    {"grace", &Bounds::grace},         {"term", &Bounds::term},   {"kill", &Bounds::kill},
    {"drain", &Bounds::drain},
};

void apply_item(std::string_view item, Bounds& bounds) {
  size_t equals = item.find('=');
  if (equals == std::string_view::npos) return;
  std::string_view name = item.substr(0, equals);
  std::string_view digits = item.substr(equals + 1);
  long long value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The value must be the whole rest of the item and not negative: "stop=200" sets stop to 200 ms,
  // while "stop=", "stop=2s" or "stop=-1" keep the default.
  if (error != std::errc() || end != digits.data() + digits.size() || value < 0) return;
  for (const Named& named : kNames)
    if (named.name == name) bounds.*named.member = Bounds::ms(value);
}

} // namespace

void apply_bounds(std::string_view text, Bounds& bounds) {
  while (!text.empty()) {
    size_t comma = text.find(',');
    apply_item(text.substr(0, comma), bounds);
    // An empty piece from ",," has no "=" and is skipped, and a trailing comma leaves nothing to
    // loop over.
    text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
  }
}

Bounds bounds_from_environment() {
  Bounds bounds;
  if (const char* text = std::getenv("UXBRIDGE_TEST_BOUNDS")) apply_bounds(text, bounds);
  return bounds;
}

} // namespace uxbridge
