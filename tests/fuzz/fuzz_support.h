// What the fuzz targets share: the input as lines, a log that formats every
// entry and throws it away, and a GUI that reads whatever it is sent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/log.h"
#include "engine/output_channel.h"

namespace uxbridge::fuzzing {

// The input split at line feeds, which are dropped; a last line without a
// line feed counts too, an empty input is no line.
std::vector<std::string_view> input_lines(const uint8_t* data, size_t size);

// A log open on the null device, so that each entry is formatted and written
// like a real one.
Log& null_log();

class DiscardSink : public LineSink {
public:
  bool post(std::string_view, Delivery) override { return true; }
};

} // namespace uxbridge::fuzzing
