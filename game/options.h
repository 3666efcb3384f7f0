#pragma once

#include <string>

// The command line of matrixgame. Without options the program plays the dialogue as always;
// every option adds to what it prints or writes.

struct GameOptions {
    enum class Action {
        Play,    // run the dialogue
        Help,    // print the usage to standard output and end with status 0
        Version, // print the version and end with status 0
        Fail,    // print error and the usage to standard error and end with status 2
    };

    Action action = Action::Play;
    // --analysis, -a: the analysis section after the report's table.
    bool analysis = false;
    // --csv FILE: one row per iteration; empty when not asked for.
    std::string csvPath;
    // --plot FILE: the picture of the convergence as SVG; empty when not asked for.
    std::string plotPath;
    // The one-line message when action is Fail.
    std::string error;
};

// Reads argv[1..argc-1]: "-a", "--analysis", "--csv FILE", "--csv=FILE", "--plot FILE",
// "--plot=FILE", "-h", "--help", "--version", and "--" after which nothing may follow.
GameOptions ParseOptions(int argc, const char* const* argv);

std::string UsageText();
std::string VersionText();

// Prints what Help, Version and Fail print and returns the exit status; for Play it prints
// nothing and returns 0.
int ReportOptions(const GameOptions& options);
