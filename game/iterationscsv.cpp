#include "iterationscsv.h"

#include "brownrobinson.h"
#include "fictitiousplay.h"
#include "formatted.h"

namespace {

// Six decimals, as the report prints the mean price; a value that rounds to zero is written
// as 0.000000 whatever its sign, so that a spreadsheet sees no negative zero.
std::string Decimal(double value) {
    const std::string text = Formatted("%.6f", value);
    return text == "-0.000000" ? text.substr(1) : text;
}

} // namespace

std::string IterationsCsv(const FictitiousPlay& play) {
    std::string csv = "k,row,column";
    for (int i = 0; i < g_rowCount; ++i) {
        csv += Formatted(",A%d", i + 1);
    }
    for (int j = 0; j < g_columnCount; ++j) {
        csv += Formatted(",B%d", j + 1);
    }
    csv += ",lower estimate,upper estimate,midpoint,best lower,best upper,mean price\n";

    const long long shift = play.Shift();
    for (int k = 1; k <= g_iterationCount; ++k) {
        const IterationEntry& entry = IterationTable[k];
        const PlayFigures& figures = play.History()[static_cast<std::size_t>(k - 1)];
        csv += Formatted("%d,%d,%d", k, entry.rowPlayed + 1, entry.columnPlayed + 1);
        for (int i = 0; i < g_rowCount; ++i) {
            csv += Formatted(",%lld", entry.aTotals[i] - k * shift);
        }
        for (int j = 0; j < g_columnCount; ++j) {
            csv += Formatted(",%lld", entry.bTotals[j] - k * shift);
        }
        const double lower = figures.lower.Value();
        const double upper = figures.upper.Value();
        for (const double figure :
             {lower, upper, (lower + upper) / 2, figures.bestLower.Value(),
              figures.bestUpper.Value(), static_cast<double>(figures.meanPrice)}) {
            csv += ',';
            csv += Decimal(figure);
        }
        csv += "\n";
    }
    return csv;
}
