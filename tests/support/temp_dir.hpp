#pragma once

#include <string>
#include <string_view>

namespace uxtest {

// A fresh directory under /tmp, removed with everything in it on destruction.
class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(std::string_view name) const;
  // Writes content (binary, replacing any old file) and returns the full path.
  std::string write(std::string_view name, std::string_view content) const;
  // The whole file, or "" when it does not exist.
  std::string read(std::string_view name) const;
  bool exists(std::string_view name) const;

private:
  std::string path_;
};

} // namespace uxtest
