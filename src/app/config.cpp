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

// The log entry of a key is its `log_before`, the value, then `log_after`.
// Each key sets one of the three kinds of field.
struct Key {
  std::string_view name;
  std::string Settings::*text;
  std::optional<std::string> Settings::*option_text;
  std::optional<int> Settings::*option_number;
  std::string_view log_before;
  std::string_view log_after;
};

constexpr std::array<Key, 7> kKeys{{
    {"exe=", &Settings::exe, nullptr, nullptr, "exe := ", "\n"},
    {"dir=", &Settings::dir, nullptr, nullptr, "dir := ", "\n"},
    {"hash=", nullptr, nullptr, &Settings::hashMB, "hash, hashMB := ", "\n"},
    {"tbpath=", nullptr, &Settings::ntb_path, nullptr, "ntb_path := <", ">\n"},
    {"tbcache=", nullptr, nullptr, &Settings::ntbcacheMB, "ntbcacheMB := <", ">\n"},
    {"threads=", nullptr, nullptr, &Settings::threads, "threads := <", ">\n"},
    {"style=", nullptr, &Settings::style, nullptr, "style := <", ">\n"},
}};

} // namespace

std::optional<std::string> apply_config_line(Settings& settings, std::string_view line) {
  for (const Key& key : kKeys) {
    if (!begins_with_key(line, key.name)) continue;
    std::string_view value = line.substr(key.name.size());
    std::string entry(key.log_before);
    if (key.text) {
      settings.*key.text = value;
      entry += value;
    } else if (key.option_text) {
      settings.*key.option_text = std::string(value);
      entry += value;
    } else {
      int number = int_value(value);
      settings.*key.option_number = number;
      entry += std::to_string(number);
    }
    entry += key.log_after;
    return entry;
  }
  return std::nullopt;
}

void read_config(std::istream& file, Settings& settings, Log& log) {
  std::string line;
  for (bool first = true; std::getline(file, line); first = false) {
    // Notepad before Windows 10 (1903) began every UTF-8 file with a byte
    // order mark; it would hide the first line's key.
    if (first && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (auto entry = apply_config_line(settings, line)) log.write_text(*entry);
  }
}

} // namespace uxbridge
