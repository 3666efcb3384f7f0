/*
 * Checks ParseOptions against a table of command lines, each passed as an argv with the program's
 * name first. A case names the expected action and error text, and for Play also the analysis flag
 * and the two file paths, which are not compared for other actions. The cases fix the rules: a
 * file name is the next argument or the text after =, short options are not grouped, prefixes are
 * not accepted, help wins over a later error, and after -- any argument is unexpected.
 */
#include "options.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct OptionsCase {
    std::string name;
    std::vector<std::string> arguments; // after the program's name
    GameOptions::Action action;
    // Defaults let a case state only the fields it needs; a Fail case still lists empty paths to
    // reach its error.
    bool analysis = false;
    std::string csvPath = {};
    std::string plotPath = {};
    std::string error = {};
};

void PrintTo(const OptionsCase& c, std::ostream* os) {
    *os << c.name;
}

class CommandLines : public testing::TestWithParam<OptionsCase> {};

TEST_P(CommandLines, Parsed) {
    const OptionsCase& c = GetParam();
    // The pointers stay valid while the case lives, since its strings are not changed.
    std::vector<const char*> argv = {"matrixgame"};
    for (const std::string& argument : c.arguments) {
        argv.push_back(argument.c_str());
    }
    // The count includes the program's name, as a real argc does.
    const GameOptions options = ParseOptions(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(options.action, c.action);
    EXPECT_EQ(options.error, c.error);
    if (c.action == GameOptions::Action::Play) {
        EXPECT_EQ(options.analysis, c.analysis);
        EXPECT_EQ(options.csvPath, c.csvPath);
        EXPECT_EQ(options.plotPath, c.plotPath);
    }
}

using Action = GameOptions::Action;

// An empty name after = fails like a missing one, a name after = keeps its spaces, and -- alone
// ends the options without being an argument.
INSTANTIATE_TEST_SUITE_P(
    Options, CommandLines,
    testing::Values(
        OptionsCase{"None", {}, Action::Play},
        OptionsCase{"ShortAnalysis", {"-a"}, Action::Play, true},
        OptionsCase{"AllWithSeparateNames",
                    {"--analysis", "--csv", "run.csv", "--plot", "run.svg"},
                    Action::Play,
                    true,
                    "run.csv",
                    "run.svg"},
        OptionsCase{"NamesAfterEquals",
                    {"--plot=a b.svg", "--csv=-x"},
                    Action::Play,
                    false,
                    "-x",
                    "a b.svg"},
        // A file name is taken as it is, even when it looks like an option.
        OptionsCase{
            "FileNamedLikeAnOption", {"--csv", "--analysis"}, Action::Play, false, "--analysis"},
        OptionsCase{"EndOfOptions", {"-a", "--"}, Action::Play, true},
        OptionsCase{"Help", {"--help"}, Action::Help},
        OptionsCase{"ShortHelp", {"-h"}, Action::Help},
        OptionsCase{"HelpWinsOverAnError", {"-a", "--help", "--bogus"}, Action::Help},
        OptionsCase{"Version", {"--version"}, Action::Version},
        OptionsCase{
            "UnknownLong", {"--bogus"}, Action::Fail, false, "", "", "unknown option '--bogus'"},
        OptionsCase{"UnknownShort", {"-x"}, Action::Fail, false, "", "", "unknown option '-x'"},
        OptionsCase{
            "ShortOptionsNotGrouped", {"-ah"}, Action::Fail, false, "", "", "unknown option '-ah'"},
        OptionsCase{"PrefixOfAnOption",
                    {"--csvfile", "x"},
                    Action::Fail,
                    false,
                    "",
                    "",
                    "unknown option '--csvfile'"},
        OptionsCase{"MissingCsvName",
                    {"-a", "--csv"},
                    Action::Fail,
                    false,
                    "",
                    "",
                    "option '--csv' needs a file name"},
        OptionsCase{"MissingPlotName",
                    {"--plot"},
                    Action::Fail,
                    false,
                    "",
                    "",
                    "option '--plot' needs a file name"},
        OptionsCase{"EmptyName",
                    {"--csv="},
                    Action::Fail,
                    false,
                    "",
                    "",
                    "option '--csv' needs a file name"},
        OptionsCase{"Argument",
                    {"answers.txt"},
                    Action::Fail,
                    false,
                    "",
                    "",
                    "unexpected argument 'answers.txt'"},
        OptionsCase{"ArgumentAfterEndOfOptions",
                    {"--", "-a"},
                    Action::Fail,
                    false,
                    "",
                    "",
                    "unexpected argument '-a'"}),
    [](const testing::TestParamInfo<OptionsCase>& info) { return info.param.name; });

} // namespace
