#include "app/config.h"

#include <array>

#include "base/text.h"

namespace uxbridge {
namespace {

bool begins_with_key(std::string_view line, std::string_view key) {
  if (line.size() < key.size()) return false;
  for (size_t i = 0; i < key.size(); ++i) {
    char c = line[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != key[i]) return false;
  }
  return true;
}

struct Key {
  std::string_view name;
  std::string Settings::*text;
  int Settings::*number;
  const char* log_format;
};

constexpr std::array<Key, 7> kKeys{{
    {"exe=", &Settings::exe, nullptr, "exe := %s\n"},
    {"dir=", &Settings::dir, nullptr, "dir := %s\n"},
    {"hash=", nullptr, &Settings::hashMB, "hash, hashMB := %d\n"},
    {"tbpath=", &Settings::ntb_path, nullptr, "ntb_path := <%s>\n"},
    {"tbcache=", nullptr, &Settings::ntbcacheMB, "ntbcacheMB := <%d>\n"},
    {"threads=", nullptr, &Settings::threads, "threads := <%d>\n"},
    {"style=", &Settings::style, nullptr, "style := <%s>\n"},
}};

} // namespace

std::optional<std::string> apply_config_line(Settings& settings, std::string_view line) {
  for (const Key& key : kKeys) {
    if (!begins_with_key(line, key.name)) continue;
    std::string_view value = line.substr(key.name.size());
    if (key.text) {
      std::string& text = settings.*key.text;
      text = value;
      return format(key.log_format, text.c_str());
    }
    int& number = settings.*key.number;
    number = int_value(value);
    return format(key.log_format, number);
  }
  return std::nullopt;
}

void read_config(std::istream& file, Settings& settings, Log& log) {
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (auto entry = apply_config_line(settings, line)) log.write_text(*entry);
  }
}

} // namespace uxbridge
