/*
 * Checks that startup_options turns the settings a file asks for into setoption commands for the
 * options the engine declares, and lists each asked key the engine lacks. Commands and undeclared
 * names both come out in the fixed order Hash, NalimovCache, NalimovPath, Style, Threads, whatever
 * order the engine declares them in. Names match without regard to case, and each command uses the
 * engine's own spelling.
 */
#include <gtest/gtest.h>

#include "uci/startup_options.h"

namespace uxbridge {
namespace {

// Declares each name, in the order given, as a "string" option with its other fields empty; taking
// the vector by value lets the names be moved in.
EngineDescription declaring(std::vector<std::string> names) {
  EngineDescription engine;
  for (std::string& name : names)
    engine.options.push_back(EngineOption{std::move(name), "string", "", "", "", {}});
  return engine;
}

// Asks for all five keys; the path keeps its space, and the expected command passes it on unquoted
// after "value".
Settings every_key() {
  Settings s;
  s.hashMB = 64;
  s.ntbcacheMB = 8;
  s.ntb_path = "/tb/a b";
  s.style = "Risky";
  s.threads = 3;
  return s;
}

struct StartupCase {
  const char* name;
  Settings settings;
  EngineDescription engine;
  std::vector<std::string> commands;
  std::vector<std::string> undeclared;
};

class StartupOptionsTest : public testing::TestWithParam<StartupCase> {};

TEST_P(StartupOptionsTest, SetsWhatTheFileAsksForAndTheEngineHas) {
  StartupOptions options = startup_options(GetParam().settings, GetParam().engine);
  EXPECT_EQ(options.commands, GetParam().commands);
  EXPECT_EQ(options.undeclared, GetParam().undeclared);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartupOptionsTest,
    testing::Values(
        StartupCase{"NothingAsked", Settings{},
                    declaring({"Hash", "NalimovCache", "NalimovPath", "Style", "Threads"}),
                    {},
                    {}},
        StartupCase{"EverythingAskedAndDeclared", every_key(),
                    declaring({"Threads", "Style", "NalimovPath", "NalimovCache", "Hash"}),
                    {"setoption name Hash value 64", "setoption name NalimovCache value 8",
                     "setoption name NalimovPath value /tb/a b", "setoption name Style value Risky",
                     "setoption name Threads value 3"},
                    {}},
        StartupCase{"TheEngineSpellingOfTheName", every_key(),
                    declaring({"hash", "THREADS"}),
                    {"setoption name hash value 64", "setoption name THREADS value 3"},
                    {"NalimovCache", "NalimovPath", "Style"}},
        StartupCase{"NothingDeclared", every_key(), EngineDescription{}, {},
                    {"Hash", "NalimovCache", "NalimovPath", "Style", "Threads"}},
        StartupCase{"EmptyStyleAndZeroThreadsAreNotAsks",
                    [] {
                      // Empty style and zero threads ask for nothing, yet the path set to empty
                      // still yields a NalimovPath command with an empty value.
                      Settings s;
                      s.style = "";
                      s.threads = 0;
                      s.ntb_path = "";
                      return s;
                    }(),
                    declaring({"Style", "Threads", "NalimovPath"}),
                    {"setoption name NalimovPath value "},
                    {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace uxbridge
