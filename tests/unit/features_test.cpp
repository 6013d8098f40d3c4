/*
 * Checks how a UCI engine's options are translated for xboard and back. option_feature writes one
 * option as the text of a feature option line. feature_lines builds the whole feature announcement
 * from an EngineDescription and the engine's command line. setoption_for_gui_option and
 * setoption_for_setting turn the GUI's option and settings lines back into setoption commands.
 * engine_file_name, which supplies the fallback name, is checked on its own, and each
 * parameterized case pairs an input with the exact expected text, or nullptr when nothing should
 * be produced.
 */
#include <gtest/gtest.h>

#include "xboard/features.h"

namespace uxbridge {
namespace {

// Builds a spin option whose last field, the choice list, stays empty.
EngineOption spin(std::string name, std::string def, std::string min, std::string max) {
  return {std::move(name), "spin", std::move(def), std::move(min), std::move(max), {}};
}
// Builds an option of any type with no min or max; the choices only matter for combos.
EngineOption of_type(std::string name, std::string type, std::string def = "",
                     std::vector<std::string> choices = {}) {
  return {std::move(name), std::move(type), std::move(def), "", "", std::move(choices)};
}

struct FeatureCase {
  EngineOption option;
  const char* feature; // nullptr: not declared
};
class OptionFeature : public testing::TestWithParam<FeatureCase> {};

TEST_P(OptionFeature, WritesEveryTypeTheGuiCanShow) {
  auto feature = option_feature(GetParam().option);
  if (GetParam().feature)
    EXPECT_EQ(feature.value_or("<none>"), GetParam().feature);
  else
    EXPECT_FALSE(feature.has_value()) << *feature;
}

// Check defaults are read regardless of case, so true gives 1 and False gives 0. A spin without a
// default falls back to its minimum, as Contempt shows -100. A combo stars its default and joins
// its choices with " /// ", and without choices it is left out. A string named ...File becomes
// -file and one named ...Path becomes -path, with an empty default shown as <empty>. A double
// quote anywhere, or an unknown type, leaves the option out. Hash, lower-case threads, Ponder, the
// table paths, UCI_AnalyseMode, UCI_Chess960 and UCI_Opponent are also left out, while
// UCI_LimitStrength and UCI_Elo are declared.
INSTANTIATE_TEST_SUITE_P(
    Options, OptionFeature,
    testing::Values(
        FeatureCase{spin("Skill Level", "20", "0", "20"), "Skill Level -spin 20 0 20"},
        FeatureCase{spin("Contempt", "", "-100", "100"), "Contempt -spin -100 -100 100"},
        FeatureCase{of_type("Use NNUE", "check", "true"), "Use NNUE -check 1"},
        FeatureCase{of_type("OwnBook", "check", "False"), "OwnBook -check 0"},
        FeatureCase{of_type("Clear Hash", "button"), "Clear Hash -button"},
        FeatureCase{of_type("Style", "combo", "Normal", {"Solid", "Normal", "Risky"}),
                    "Style -combo Solid /// *Normal /// Risky"},
        FeatureCase{of_type("NullMove Pruning", "combo", "Fail High", {"Always", "Fail High"}),
                    "NullMove Pruning -combo Always /// *Fail High"},
        FeatureCase{of_type("Empty Combo", "combo", "x"), nullptr},
        FeatureCase{of_type("Greeting", "string", "good  day"), "Greeting -string good  day"},
        FeatureCase{of_type("Debug Log File", "string"), "Debug Log File -file <empty>"},
        FeatureCase{of_type("Bitbases Path", "string", "/usr/share/egbb/"),
                    "Bitbases Path -path /usr/share/egbb/"},
        FeatureCase{of_type("Quoted", "string", "say \"hi\""), nullptr},
        FeatureCase{of_type("Say \"hi\"", "button"), nullptr},
        FeatureCase{of_type("Choice", "combo", "a", {"a", "\"b\""}), nullptr},
        FeatureCase{of_type("Strange", "colour", "red"), nullptr},
        // Driven by the GUI's own commands, or not the GUI user's to change.
        FeatureCase{spin("Hash", "16", "1", "1024"), nullptr},
        FeatureCase{spin("threads", "1", "1", "512"), nullptr},
        FeatureCase{of_type("Ponder", "check", "false"), nullptr},
        FeatureCase{of_type("SyzygyPath", "string", "<empty>"), nullptr},
        FeatureCase{of_type("GaviotaTbPath", "string"), nullptr},
        FeatureCase{of_type("NalimovPath", "string"), nullptr},
        FeatureCase{of_type("UCI_AnalyseMode", "check", "false"), nullptr},
        FeatureCase{of_type("UCI_Chess960", "check", "false"), nullptr},
        FeatureCase{of_type("UCI_Opponent", "string"), nullptr},
        FeatureCase{of_type("UCI_LimitStrength", "check", "false"), "UCI_LimitStrength -check 0"},
        FeatureCase{spin("UCI_Elo", "1350", "1350", "2850"), "UCI_Elo -spin 1350 1350 2850"}));

// Hash and Threads become memory=1 and smp=1, and the two table paths become egt="syzygy,gaviota".
// None of those four appears as an option line; only Clear Hash does. The command line plays no
// part when the description has a name.
TEST(FeatureLines, DeclareTheProtocolTheEnginesNameAndOptionsAndEndWithDone) {
  EngineDescription engine{"Engine 1.0",
                           {spin("Hash", "16", "1", "1024"), spin("Threads", "1", "1", "8"),
                            of_type("GaviotaTbPath", "string"), of_type("SyzygyPath", "string"),
                            of_type("Clear Hash", "button")}};
  EXPECT_EQ(feature_lines(engine, "/usr/games/engine --uci"),
            (std::vector<std::string>{
                "feature ping=1 setboard=1 usermove=1 san=0 time=1 sigint=0 sigterm=0 colors=0 "
                "draw=0 reuse=1 analyze=1 nps=0 variants=\"normal\" memory=1 smp=1 "
                "egt=\"syzygy,gaviota\" myname=\"Engine 1.0\"",
                "feature option=\"Clear Hash -button\"", "feature done=1"}));
}

// With no name, myname comes from engine_file_name of the command line, where the single-quoted
// path gives Engine. memory, smp and egt are absent because there are no options. A double quote
// inside a name is written as a single quote, so it cannot end myname's quoted value.
TEST(FeatureLines, AnEngineWithoutNameOrSettingsIsNamedAfterItsFile) {
  auto lines = feature_lines(EngineDescription{}, "'/opt/my engines/Engine.EXE' -x");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "feature ping=1 setboard=1 usermove=1 san=0 time=1 sigint=0 sigterm=0 "
                      "colors=0 draw=0 reuse=1 analyze=1 nps=0 variants=\"normal\" "
                      "myname=\"Engine\"");
  EXPECT_EQ(lines[1], "feature done=1");
  std::string quoted = feature_lines(EngineDescription{"Say \"x\"", {}}, "e")[0];
  EXPECT_TRUE(quoted.ends_with(" myname=\"Say 'x'\"")) << quoted;
}

TEST(EngineFileName, IsTheFirstWordWithoutDirectoryAndExe) {
  EXPECT_EQ(engine_file_name("stockfish"), "stockfish");
  EXPECT_EQ(engine_file_name("  gnuchess --uci"), "gnuchess");
  EXPECT_EQ(engine_file_name("C:\\Engines\\Stockfish\\stockfish.exe"), "stockfish");
  EXPECT_EQ(engine_file_name("\"/opt/a b/toga2\" -v"), "toga2");
  EXPECT_EQ(engine_file_name(""), "");
}

// Options as the GUI names them back: blanks and '=' inside names.
const std::vector<EngineOption> kOptions{
    spin("Skill Level", "20", "0", "20"),
    of_type("Use NNUE", "check", "true"),
    of_type("Clear Hash", "button"),
    of_type("Debug Log File", "string"),
    of_type("a=b", "string", "x"),
    of_type("a", "string", "y"),
    of_type("Style", "combo", "Normal", {"Solid", "Normal"}),
    spin("Hash", "16", "1", "1024"),
    of_type("Odd \"name\"", "string", "v"),
};

struct GuiOptionCase {
  const char* text;    // after "option "
  const char* command; // nullptr: nothing for the engine
};
class GuiOption : public testing::TestWithParam<GuiOptionCase> {};

TEST_P(GuiOption, BecomesTheEnginesSetoption) {
  auto command = setoption_for_gui_option(kOptions, GetParam().text);
  if (GetParam().command)
    EXPECT_EQ(command.value_or("<none>"), GetParam().command);
  else
    EXPECT_FALSE(command.has_value()) << *command;
}

// A check takes 0 or 1 and sends false or true, a button sends no value, and a string keeps its
// inner blanks, with "<empty>" sending an empty value. With both a and a=b defined, "a=b=c" goes
// to a=b and "a=c=d" goes to a with value c=d: the name must be one that exists followed by '='.
// Names match exactly, with case counting. A non-button without '=', Hash, a quoted name and the
// empty line give nothing.
INSTANTIATE_TEST_SUITE_P(
    Commands, GuiOption,
    testing::Values(GuiOptionCase{"Skill Level=5", "setoption name Skill Level value 5"},
                    GuiOptionCase{"Use NNUE=0", "setoption name Use NNUE value false"},
                    GuiOptionCase{"Use NNUE=1", "setoption name Use NNUE value true"},
                    GuiOptionCase{"Clear Hash", "setoption name Clear Hash"},
                    GuiOptionCase{"Debug Log File=/tmp/a  b.log",
                                  "setoption name Debug Log File value /tmp/a  b.log"},
                    GuiOptionCase{"Debug Log File=", "setoption name Debug Log File value "},
                    GuiOptionCase{"Debug Log File=<empty>", "setoption name Debug Log File value "},
                    GuiOptionCase{"a=b=c", "setoption name a=b value c"},
                    GuiOptionCase{"a=c=d", "setoption name a value c=d"},
                    GuiOptionCase{"Style=Solid", "setoption name Style value Solid"},
                    GuiOptionCase{"Skill Level", nullptr}, GuiOptionCase{"Skill=5", nullptr},
                    GuiOptionCase{"skill level=5", nullptr}, GuiOptionCase{"Hash=64", nullptr},
                    GuiOptionCase{"Odd \"name\"=w", nullptr}, GuiOptionCase{"", nullptr}));

struct SettingCase {
  const char* line;
  const char* command;
};
class Setting : public testing::TestWithParam<SettingCase> {};

TEST_P(Setting, BecomesTheMatchingEngineOption) {
  // The engine spells its hash option in lower case and has neither a Threads nor a NalimovPath
  // option. Even so, the expected commands use hash as the engine spells it and Threads and
  // NalimovPath as written.
  EngineDescription engine{"E", {spin("hash", "16", "1", "64"), of_type("SyzygyPath", "string")}};
  auto command = setoption_for_setting(engine, GetParam().line);
  if (GetParam().command)
    EXPECT_EQ(command.value_or("<none>"), GetParam().command);
  else
    EXPECT_FALSE(command.has_value()) << *command;
}

// memory and cores pass their number on unchanged. egtpath takes the table kind from the next word
// and the rest of the line, blanks included, as the path. An unknown kind, a missing value or any
// other command gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Lines, Setting,
    testing::Values(SettingCase{"memory 68", "setoption name hash value 68"},
                    SettingCase{"cores 4", "setoption name Threads value 4"},
                    SettingCase{"egtpath syzygy /tb/a b:/tb/c",
                                "setoption name SyzygyPath value /tb/a b:/tb/c"},
                    SettingCase{"egtpath gaviota /gtb", "setoption name GaviotaTbPath value /gtb"},
                    SettingCase{"egtpath nalimov C:\\tb",
                                "setoption name NalimovPath value C:\\tb"},
                    SettingCase{"egtpath scorpio /bitbases", nullptr},
                    SettingCase{"memory", nullptr}, SettingCase{"level 40 5 0", nullptr}));

} // namespace
} // namespace uxbridge
