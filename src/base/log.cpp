/*
 * Writes the debug log through a raw file descriptor. Every entry point returns at once while fd_
 * is negative, so a Log that was never opened, or failed to open, does nothing.
 */
#include "base/log.h"

#include "base/text.h"
#include "platform/platform.h"

namespace uxbridge {

Log::~Log() {
  platform::close_fd(fd_);
}

bool Log::open(const std::string& path) {
  fd_ = platform::create_file(path);
  return fd_ >= 0;
}

void Log::write(const char* fmt, ...) {
  if (fd_ < 0) return;
  va_list args;
  va_start(args, fmt);
  std::string text = vformat(fmt, args);
  va_end(args);
  write_text(text);
}

void Log::write_parts(std::initializer_list<std::string_view> parts) {
  if (fd_ < 0) return;
  std::string text;
  for (std::string_view part : parts)
    text += part;
  write_text(text);
}

void Log::write_text(std::string_view text) {
  if (fd_ < 0) return;
  int error = 0;
  // A failed write is left in `error` and goes unreported.
  platform::write_all(fd_, text, error);
}

} // namespace uxbridge
