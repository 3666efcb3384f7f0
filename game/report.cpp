#include "report.h"

#include "brownrobinson.h"
#include "console.h"
#include "fictitiousplay.h"
#include "formatted.h"
#include "terminal.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <optional>

float MeanPrice(int shift) {
    double sum = 0.0;
    for (int k = 1; k <= g_iterationCount; ++k) {
        sum += static_cast<double>(IterationTable[k].vStar);
    }
    return MeanOfMidpoints(sum, g_iterationCount, shift);
}

int IntegerPrice(float meanPrice) {
    int price = static_cast<int>(meanPrice);
    const double fraction = static_cast<double>(meanPrice) - price;
    if (fraction > ROUND_UP_FRACTION) {
        ++price;
    }
    return price;
}

namespace {

std::string MixedStrategyText(const char* heading, const char* name, const int* frequency,
                              int count) {
    std::string text = Formatted(heading, name) + Formatted("\n S'[%s] = ( ", name);
    for (int s = 0; s < count; ++s) {
        text += Formatted(" %d/%d  ", frequency[s], g_iterationCount);
    }
    return text + " ) ;";
}

} // namespace

std::string ResultsText(const char* name1, const char* name2, int shift) {
    const float mean = MeanPrice(shift);
    return "\n\n\n ===== R E S U L T S ====" +
           Formatted("\n\n\n The mean price of the game is: %f -> %d ", static_cast<double>(mean),
                     IntegerPrice(mean)) +
           MixedStrategyText("\n\n The optimal mixed strategy for %s is :", name1, RowFrequency,
                             g_rowCount) +
           MixedStrategyText("\n\n The optimal mixed strategy for %s is : ", name2, ColumnFrequency,
                             g_columnCount);
}

std::string IterationTableText(int rows) {
    const char* const closing = "\n  |_____|___|_________________|___|________________|________|";
    std::string text = "\n   _________________________________________________________"
                       "\n  |     |   |                 |   |                |        |"
                       "\n  |  k  | i |  B1   B2   B3   | j |  A1   A2   A3  |   V*   |";
    text += closing;
    const int shown = std::min(rows, MAX_ITERATIONS - 1);
    for (int k = 1; k <= shown; ++k) {
        const IterationEntry& e = IterationTable[k];
        text +=
            Formatted("\n  | %2d  | %d |  %3d  %3d  %3d  | %d |  %3d  %3d  %3d |  %.2f  |", k,
                      e.rowPlayed + 1, e.bTotals[0], e.bTotals[1], e.bTotals[2], e.columnPlayed + 1,
                      e.aTotals[0], e.aTotals[1], e.aTotals[2], static_cast<double>(e.vStar));
    }
    text += closing;
    return text + "\n";
}

void PrintIterationTable(int rows) {
    std::fputs(IterationTableText(rows).c_str(), stdout);
}

bool ReportResults(const char* name1, const char* name2, int shift, const std::string& appendix) {
    std::fputs(ResultsText(name1, name2, shift).c_str(), stdout);
    const std::optional<int> rows = AskNumber(
        std::string("\n\n\n If you wish to see the results of the calculations ") +
            "\n please enter the number of itterations. " +
            Formatted("\n (remember - the number of all itterations is %d ) :", g_iterationCount),
        INT_MIN, INT_MAX);
    if (!rows) {
        return false;
    }
    PrintIterationTable(*rows);
    std::fputs(appendix.c_str(), stdout);
    // The key only ends the report, and so does the end of the input.
    ReadKey();
    return true;
}
