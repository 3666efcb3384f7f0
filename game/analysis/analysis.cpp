#include "analysis.h"

#include "brownrobinson.h"
#include "formatted.h"

#include <algorithm>
#include <string>

std::vector<std::vector<int>> TypedGame(int shift) {
    std::vector<std::vector<int>> game(static_cast<std::size_t>(g_rowCount));
    for (int i = 0; i < g_rowCount; ++i) {
        for (int j = 0; j < g_columnCount; ++j) {
            game[static_cast<std::size_t>(i)].push_back(GameMatrix[i][j] - shift);
        }
    }
    return game;
}

namespace {

using Game = std::vector<std::vector<int>>;

std::string GameText(const Game& a, const char* name1, const char* name2, int shift) {
    // Every column as wide as the widest payoff, and a blank between columns.
    int width = 2;
    for (const std::vector<int>& row : a) {
        for (const int payoff : row) {
            width = std::max(width, static_cast<int>(std::to_string(payoff).size()));
        }
    }
    std::string text =
        Formatted("\n\n The game as typed (rows: %s, columns: %s):\n     ", name1, name2);
    for (std::size_t j = 0; j < a.front().size(); ++j) {
        text += Formatted(" %*zu", width, j + 1);
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        text += Formatted("\n   %2zu", i + 1);
        for (const int payoff : a[i]) {
            text += Formatted(" %*d", width, payoff);
        }
    }
    if (shift > 0) {
        return text + Formatted("\n The iteration played every payoff raised by %d, so that "
                                "none is negative.",
                                shift);
    }
    return text + "\n The iteration played the payoffs as typed (no payoff is negative).";
}

// max_i min_j a_ij and min_j max_i a_ij, and the saddle points when they are equal: the cells
// that are the least of their row and the greatest of their column.
std::string PureStrategiesText(const Game& a) {
    const std::size_t m = a.size();
    const std::size_t n = a.front().size();
    std::vector<int> rowMin(m);
    std::vector<int> columnMax(n);
    for (std::size_t i = 0; i < m; ++i) {
        rowMin[i] = *std::min_element(a[i].begin(), a[i].end());
    }
    for (std::size_t j = 0; j < n; ++j) {
        columnMax[j] = a[0][j];
        for (std::size_t i = 1; i < m; ++i) {
            columnMax[j] = std::max(columnMax[j], a[i][j]);
        }
    }
    const int lower = *std::max_element(rowMin.begin(), rowMin.end());
    const int upper = *std::min_element(columnMax.begin(), columnMax.end());
    std::string text = Formatted("\n\n Pure strategies: lower value max(i) min(j) GM = %d"
                                 "\n                  upper value min(j) max(i) GM = %d",
                                 lower, upper);
    if (lower != upper) {
        return text + "\n No saddle point: the value lies strictly between them.";
    }
    std::string cells;
    int count = 0;
    for (std::size_t i = 0; i < m; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            if (a[i][j] == rowMin[i] && a[i][j] == columnMax[j]) {
                cells += Formatted(" (%zu, %zu)", i + 1, j + 1);
                ++count;
            }
        }
    }
    return text +
           (count == 1 ? "\n Saddle point (row, column):" : "\n Saddle points (row, column):") +
           cells + Formatted("; the value of the game is %d.", lower);
}

// On one line while it fits a terminal of 80 columns; otherwise each strategy on a line of
// its own, with its decimal value.
std::string StrategyText(const char* name, const std::vector<mpq_class>& strategy) {
    std::string text = Formatted("\n An optimal strategy for %s: (", name);
    for (const mpq_class& p : strategy) {
        text += ' ';
        text += p.get_str();
        text += ' ';
    }
    text += ")";
    if (text.size() <= 81) {
        return text;
    }
    text = Formatted("\n An optimal strategy for %s:", name);
    for (std::size_t s = 0; s < strategy.size(); ++s) {
        text += Formatted("\n     %2zu: ", s + 1) + strategy[s].get_str() +
                Formatted(" = %f", strategy[s].get_d());
    }
    return text;
}

std::string ExactText(const ExactSolution& exact, const char* name1, const char* name2) {
    return std::string("\n\n The exact value of the game is ") + exact.value.get_str() +
           Formatted(" = %f", exact.value.get_d()) + StrategyText(name1, exact.rowStrategy) +
           StrategyText(name2, exact.columnStrategy);
}

std::string FigureLine(const char* label, double figure, const mpq_class& value) {
    return Formatted("\n   %-34s %14f %14f", label, figure, figure - value.get_d());
}

std::string ExactFigureLine(const char* label, const Estimate& e, const mpq_class& value) {
    mpq_class figure(mpz_class(std::to_string(e.total)), mpz_class(std::to_string(e.iterations)));
    figure.canonicalize();
    const mpq_class error = figure - value;
    return Formatted("\n   %-34s %14f %14f", label, e.Value(), error.get_d());
}

std::string EstimatesText(const FictitiousPlay& play, const mpq_class& value) {
    std::string text =
        Formatted("\n\n Brown-Robinson after N = %lld iterations:", play.Iterations());
    text += Formatted("\n   %-34s %14s %14s", "", "figure", "error");
    text += ExactFigureLine("lower estimate (least B / N)", play.Lower(), value);
    text += ExactFigureLine("upper estimate (greatest A / N)", play.Upper(), value);
    text += ExactFigureLine(Formatted("best lower bound (k = %lld)", play.BestLowerAt()).c_str(),
                            play.BestLower(), value);
    text += ExactFigureLine(Formatted("best upper bound (k = %lld)", play.BestUpperAt()).c_str(),
                            play.BestUpper(), value);
    text += FigureLine("mean price", static_cast<double>(play.MeanPrice()), value);
    // What the bounds guarantee, on the screen where the student reads them.
    text +=
        Formatted("\n\n The value of the game lies between the best lower and the best upper bound"
                  "\n found so far: %f <= value <= %f.",
                  play.BestLower().Value(), play.BestUpper().Value());
    return text;
}

std::string FrequenciesText(const char* name, const int* frequency, int count) {
    std::string text = Formatted("\n   %s:", name);
    for (int s = 0; s < count; ++s) {
        text += Formatted("\n     %2d: %2d/%d = %f", s + 1, frequency[s], g_iterationCount,
                          static_cast<double>(frequency[s]) / g_iterationCount);
    }
    return text;
}

std::string ContinuedText(FictitiousPlay& play) {
    std::string text = Formatted("\n\n The same play continued:\n %12s %14s %14s %14s %14s",
                                 "iterations", "best lower", "best upper", "gap", "mean price");
    for (const long long times : {10, 100, 1000}) {
        const long long until = times * g_iterationCount;
        play.PlayUntil(until);
        const double lower = play.BestLower().Value();
        const double upper = play.BestUpper().Value();
        text += Formatted("\n %12lld %14f %14f %14f %14f", until, lower, upper, upper - lower,
                          static_cast<double>(play.MeanPrice()));
    }
    return text;
}

} // namespace

std::string AnalysisText(const char* name1, const char* name2, FictitiousPlay& play,
                         const ExactSolution& exact) {
    const int shift = play.Shift();
    const Game a = TypedGame(shift);
    // In this order: the estimates after N before the play goes on.
    std::string text = "\n\n ===== A N A L Y S I S ====" + GameText(a, name1, name2, shift);
    text += PureStrategiesText(a) + ExactText(exact, name1, name2);
    text += EstimatesText(play, exact.value);
    text += Formatted("\n\n Strategies played in N = %d iterations:", g_iterationCount);
    text += FrequenciesText(name1, RowFrequency, g_rowCount);
    text += FrequenciesText(name2, ColumnFrequency, g_columnCount);
    text += ContinuedText(play);
    return text + "\n";
}
