#include "dialogue.h"

#include "brownrobinson.h"
#include "formatted.h"
#include "terminal.h"

#include <cstdio>
#include <optional>

int g_shift;
int g_firstRow;

void ShiftToNonNegative() {
    int mostNegative = 0;
    for (int i = 0; i < g_rowCount; ++i) {
        for (int j = 0; j < g_columnCount; ++j) {
            if (GameMatrix[i][j] < mostNegative) {
                mostNegative = GameMatrix[i][j];
            }
        }
    }
    if (mostNegative == 0) {
        return;
    }
    g_shift = -mostNegative;
    for (int i = 0; i < g_rowCount; ++i) {
        for (int j = 0; j < g_columnCount; ++j) {
            GameMatrix[i][j] += g_shift;
        }
    }
}

int LargestPayoffRow() {
    int largest = GameMatrix[0][0];
    int row = 0;
    for (int i = 0; i < g_rowCount; ++i) {
        for (int j = 0; j < g_columnCount; ++j) {
            if (GameMatrix[i][j] > largest) {
                largest = GameMatrix[i][j];
                row = i;
            }
        }
    }
    return row;
}

bool ChooseFirstStrategy(const char* name1) {
    std::printf("\n Would you like to start the game simulation with a certain strategy ");
    std::printf("\n for player %s ?", name1);
    for (;;) {
        std::printf("\n\n Press 'Y' or  'N' : ");
        const int key = ReadKey();
        if (key == EOF) {
            return false;
        }
        ShowKey(key);
        if (key == 'Y' || key == 'y') {
            const std::optional<int> number =
                AskNumber("\n\n Enter the strategy number: ", 1, g_rowCount);
            if (!number) {
                return false;
            }
            g_firstRow = *number - 1;
            return true;
        }
        if (key == 'N' || key == 'n') {
            g_firstRow = LargestPayoffRow();
            return true;
        }
    }
}

namespace {

bool ReadPayoffs() {
    for (int i = 0; i < g_rowCount; ++i) {
        for (int j = 0; j < g_columnCount; ++j) {
            const std::optional<int> payoff =
                AskNumber(Formatted("\n GM[%d][%d]=  ", i + 1, j + 1), MIN_PAYOFF, MAX_PAYOFF);
            if (!payoff) {
                return false;
            }
            GameMatrix[i][j] = *payoff;
        }
    }
    return true;
}

} // namespace

bool ReadGame(char (&name1)[NAME_SIZE], char (&name2)[NAME_SIZE]) {
    if (!AskName("\n Enter the name of player 1: ", name1) ||
        !AskName("\n Enter the name of player 2 : ", name2)) {
        return false;
    }

    const std::optional<int> rows = AskNumber(
        Formatted("\n\n Please enter the maximum number of strategies for player %s ", name1) +
            Formatted("\n (not more than %d) : ", MAX_STRATEGIES),
        1, MAX_STRATEGIES);
    if (!rows) {
        return false;
    }
    g_rowCount = *rows;

    const std::optional<int> columns = AskNumber(
        Formatted("\n\n Please enter the maximum number of strategies for player %s", name2) +
            Formatted("\n (not more than %d ) : ", MAX_STRATEGIES),
        1, MAX_STRATEGIES);
    if (!columns) {
        return false;
    }
    g_columnCount = *columns;

    std::printf("\n\n Please enter values for the matrix elements GM[i][j]. ");
    std::printf("\n They should be numbers equal to ");
    std::printf("\n the benefit for player %s (the loss for %s ) if ", name1, name2);
    std::printf("\n strategy  i  is used by  %s  and %s replies with strategy j . \n\n", name1,
                name2);
    if (!ReadPayoffs()) {
        return false;
    }
    ShiftToNonNegative();

    if (!ChooseFirstStrategy(name1)) {
        return false;
    }

    const std::optional<int> iterations =
        AskNumber(std::string("\n\n How many itterations would you like to be executed?") +
                      Formatted("\n\n (please less than  %d !!!             )  : ", MAX_ITERATIONS),
                  1, MAX_ITERATIONS - 1);
    if (!iterations) {
        return false;
    }
    g_iterationCount = *iterations;
    return true;
}
