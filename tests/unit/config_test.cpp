/*
 * Tests the reading of engine settings. apply_config_line takes one "key=value" line, sets one
 * field of Settings and returns the log text for it, or nullopt when the line sets nothing.
 * read_config reads a whole stream of CRLF lines through it into Settings and a Log.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/config.h"

namespace uxbridge {
namespace {

struct ConfigCase {
  const char* line;
  const char* log; // nullptr: the line sets nothing
  Settings expected;
};

// Builds a default Settings with one change applied, so each table row names only the field it
// sets.
Settings with(void (*change)(Settings&)) {
  Settings s;
  change(s);
  return s;
}

class ConfigLine : public testing::TestWithParam<ConfigCase> {};

TEST_P(ConfigLine, SetsOneValue) {
  Settings settings;
  auto log = apply_config_line(settings, GetParam().line);
  if (GetParam().log)
    EXPECT_EQ(log, GetParam().log);
  else
    EXPECT_EQ(log, std::nullopt);
  const Settings& e = GetParam().expected;
  // All seven fields are compared, so a row also fails when a line sets a field it does not name.
  EXPECT_EQ(settings.exe, e.exe);
  EXPECT_EQ(settings.dir, e.dir);
  EXPECT_EQ(settings.hashMB, e.hashMB);
  EXPECT_EQ(settings.ntbcacheMB, e.ntbcacheMB);
  EXPECT_EQ(settings.ntb_path, e.ntb_path);
  EXPECT_EQ(settings.style, e.style);
  EXPECT_EQ(settings.threads, e.threads);
}

// Keys ignore case, but the key must start the line and be followed directly by '='. Values keep
// their blanks. Numbers are read from the leading digits, so "64MB" gives 64 and "lots" gives 0.
// tbpath fills ntb_path and tbcache fills ntbcacheMB, and each key has its own log format.
INSTANTIATE_TEST_SUITE_P(
    Lines, ConfigLine,
    testing::Values(
        ConfigCase{"exe=stockfish -q", "exe := stockfish -q\n",
                   with([](Settings& s) { s.exe = "stockfish -q"; })},
        ConfigCase{"Exe= spaced ", "exe :=  spaced \n",
                   with([](Settings& s) { s.exe = " spaced "; })},
        ConfigCase{"DIR=/usr/games", "dir := /usr/games\n",
                   with([](Settings& s) { s.dir = "/usr/games"; })},
        ConfigCase{"hash=64MB", "hash, hashMB := 64\n", with([](Settings& s) { s.hashMB = 64; })},
        ConfigCase{"Hash=lots", "hash, hashMB := 0\n", with([](Settings& s) { s.hashMB = 0; })},
        ConfigCase{"tbpath=", "ntb_path := <>\n", with([](Settings& s) { s.ntb_path = ""; })},
        ConfigCase{"TBCACHE=8", "ntbcacheMB := <8>\n", with([](Settings& s) { s.ntbcacheMB = 8; })},
        ConfigCase{"threads=4", "threads := <4>\n", with([](Settings& s) { s.threads = 4; })},
        ConfigCase{"STYLE=Active", "style := <Active>\n",
                   with([](Settings& s) { s.style = "Active"; })},
        ConfigCase{" exe=x", nullptr, Settings{}}, ConfigCase{"exe =x", nullptr, Settings{}},
        ConfigCase{"# exe=x", nullptr, Settings{}}, ConfigCase{"#hash=64", nullptr, Settings{}}, ConfigCase{"", nullptr, Settings{}},
        ConfigCase{"ex", nullptr, Settings{}}));

TEST(ConfigFile, ReadsCrlfFilesWholeAndTheLastValueWins) {
  std::string long_path(3000, 'p');
  std::string long_style(200, 's');
  // The blank line and the line without '=' change nothing. The 3000-character path and the
  // 200-character style must come back whole.
  std::istringstream file("exe=first\r\nEXE=second engine\r\n\r\n; comment\r\nhash=32\r\n"
                          "tbpath=" +
                          long_path + "\r\nstyle=" + long_style + "\r\nthreads=2");
  Settings settings;
  Log log;
  read_config(file, settings, log);
  EXPECT_EQ(settings.exe, "second engine");
  EXPECT_EQ(settings.hashMB, 32);
  EXPECT_EQ(settings.ntb_path, long_path);
  EXPECT_EQ(settings.style, long_style);
  EXPECT_EQ(settings.threads, 2); // last line without a line end
  EXPECT_EQ(settings.dir, "");
}

// A UTF-8 file as older Notepads save it: a byte order mark first. Only at
// the start of the file is it one.
TEST(ConfigFile, ReadsTheFirstLineAfterAByteOrderMark) {
  std::istringstream file("\xEF\xBB\xBF" "exe=C:\\Engines\\J\xC3\xBCrgen\\engine.exe\r\n"
                          "\xEF\xBB\xBF" "hash=64\r\n");
  Settings settings;
  Log log;
  read_config(file, settings, log);
  EXPECT_EQ(settings.exe, "C:\\Engines\\J\xC3\xBCrgen\\engine.exe");
  // The second mark is part of its line, so "hash" does not start that line and hashMB stays
  // unset. The path's bytes are kept as they are.
  EXPECT_EQ(settings.hashMB, std::nullopt);
}

} // namespace
} // namespace uxbridge
