#include "brownrobinson.h"
#include "dialogue.h"
#include "exactsolution.h"
#include "fictitiousplay.h"
#include "gamestate.h"
#include "report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using Matrix = std::vector<std::vector<int>>;

// Enters typed as the dialogue does: into GameMatrix, then shifted to non-negative payoffs.
void EnterGame(const Matrix& typed, int iterations) {
    SetGame(typed);
    ShiftToNonNegative();
    g_iterationCount = iterations;
}

// GMP's integers are built from long, which holds every long long on the platforms we build for.
static_assert(sizeof(long) == sizeof(long long));

mpq_class Exact(const Estimate& e) {
    mpq_class q(mpz_class(static_cast<long>(e.total)), mpz_class(static_cast<long>(e.iterations)));
    q.canonicalize();
    return q;
}

// Estimates compared exactly; their products stay far inside long long in these tests.
bool Below(const Estimate& a, const Estimate& b) {
    return a.total * b.iterations < b.total * a.iterations;
}

bool Same(const Estimate& a, const Estimate& b) {
    return a.total * b.iterations == b.total * a.iterations;
}

Matrix RandomGame(std::mt19937& random) {
    const int m = std::uniform_int_distribution<int>(1, MAX_STRATEGIES)(random);
    const int n = std::uniform_int_distribution<int>(1, MAX_STRATEGIES)(random);
    const int ranges[] = {2, 9, 1'000'000};
    const int range = ranges[std::uniform_int_distribution<int>(0, 2)(random)];
    std::uniform_int_distribution<int> payoff(-range, range);
    Matrix a(static_cast<std::size_t>(m), std::vector<int>(static_cast<std::size_t>(n)));
    for (std::vector<int>& row : a) {
        for (int& entry : row) {
            entry = payoff(random);
        }
    }
    return a;
}

// The figures that the CSV and the plot read agree with the table that the report reads: the
// estimates are the least B and the greatest A of the entry on the payoffs as typed, and the
// mean price after k is the report's over the first k midpoints. One play fills both, and
// RunBrownRobinson(firstRow) records the same table.
TEST(FictitiousPlay, FiguresAgreeWithTheRecordedTable) {
    const unsigned baseSeed = std::random_device{}();
    for (int game = 0; game < 100; ++game) {
        const unsigned seed = baseSeed + static_cast<unsigned>(game);
        SCOPED_TRACE("game seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const Matrix typed = RandomGame(random);
        const int n = std::uniform_int_distribution<int>(1, MAX_ITERATIONS - 1)(random);
        const int firstRow =
            std::uniform_int_distribution<int>(0, static_cast<int>(typed.size()) - 1)(random);
        EnterGame(typed, n);
        RunBrownRobinson(firstRow);
        std::vector<IterationEntry> recorded(IterationTable, IterationTable + MAX_ITERATIONS);

        EnterGame(typed, n);
        FictitiousPlay play(firstRow, g_shift, true);
        RunBrownRobinson(play);
        ASSERT_EQ(play.History().size(), static_cast<std::size_t>(n));
        double vStarSum = 0;
        for (int k = 1; k <= n; ++k) {
            const IterationEntry& e = IterationTable[k];
            const PlayFigures& f = play.History()[static_cast<std::size_t>(k - 1)];
            ASSERT_EQ(std::memcmp(&e, &recorded[static_cast<std::size_t>(k)], sizeof e), 0)
                << "iteration " << k;
            ASSERT_EQ(f.k, k);
            ASSERT_EQ(f.rowPlayed, e.rowPlayed) << "iteration " << k;
            ASSERT_EQ(f.columnPlayed, e.columnPlayed) << "iteration " << k;
            const long long leastB = *std::min_element(e.bTotals, e.bTotals + g_columnCount);
            const long long greatestA = *std::max_element(e.aTotals, e.aTotals + g_rowCount);
            ASSERT_TRUE(Same(f.lower, {leastB - 1LL * k * g_shift, k})) << "iteration " << k;
            ASSERT_TRUE(Same(f.upper, {greatestA - 1LL * k * g_shift, k})) << "iteration " << k;
            vStarSum += static_cast<double>(e.vStar);
            float mean = static_cast<float>(vStarSum / k);
            if (g_shift > 0) {
                mean = static_cast<float>(static_cast<double>(mean) - g_shift);
            }
            ASSERT_EQ(f.meanPrice, mean) << "iteration " << k;
        }
        ASSERT_EQ(play.MeanPrice(), MeanPrice(g_shift));
    }
}

// Player 1's plays so far guarantee him the lower estimate against every column, and player
// 2's hold him to the upper one on every row, so every estimate, and with them the best bounds,
// bracket the value; the best bounds never move away from it.
TEST(FictitiousPlay, EstimatesBracketTheExactValue) {
    const unsigned baseSeed = std::random_device{}();
    for (int game = 0; game < 200; ++game) {
        const unsigned seed = baseSeed + static_cast<unsigned>(game);
        SCOPED_TRACE("game seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const Matrix typed = RandomGame(random);
        const mpq_class value = SolveGameExactly(typed).value;
        EnterGame(typed, 1);

        // Where an estimate total / k lies against the value num / den: -1, 0 or 1.
        const mpz_class& num = value.get_num();
        const mpz_class& den = value.get_den();
        const auto side = [&](const Estimate& e) {
            return cmp(mpz_class(static_cast<long>(e.total)) * den,
                       num * static_cast<long>(e.iterations));
        };

        FictitiousPlay play(0, g_shift);
        Estimate bestLower;
        Estimate bestUpper;
        for (int k = 1; k <= 500; ++k) {
            play.Play();
            const Estimate lower = play.Lower();
            const Estimate upper = play.Upper();
            ASSERT_LE(side(lower), 0) << "iteration " << k;
            ASSERT_GE(side(upper), 0) << "iteration " << k;
            if (k == 1 || Below(bestLower, lower)) {
                bestLower = lower;
            }
            if (k == 1 || Below(upper, bestUpper)) {
                bestUpper = upper;
            }
            ASSERT_TRUE(Same(play.BestLower(), bestLower)) << "iteration " << k;
            ASSERT_TRUE(Same(play.BestUpper(), bestUpper)) << "iteration " << k;
        }
    }
}

// [[2, -1], [-1, 1]] has the value 1/5. Played from row 1 (its largest payoff) the best bounds
// close in from both sides and have met at 1/5 by iteration 50; from then on they stay there.
TEST(FictitiousPlay, BestBoundsPinTheValueOfTwoByTwo) {
    EnterGame({{2, -1}, {-1, 1}}, 1);
    ASSERT_EQ(g_shift, 1);
    const mpq_class fifth(1, 5);
    FictitiousPlay play(0, g_shift);
    long long pinnedAt = 0;
    for (int k = 1; k <= 5000; ++k) {
        play.Play();
        const bool pinned = Exact(play.BestLower()) == fifth && Exact(play.BestUpper()) == fifth;
        if (pinned && pinnedAt == 0) {
            pinnedAt = k;
        }
        ASSERT_EQ(pinned, pinnedAt != 0) << "iteration " << k << " after pinning at " << pinnedAt;
    }
    EXPECT_GT(pinnedAt, 1);
    EXPECT_LE(pinnedAt, 50);
}

// An estimate that reaches the best bound again does not move the iteration where it was first
// reached; the worked example's upper estimate is 2/3 after iterations 3 and 6.
TEST(FictitiousPlay, WorkedExampleBestBounds) {
    EnterGame({{1, -2, 3}, {-1, 2, 0}, {2, 1, -3}}, 6);
    FictitiousPlay play(0, g_shift);
    for (int k = 1; k <= 6; ++k) {
        play.Play();
    }
    EXPECT_EQ(Exact(play.Lower()), mpq_class(1, 6));
    EXPECT_EQ(Exact(play.Upper()), mpq_class(2, 3));
    EXPECT_EQ(Exact(play.BestLower()), mpq_class(1, 5));
    EXPECT_EQ(play.BestLowerAt(), 5);
    EXPECT_EQ(Exact(play.BestUpper()), mpq_class(2, 3));
    EXPECT_EQ(play.BestUpperAt(), 3);
}

} // namespace
