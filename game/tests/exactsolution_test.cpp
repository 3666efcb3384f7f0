#include "exactsolution.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using Matrix = std::vector<std::vector<int>>;

std::string Text(const std::vector<mpq_class>& strategy) {
    std::string text;
    for (const mpq_class& p : strategy) {
        text += ' ';
        text += p.get_str();
    }
    return text;
}

testing::AssertionResult IsProbabilityVector(const std::vector<mpq_class>& p, std::size_t size) {
    if (p.size() != size) {
        return testing::AssertionFailure() << p.size() << " entries, not " << size;
    }
    mpq_class sum = 0;
    for (const mpq_class& entry : p) {
        if (sgn(entry) < 0) {
            return testing::AssertionFailure() << "negative entry in" << Text(p);
        }
        sum += entry;
    }
    if (sum != 1) {
        return testing::AssertionFailure() << "sum " << sum.get_str() << " of" << Text(p);
    }
    return testing::AssertionSuccess();
}

// The certificate of optimality: x and y are mixed strategies, x guarantees player 1 at least v
// against every column (min_j (xA)_j = v) and y holds him to at most v on every row
// (max_i (Ay)_i = v). By weak duality no strategy does better, so v is the value.
testing::AssertionResult IsOptimal(const Matrix& a, const ExactSolution& s) {
    const std::size_t m = a.size();
    const std::size_t n = a.front().size();
    if (testing::AssertionResult x = IsProbabilityVector(s.rowStrategy, m); !x) {
        return x << " (player 1)";
    }
    if (testing::AssertionResult y = IsProbabilityVector(s.columnStrategy, n); !y) {
        return y << " (player 2)";
    }
    std::optional<mpq_class> leastColumn;
    for (std::size_t j = 0; j < n; ++j) {
        mpq_class sum = 0;
        for (std::size_t i = 0; i < m; ++i) {
            sum += s.rowStrategy[i] * a[i][j];
        }
        if (!leastColumn || sum < *leastColumn) {
            leastColumn = sum;
        }
    }
    std::optional<mpq_class> greatestRow;
    for (std::size_t i = 0; i < m; ++i) {
        mpq_class sum = 0;
        for (std::size_t j = 0; j < n; ++j) {
            sum += a[i][j] * s.columnStrategy[j];
        }
        if (!greatestRow || sum > *greatestRow) {
            greatestRow = sum;
        }
    }
    if (*leastColumn != s.value || *greatestRow != s.value) {
        return testing::AssertionFailure()
               << "value " << s.value.get_str() << ", min_j (xA)_j " << leastColumn->get_str()
               << ", max_i (Ay)_i " << greatestRow->get_str() << "; x" << Text(s.rowStrategy)
               << "; y" << Text(s.columnStrategy);
    }
    return testing::AssertionSuccess();
}

struct KnownGame {
    std::string name;
    Matrix payoffs;
    std::string value; // empty when only the certificate is checked
    // Written only where the optimal strategy is unique.
    std::vector<std::string> rowStrategy = {};
    std::vector<std::string> columnStrategy = {};
};

void PrintTo(const KnownGame& game, std::ostream* os) {
    *os << game.name;
}

std::vector<mpq_class> Rationals(const std::vector<std::string>& texts) {
    std::vector<mpq_class> values;
    for (const std::string& text : texts) {
        values.emplace_back(text);
        values.back().canonicalize();
    }
    return values;
}

// Payoffs near the ends of the range: +-1,000,000 less a little, in a pattern without a
// saddle point.
Matrix NearTheLimits() {
    Matrix a(10, std::vector<int>(10));
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 10; ++j) {
            a[i][j] = (i + j) % 3 == 0 ? 1'000'000 - 7 * i - j : -1'000'000 + 3 * j + (i * j) % 5;
        }
    }
    return a;
}

class KnownGames : public testing::TestWithParam<KnownGame> {};

TEST_P(KnownGames, SolvedExactly) {
    const KnownGame& game = GetParam();
    const ExactSolution s = SolveGameExactly(game.payoffs);
    EXPECT_TRUE(IsOptimal(game.payoffs, s));
    if (!game.value.empty()) {
        EXPECT_EQ(s.value, mpq_class(game.value)) << s.value.get_str();
    }
    if (!game.rowStrategy.empty()) {
        EXPECT_EQ(s.rowStrategy, Rationals(game.rowStrategy)) << Text(s.rowStrategy);
        EXPECT_EQ(s.columnStrategy, Rationals(game.columnStrategy)) << Text(s.columnStrategy);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Textbook, KnownGames,
    testing::Values(
        // 2x1 - (1-x)1 ... : x = (2/5, 3/5) equalises both columns at 4/5 - 3/5 = 1/5.
        KnownGame{"TwoByTwoWithoutSaddlePoint",
                  {{2, -1}, {-1, 1}},
                  "1/5",
                  {"2/5", "3/5"},
                  {"2/5", "3/5"}},
        KnownGame{"RockPaperScissors",
                  {{0, -1, 1}, {1, 0, -1}, {-1, 1, 0}},
                  "0",
                  {"1/3", "1/3", "1/3"},
                  {"1/3", "1/3", "1/3"}},
        // Row 1's least payoff 2 is the greatest of its column.
        KnownGame{"SaddlePoint",
                  {{4, 2, 3}, {1, 0, 2}, {5, 1, 6}},
                  "2",
                  {"1", "0", "0"},
                  {"0", "1", "0"}},
        // Row 3 is below row 1 and column 3 above column 1 in every entry; what is left is
        // the 2x2 game above.
        KnownGame{"DominatedStrategies",
                  {{2, -1, 3}, {-1, 1, 0}, {1, -2, 2}},
                  "1/5",
                  {"2/5", "3/5", "0"},
                  {"2/5", "3/5", "0"}},
        KnownGame{"WorkedExample", {{1, -2, 3}, {-1, 2, 0}, {2, 1, -3}}, "3/8"},
        KnownGame{"OneRow", {{3, -1, 4, -1, 5}}, "-1"},
        KnownGame{"OneColumn", {{3}, {-2}, {7}}, "7", {"0", "0", "1"}, {"1"}},
        KnownGame{"OneByOne", {{-4}}, "-4", {"1"}, {"1"}},
        KnownGame{"AllPayoffsEqual", {{6, 6}, {6, 6}, {6, 6}}, "6"},
        KnownGame{"TenByTenNearTheLimits", NearTheLimits(), ""},
        KnownGame{"IntRangeEnds",
                  {{INT_MAX, INT_MIN}, {INT_MIN, INT_MAX}},
                  "-1/2",
                  {"1/2", "1/2"},
                  {"1/2", "1/2"}}),
    [](const testing::TestParamInfo<KnownGame>& info) { return info.param.name; });

// Random games of every size, with payoffs from ranges small enough for many ties (degenerate
// programs) up to the full +-1,000,000. The seed of a failing game is printed.
TEST(RandomGames, SolvedExactly) {
    const unsigned baseSeed = std::random_device{}();
    constexpr int GAMES = 3000;
    const int ranges[] = {1, 3, 100, 1'000'000};
    for (int game = 0; game < GAMES; ++game) {
        const unsigned seed = baseSeed + static_cast<unsigned>(game);
        std::mt19937 random(seed);
        const int m = std::uniform_int_distribution<int>(1, 10)(random);
        const int n = std::uniform_int_distribution<int>(1, 10)(random);
        const int range = ranges[std::uniform_int_distribution<int>(0, 3)(random)];
        std::uniform_int_distribution<int> payoff(-range, range);
        Matrix a(static_cast<std::size_t>(m), std::vector<int>(static_cast<std::size_t>(n)));
        for (std::vector<int>& row : a) {
            for (int& entry : row) {
                entry = payoff(random);
            }
        }
        ASSERT_TRUE(IsOptimal(a, SolveGameExactly(a)))
            << "game seed " << seed << " (" << m << " x " << n << ", payoffs within +-" << range
            << ")";
    }
}

} // namespace
