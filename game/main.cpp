#include "analysis.h"
#include "brownrobinson.h"
#include "console.h"
#include "dialogue.h"
#include "fictitiousplay.h"
#include "options.h"
#include "report.h"
#include "runfiles.h"

#include <cstdio>
#include <string>

namespace {

int InputEnded() {
    std::putchar('\n');
    FlushOutput();
    std::fputs("matrixgame: the input ended before the game was complete\n", stderr);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    const GameOptions options = ParseOptions(argc, argv);
    if (options.action != GameOptions::Action::Play) {
        return ReportOptions(options);
    }

    // Output is flushed where the program waits for an answer or a key, and at its end: a
    // prompt before a key reaches the screen once the terminal no longer echoes. Every flush is
    // checked, so that output lost on a full disk or a closed descriptor ends with status 1.
    std::setvbuf(stdout, nullptr, _IOFBF, BUFSIZ);

    char name1[NAME_SIZE] = {};
    char name2[NAME_SIZE] = {};
    if (!ReadGame(name1, name2)) {
        return InputEnded();
    }
    // The one play of the run: the report's table, the analysis and the files all read from it.
    const bool filesAsked = !options.csvPath.empty() || !options.plotPath.empty();
    FictitiousPlay play(g_firstRow, g_shift, filesAsked);
    RunBrownRobinson(play);

    const bool exactNeeded = options.analysis || !options.plotPath.empty();
    const ExactSolution exact =
        exactNeeded ? SolveGameExactly(TypedGame(g_shift)) : ExactSolution{};
    const std::string analysis = options.analysis ? AnalysisText(name1, name2, play, exact) : "";
    if (!ReportResults(name1, name2, g_shift, analysis)) {
        return InputEnded();
    }
    FlushOutput();

    // The report comes first, so that a file that cannot be written loses no answers.
    return WriteRunFiles(options, name1, name2, play, exact.value.get_d()) ? 0 : 1;
}
