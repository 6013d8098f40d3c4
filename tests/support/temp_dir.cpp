/*
 * Gives each test its own directory, made with mkdtemp, and builds file paths by joining the name
 * to it with '/'. Writing creates any parent directories that the name contains. Reading goes
 * through read_file. The destructor removes the whole tree.
 */
#include "temp_dir.hpp"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "file_wait.hpp"

namespace uxtest {

TempDir::TempDir() {
  char pattern[] = "/tmp/uxtest-XXXXXX";
  // mkdtemp replaces the X's in `pattern` in place, which is why path_ is taken from `pattern`
  // afterwards.
  if (::mkdtemp(pattern) == nullptr)
    throw std::system_error(errno, std::generic_category(), "mkdtemp");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload keeps the destructor from throwing when removal fails.
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::file(std::string_view name) const {
  return path_ + "/" + std::string(name);
}

std::string TempDir::write(std::string_view name, std::string_view content) const {
  std::string full = file(name);
  // This lets names such as "sub/a.txt" work without a separate mkdir.
  std::filesystem::create_directories(std::filesystem::path(full).parent_path());
  std::ofstream out(full, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  // The stream check also catches a file that could not be opened, because writing to an unopened
  // stream fails.
  if (!out) throw std::runtime_error("cannot write " + full);
  return full;
}

std::string TempDir::read(std::string_view name) const {
  return read_file(file(name));
}

bool TempDir::exists(std::string_view name) const {
  return std::filesystem::exists(file(name));
}

} // namespace uxtest
