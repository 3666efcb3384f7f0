#include "brownrobinson.h"
#include "gamestate.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct ExpectedEntry {
    int row; // 1-based, as the report shows it
    int b[3];
    int column; // 1-based
    int a[3];
    float vStar;
};

// The worked example: the rows 1 -2 3, -1 2 0 and 2 1 -3 shifted by 3, player 1 opening with
// row 1, six iterations.
TEST(RunBrownRobinson, WorkedExampleRecordsEveryIteration) {
    SetGame({{4, 1, 6}, {2, 5, 3}, {5, 4, 0}});
    g_iterationCount = 6;
    RunBrownRobinson(0);

    const ExpectedEntry expected[] = {
        {1, {4, 1, 6}, 2, {1, 5, 4}, 3.0f},
        {2, {6, 6, 9}, 1, {5, 7, 9}, 3.75f},
        {3, {11, 10, 9}, 3, {11, 10, 9}, 3.3333335f},
        {1, {15, 11, 15}, 2, {12, 15, 13}, 3.25f},
        {2, {17, 16, 18}, 2, {13, 20, 17}, 3.6f},
        {2, {19, 21, 21}, 1, {17, 22, 22}, 3.4166667f},
    };
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE("iteration " + std::to_string(k));
        const IterationEntry& e = IterationTable[k];
        const ExpectedEntry& x = expected[k - 1];
        EXPECT_EQ(e.rowPlayed + 1, x.row);
        EXPECT_EQ(e.columnPlayed + 1, x.column);
        for (int s = 0; s < 3; ++s) {
            EXPECT_EQ(e.bTotals[s], x.b[s]) << "B" << s + 1;
            EXPECT_EQ(e.aTotals[s], x.a[s]) << "A" << s + 1;
        }
        EXPECT_EQ(e.vStar, x.vStar);
    }
    // The midpoint is taken from the stored upper estimate 11/3, not from 10/3 directly.
    EXPECT_NE(IterationTable[3].vStar, static_cast<float>(10.0 / 3.0));

    const int rowFrequency[MAX_STRATEGIES] = {2, 3, 1};
    const int columnFrequency[MAX_STRATEGIES] = {2, 3, 1};
    for (int s = 0; s < MAX_STRATEGIES; ++s) {
        EXPECT_EQ(RowFrequency[s], rowFrequency[s]) << "row " << s;
        EXPECT_EQ(ColumnFrequency[s], columnFrequency[s]) << "column " << s;
    }
}

struct RunCase {
    std::string name;
    std::vector<std::vector<int>> matrix;
    int iterations;
    int firstRow;
    // 0-based strategies played in iterations 1, 2, ... (as many as the case fixes).
    std::vector<int> rowsPlayed;
    std::vector<int> columnsPlayed;
    std::vector<float> vStars;
};

void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

class RunBrownRobinsonCases : public testing::TestWithParam<RunCase> {};

// The lowest index of the smallest (or largest) of the first count totals.
int FirstExtreme(const int* totals, int count, bool largest) {
    int best = 0;
    for (int s = 1; s < count; ++s) {
        if (largest ? totals[s] > totals[best] : totals[s] < totals[best]) {
            best = s;
        }
    }
    return best;
}

// Checks a finished run against the definitions: every total is the sum of the payoffs of the
// strategies played so far, each answer is the best reply with ties to the lowest index, vStar
// lies between the two estimates, the frequencies count the plays, and nothing outside the
// strategies in use or after the last iteration is touched.
void ExpectRunFollowsTheDefinitions() {
    const int m = g_rowCount;
    const int n = g_columnCount;
    const int iterations = g_iterationCount < 0 ? 0 : g_iterationCount;
    int b[MAX_STRATEGIES] = {};
    int a[MAX_STRATEGIES] = {};
    int rowCount[MAX_STRATEGIES] = {};
    int columnCount[MAX_STRATEGIES] = {};
    for (int k = 1; k <= iterations; ++k) {
        SCOPED_TRACE("iteration " + std::to_string(k));
        const IterationEntry& e = IterationTable[k];
        ASSERT_GE(e.rowPlayed, 0);
        ASSERT_LT(e.rowPlayed, m);
        ASSERT_GE(e.columnPlayed, 0);
        ASSERT_LT(e.columnPlayed, n);
        ++rowCount[e.rowPlayed];
        ++columnCount[e.columnPlayed];
        for (int j = 0; j < MAX_STRATEGIES; ++j) {
            b[j] += j < n ? GameMatrix[e.rowPlayed][j] : 0;
            EXPECT_EQ(e.bTotals[j], b[j]) << "B" << j + 1;
        }
        EXPECT_EQ(e.columnPlayed, FirstExtreme(b, n, false));
        for (int i = 0; i < MAX_STRATEGIES; ++i) {
            a[i] += i < m ? GameMatrix[i][e.columnPlayed] : 0;
            EXPECT_EQ(e.aTotals[i], a[i]) << "A" << i + 1;
        }
        const int next = FirstExtreme(a, m, true);
        if (k < iterations) {
            EXPECT_EQ(IterationTable[k + 1].rowPlayed, next);
        }
        EXPECT_GE(e.vStar, static_cast<float>(static_cast<double>(b[e.columnPlayed]) / k));
        EXPECT_LE(e.vStar, static_cast<float>(static_cast<double>(a[next]) / k));
    }
    for (int k = 0; k < MAX_ITERATIONS; ++k) {
        if (k >= 1 && k <= iterations) {
            continue;
        }
        const IterationEntry& e = IterationTable[k];
        int touched = e.rowPlayed | e.columnPlayed;
        for (int s = 0; s < MAX_STRATEGIES; ++s) {
            touched |= e.bTotals[s] | e.aTotals[s];
        }
        EXPECT_EQ(touched, 0) << "entry " << k;
        EXPECT_EQ(e.vStar, 0.0f) << "entry " << k;
    }
    for (int s = 0; s < MAX_STRATEGIES; ++s) {
        EXPECT_EQ(RowFrequency[s], rowCount[s]) << "row " << s;
        EXPECT_EQ(ColumnFrequency[s], columnCount[s]) << "column " << s;
    }
}

TEST_P(RunBrownRobinsonCases, FollowsTheDefinitionsAndPlaysAsExpected) {
    const RunCase& c = GetParam();
    SetGame(c.matrix);
    g_iterationCount = c.iterations;
    RunBrownRobinson(c.firstRow);

    ExpectRunFollowsTheDefinitions();
    for (std::size_t k = 0; k < c.rowsPlayed.size(); ++k) {
        EXPECT_EQ(IterationTable[k + 1].rowPlayed, c.rowsPlayed[k]) << "iteration " << k + 1;
    }
    for (std::size_t k = 0; k < c.columnsPlayed.size(); ++k) {
        EXPECT_EQ(IterationTable[k + 1].columnPlayed, c.columnsPlayed[k]) << "iteration " << k + 1;
    }
    for (std::size_t k = 0; k < c.vStars.size(); ++k) {
        EXPECT_EQ(IterationTable[k + 1].vStar, c.vStars[k]) << "iteration " << k + 1;
    }
}

std::vector<std::vector<int>> TenByTen() {
    std::vector<std::vector<int>> rows(MAX_STRATEGIES, std::vector<int>(MAX_STRATEGIES));
    for (int i = 0; i < MAX_STRATEGIES; ++i) {
        for (int j = 0; j < MAX_STRATEGIES; ++j) {
            rows[i][j] = (i * 7 + j * 3) % 11;
        }
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, RunBrownRobinsonCases,
    testing::Values(
        RunCase{"NoIterationForZero", {{1, 2}, {3, 4}}, 0, 0, {}, {}, {}},
        RunCase{"NoIterationForNegative", {{1, 2}, {3, 4}}, -3, 0, {}, {}, {}},
        // One row: player 1 has no choice; player 2 always answers with the cheapest column.
        RunCase{"OneRow", {{3, 1, 2}}, 4, 0, {0, 0, 0, 0}, {1, 1, 1, 1}, {}},
        // One column: player 2 has no choice; the first row is played although row 2 is best.
        RunCase{"OneColumn", {{2}, {5}, {1}}, 4, 2, {2, 1, 1, 1}, {0, 0, 0, 0}, {}},
        // Matching pennies: equal totals in iterations 2, 4 and 6 go to the lowest index.
        RunCase{"TiesGoToTheLowestIndex",
                {{0, 1}, {1, 0}},
                6,
                0,
                {0, 1, 1, 1, 0, 0},
                {0, 0, 1, 1, 1, 0},
                {0.5f, 0.75f, 0.5f, 0.375f, 0.5f, 0.5f}},
        RunCase{"ConstantMatrix",
                {{7, 7}, {7, 7}, {7, 7}},
                5,
                2,
                {2, 0, 0, 0, 0},
                {0, 0, 0, 0, 0},
                {7.0f, 7.0f, 7.0f, 7.0f, 7.0f}},
        RunCase{"NinetyNineIterationsFillTheTable", TenByTen(), 99, 9, {9}, {}, {}},
        // The largest payoffs allowed, shifted: 99 iterations stay within the int range.
        RunCase{
            "LargestPayoffs", {{2'000'000, 0}, {0, 2'000'000}}, 99, 0, {0, 1, 0}, {1, 0, 1}, {}}),
    [](const testing::TestParamInfo<RunCase>& info) { return info.param.name; });

} // namespace
