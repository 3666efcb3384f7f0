// Random problems, with narrow price ranges where ties and degenerate shifts are frequent and a
// wide one where they are rare. Each problem is printed when a check on it fails.

#include "referenceassignment.h"
#include "testsupport.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// A generous bound: on such problems the solve ends after about a hundred shifts at most.
constexpr int SHIFT_LIMIT = 10000;

int BruteForceMinimum(int n) {
    std::vector<int> column(n);
    std::iota(column.begin(), column.end(), 0);
    int best = -1;
    do {
        int total = 0;
        for (int i = 0; i < n; ++i) {
            total += PriceMatrix[i][column[i]];
        }
        if (best < 0 || total < best) {
            best = total;
        }
    } while (std::next_permutation(column.begin(), column.end()));
    return best;
}

int ReferenceMinimum(int n) {
    return MinimumAssignmentCost(n, [](int i, int j) { return PriceMatrix[i][j]; });
}

// The cycle list of a successful search: starts at the entering cell, turns alternately along a
// row and a column, closes along the entering cell's column, visits distinct cells of the
// region and all but the entering cell are basic.
testing::AssertionResult CycleIsWellFormed(int n) {
    const Tableau& t = AssignmentTableau;
    const int length = t.cycleLength;
    if (length < 4 || length > 2 * n || length % 2 != 0) {
        return testing::AssertionFailure() << "cycle length " << length;
    }
    if (t.cycle[0].row != t.enterRow || t.cycle[0].col != t.enterCol) {
        return testing::AssertionFailure() << "the cycle does not start at the entering cell";
    }
    std::set<Cell> seen;
    for (int k = 0; k < length; ++k) {
        const CycleEntry& e = t.cycle[k];
        const CycleEntry& next = t.cycle[(k + 1) % length];
        if (e.row < 0 || e.row >= n || e.col < 0 || e.col >= n) {
            return testing::AssertionFailure() << "entry " << k << " lies outside the region";
        }
        if (!seen.insert({e.row, e.col}).second) {
            return testing::AssertionFailure() << "entry " << k << " repeats a cell";
        }
        if (k > 0 && t.cells[e.row][e.col].basic != 1) {
            return testing::AssertionFailure() << "entry " << k << " is not basic";
        }
        const bool shareRow = e.row == next.row;
        const bool shareColumn = e.col == next.col;
        if ((k % 2 == 0 && !shareRow) || (k % 2 == 1 && !shareColumn)) {
            return testing::AssertionFailure() << "entries " << k << " and " << (k + 1) % length
                                               << " do not turn as they should";
        }
    }
    return testing::AssertionSuccess();
}

// Runs the steps of a solve one by one, checking each shift, and counts the shifts.
void WalkTheSolve(int n, int& shifts) {
    shifts = 0;
    ResetTableau();
    ASSERT_TRUE(InvariantsHold(n)) << "after the reset";
    int d = EvaluateFreeCells(n);
    while (d != 0) {
        ASSERT_GT(d, 0);
        ASSERT_LT(shifts, SHIFT_LIMIT) << "the solve does not end";
        const int row = AssignmentTableau.enterRow;
        const int col = AssignmentTableau.enterCol;
        ASSERT_TRUE(row < n && col < n && AssignmentTableau.cells[row][col].basic == 0)
            << "entering cell [" << row << "][" << col << "] is not a free cell of the region";
        ASSERT_TRUE(FindCycle(n));
        ASSERT_TRUE(CycleIsWellFormed(n));

        const int totalBefore = PairingTotal(n);
        ShiftAlongCycle();
        ++shifts;
        SCOPED_TRACE(testing::Message() << "after shift " << shifts);
        ASSERT_TRUE(InvariantsHold(n));
        const int theta = AssignmentTableau.cells[row][col].allocation;
        EXPECT_EQ(PairingTotal(n), totalBefore - theta * d);
        EXPECT_EQ(AssignmentTableau.cells[row][col].basic, 1);
        int left = 0;
        for (int k = 1; k < AssignmentTableau.cycleLength; k += 2) {
            const TableauCell& c =
                AssignmentTableau
                    .cells[AssignmentTableau.cycle[k].row][AssignmentTableau.cycle[k].col];
            left += c.basic == 0;
            EXPECT_TRUE(c.basic == 1 || c.allocation == 0) << "the leaving cell holds 1";
        }
        EXPECT_EQ(left, 1) << "exactly one minus cell leaves the basis";
        d = EvaluateFreeCells(n);
    }
}

class RandomProblems : public testing::TestWithParam<int> {
protected:
    int maxPrice() const { return GetParam(); }
};

TEST_P(RandomProblems, InvariantsHoldAfterEveryShiftAndSolveTakesTheSameSteps) {
    std::mt19937 rng(1000 + maxPrice());
    for (int trial = 0; trial < 1000; ++trial) {
        const int n = 1 + trial % MAX_SIZE;
        FillRandomPrices(n, maxPrice(), rng);
        SCOPED_TRACE(DescribePrices(n));
        int shifts = 0;
        ASSERT_NO_FATAL_FAILURE(WalkTheSolve(n, shifts));
        const Tableau walked = AssignmentTableau;
        SolveAssignment(n);
        ASSERT_TRUE(SameSolveState(walked, AssignmentTableau, n));
    }
}

TEST_P(RandomProblems, OptimumEqualsBruteForceUpToEight) {
    std::mt19937 rng(2000 + maxPrice());
    for (int n = 1; n <= 8; ++n) {
        for (int trial = 0; trial < 20; ++trial) {
            FillRandomPrices(n, maxPrice(), rng);
            SCOPED_TRACE(DescribePrices(n));
            SolveAssignment(n);
            ASSERT_TRUE(InvariantsHold(n));
            const int best = BruteForceMinimum(n);
            ASSERT_EQ(PairingTotal(n), best);
            // The same problems vouch for the reference algorithm used up to n = 20.
            ASSERT_EQ(ReferenceMinimum(n), best);
        }
    }
}

TEST_P(RandomProblems, OptimumEqualsShortestAugmentingPathsUpToTwenty) {
    std::mt19937 rng(3000 + maxPrice());
    for (int trial = 0; trial < 2000; ++trial) {
        const int n = 1 + trial % MAX_SIZE;
        FillRandomPrices(n, maxPrice(), rng);
        SCOPED_TRACE(DescribePrices(n));
        SolveAssignment(n);
        ASSERT_TRUE(InvariantsHold(n));
        ASSERT_EQ(PairingTotal(n), ReferenceMinimum(n));
    }
}

INSTANTIATE_TEST_SUITE_P(PriceRanges, RandomProblems, testing::Values(2, 3, 99, 99999),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Prices1To" + std::to_string(info.param);
                         });

} // namespace
