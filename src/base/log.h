// The diagnostic log: a file in debug mode, nothing otherwise. Each call
// writes one whole entry with a single write, so the entries of the two
// threads never mix within an entry.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace uxbridge {

class Log {
public:
  Log() = default;
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // Opens (and truncates) the file; false when it cannot be opened.
  bool open(const std::string& path);
  bool enabled() const { return fd_ >= 0; }

  // For numbers and fixed texts only: "%s" would end a text at a NUL byte.
  void write(const char* fmt, ...) __attribute__((format(gnu_printf, 2, 3)));
  void write_text(std::string_view text);
  // One entry from parts of explicit length: what the GUI or the engine sent
  // goes in whole, NUL bytes included.
  void write_parts(std::initializer_list<std::string_view> parts);

private:
  int fd_ = -1;
};

} // namespace uxbridge
