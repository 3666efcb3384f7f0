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

std::string IterationsCsv(int firstRow, int shift) {
    std::string csv = "k,row,column";
    for (int i = 0; i < g_rowCount; ++i) {
        csv += Formatted(",A%d", i + 1);
    }
    for (int j = 0; j < g_columnCount; ++j) {
        csv += Formatted(",B%d", j + 1);
    }
    csv += ",lower estimate,upper estimate,midpoint,best lower,best upper,mean price\n";

    FictitiousPlay play(firstRow, shift);
    while (play.Iterations() < g_iterationCount) {
        play.Play();
        csv += Formatted("%lld,%d,%d", play.Iterations(), play.RowPlayed() + 1,
                         play.ColumnPlayed() + 1);
        for (int i = 0; i < g_rowCount; ++i) {
            csv += Formatted(",%lld", play.RowTotal(i));
        }
        for (int j = 0; j < g_columnCount; ++j) {
            csv += Formatted(",%lld", play.ColumnTotal(j));
        }
        const double lower = play.Lower().Value();
        const double upper = play.Upper().Value();
        for (const double figure :
             {lower, upper, (lower + upper) / 2, play.BestLower().Value(), play.BestUpper().Value(),
              static_cast<double>(play.MeanPrice())}) {
            csv += ',';
            csv += Decimal(figure);
        }
        csv += "\n";
    }
    return csv;
}
