#include "brownrobinson.h"
#include "console.h"
#include "dialogue.h"
#include "report.h"

#include <cstdio>

namespace {

int InputEnded() {
    std::putchar('\n');
    FlushOutput();
    std::fputs("matrixgame: the input ended before the game was complete\n", stderr);
    return 1;
}

} // namespace

int main() {
    // Output is flushed where the program waits for an answer or a key, and at its end: a
    // prompt before a key reaches the screen once the terminal no longer echoes. Every flush is
    // checked, so that output lost on a full disk or a closed descriptor ends with status 1.
    std::setvbuf(stdout, nullptr, _IOFBF, BUFSIZ);

    char name1[NAME_SIZE] = {};
    char name2[NAME_SIZE] = {};
    if (!ReadGame(name1, name2)) {
        return InputEnded();
    }
    RunBrownRobinson(g_firstRow);
    if (!ReportResults(name1, name2, g_shift)) {
        return InputEnded();
    }
    FlushOutput();
    return 0;
}
