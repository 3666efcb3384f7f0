#pragma once

#include "reporthandout.h"

#include <QString>
#include <QStringList>

// velk on the command line, for scripts: commands that answer without a window and need no
// display.
//
//     velk --help | --version
//     velk --solve [--steps] FILE.vlk
//     velk --export-pdf OUT.pdf [--worksheet [STEPS] | --answer | --full [--steps-range A-B]]
//          FILE.vlk
//     velk --random N --seed S [--max-price P] -o FILE.vlk
//
// A command line without any of these starts the window as always: a file name opens that
// problem file, and arguments with one dash are left to Qt as its own options. An option with two
// dashes that velk does not know is an error whether or not a command is given, so that a
// mistyped command is reported instead of starting the window.
//
// Long options take their value as the next argument or after '=' (--seed=7); "--" ends the
// options. A file that cannot be read or written is reported in one line on standard error,
// "velk: FILE: reason", with exit status 1; a bad command line is reported in one line followed
// by the usage, with exit status 2.
struct ScriptCommand {
    enum class Action {
        Window,    // no command for scripts: start the window
        Help,      // the usage on standard output, status 0
        Version,   // "velk VERSION" on standard output, status 0
        Solve,     // --solve: the kind of problem, the pairs and the total on standard output
        ExportPdf, // --export-pdf: the report as a PDF file
        Random,    // --random: a random problem file
        Fail,      // error and the usage on standard error, status 2
    };
    Action action = Action::Window;
    // The problem file of --solve and --export-pdf.
    QString problemPath;
    // The file written: OUT.pdf of --export-pdf, the -o FILE of --random.
    QString outputPath;
    // --steps: --solve prints every step after the solution.
    bool steps = false;
    // What the report of --export-pdf holds: --worksheet [STEPS], --answer, or --full with
    // --steps-range A-B.
    ReportHandout handout;
    // --random N, --seed S, --max-price P.
    int size = 0;
    unsigned seed = 0;
    int maxPrice = 0;
    // The one-line message when action is Fail.
    QString error;
};

// Reads the arguments after the program's name, as the program was given them.
ScriptCommand ParseScriptCommand(const QStringList& arguments);

QString ScriptUsageText();

// Carries out a command other than Window and returns the program's exit status. programName is
// argv[0], for the application object the report needs.
int RunScriptCommand(const ScriptCommand& command, char* programName);
