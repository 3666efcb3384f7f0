#pragma once

#include "options.h"

#include <string>

// Writing the files that the command line asks for.

// Writes text to path through a temporary file in the same folder, renamed over path once it
// is complete, so that path is either left as it was or holds all of text. On failure returns
// false with a one-line reason in error and leaves no temporary file behind.
bool WriteFileAtomically(const std::string& path, const std::string& text, std::string& error);

// Writes content to path and reports a failure as one line on standard error. Returns whether
// it succeeded.
bool WriteRunFile(const std::string& path, const std::string& content);

class FictitiousPlay;

// Writes the files that options ask for after RunBrownRobinson(play), play keeping its figures:
// the iterations (--csv) and the picture of the convergence (--plot, with the play gone on to
// 1000 N with --analysis), value being the value of the game. Returns whether every file was
// written; each failure is reported on standard error.
bool WriteRunFiles(const GameOptions& options, const char* name1, const char* name2,
                   FictitiousPlay& play, double value);
