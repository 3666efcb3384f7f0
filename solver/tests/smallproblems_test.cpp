// Small problems whose whole solve is known: n = 1, all prices equal, and the 2 x 2 cases,
// where the only free cell of the staircase, [0][1], evaluates to a + d - b - c for prices
// [[a, b], [c, d]].

#include "testsupport.h"

#include <ostream>
#include <vector>

namespace {

struct SmallCase {
    const char* name;
    int n;
    std::vector<int> prices; // row after row
    std::vector<Cell> pairing;
    int total;
    std::vector<Cell> basis;
    std::vector<Cell> cycle; // of the last shift; empty when no shift happens
};

void PrintTo(const SmallCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<Cell> Staircase(int n) {
    std::vector<Cell> cells;
    for (int i = 0; i < n; ++i) {
        if (i > 0) {
            cells.emplace_back(i, i - 1);
        }
        cells.emplace_back(i, i);
    }
    return cells;
}

std::vector<Cell> Identity(int n) {
    std::vector<Cell> cells;
    for (int i = 0; i < n; ++i) {
        cells.emplace_back(i, i);
    }
    return cells;
}

const std::vector<Cell> CROSS_CYCLE = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
const std::vector<Cell> CROSS_BASIS = {{0, 0}, {0, 1}, {1, 0}};

class SmallProblem : public testing::TestWithParam<SmallCase> {};

TEST_P(SmallProblem, SolvesAsExpected) {
    const SmallCase& c = GetParam();
    AssignmentTableau = {};
    for (int k = 0; k < c.n * c.n; ++k) {
        PriceMatrix[k / c.n][k % c.n] = c.prices[k];
    }
    SolveAssignment(c.n);

    EXPECT_EQ(PairedCells(c.n), c.pairing);
    EXPECT_EQ(PairingTotal(c.n), c.total);
    EXPECT_EQ(BasicCells(c.n), c.basis);
    EXPECT_EQ(CycleCells(), c.cycle);
    if (!c.cycle.empty()) {
        EXPECT_EQ(CycleSigns(), (std::vector<int>{0, 1, 0, 1}));
    }
    EXPECT_EQ(AssignmentTableau.enterRow, 0);
    EXPECT_EQ(AssignmentTableau.enterCol, 0);
    EXPECT_TRUE(InvariantsHold(c.n));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SmallProblem,
    testing::Values(
        SmallCase{"OneCell", 1, {7}, {{0, 0}}, 7, {{0, 0}}, {}},
        SmallCase{"AllEqualFour", 4, std::vector<int>(16, 9), Identity(4), 4 * 9, Staircase(4), {}},
        SmallCase{"AllEqualMaxSize",
                  MAX_SIZE,
                  std::vector<int>(MAX_SIZE* MAX_SIZE, 1),
                  Identity(MAX_SIZE),
                  MAX_SIZE,
                  Staircase(MAX_SIZE),
                  {}},
        // Evaluation 5 + 5 - 1 - 1 = 8: one shift by 1, the later minus cell [1][1] leaves.
        SmallCase{
            "TwoCrossCheaper", 2, {5, 1, 1, 5}, {{0, 1}, {1, 0}}, 1 + 1, CROSS_BASIS, CROSS_CYCLE},
        // Evaluation 3 + 2 - 2 - 2 = 1.
        SmallCase{"TwoCrossCheaperByOne",
                  2,
                  {3, 2, 2, 2},
                  {{0, 1}, {1, 0}},
                  2 + 2,
                  CROSS_BASIS,
                  CROSS_CYCLE},
        // Evaluation 1 + 4 - 2 - 3 = 0: a tie keeps the identity.
        SmallCase{"TwoTieKeepsIdentity", 2, {1, 2, 3, 4}, Identity(2), 1 + 4, Staircase(2), {}},
        // Evaluation 1 + 1 - 5 - 5 = -8.
        SmallCase{"TwoIdentityCheaper", 2, {1, 5, 5, 1}, Identity(2), 1 + 1, Staircase(2), {}}),
    [](const testing::TestParamInfo<SmallCase>& info) { return info.param.name; });

// Prices [[1, 1, 3], [3, 1, 2], [3, 3, 2]]: at the staircase start only [2][0] evaluates
// positive (4 + 1 - 3 = 2), and both minus cells of its cycle hold 0.
TEST(DegenerateShift, TheLastMinusCellHoldingZeroLeaves) {
    AssignmentTableau = {};
    SetPrices(3, {1, 1, 3, //
                  3, 1, 2, //
                  3, 3, 2});
    ResetTableau();
    ASSERT_EQ(EvaluateFreeCells(3), 2);
    ASSERT_EQ(Cell(AssignmentTableau.enterRow, AssignmentTableau.enterCol), Cell(2, 0));
    ASSERT_TRUE(FindCycle(3));
    ASSERT_EQ(CycleCells(), (std::vector<Cell>{{2, 0}, {2, 1}, {1, 1}, {1, 0}}));
    ShiftAlongCycle();
    EXPECT_EQ(PairedCells(3), Identity(3)) << "a shift by 0 keeps the pairing";
    EXPECT_EQ(BasicCells(3), (std::vector<Cell>{{0, 0}, {1, 1}, {2, 0}, {2, 1}, {2, 2}}))
        << "[1][0], not [2][1], leaves";
}

TEST(ShiftAlongCycle, WithoutMinusCellChangesNoCell) {
    AssignmentTableau = {};
    ResetTableau();
    // A list holding only the free cell [0][1] as its plus cell: there is nothing to leave.
    AssignmentTableau.cycle[0] = {0, 1, 0};
    AssignmentTableau.cycleLength = 1;
    const Tableau before = AssignmentTableau;
    ShiftAlongCycle();
    EXPECT_TRUE(SameSolveState(before, AssignmentTableau, MAX_SIZE));
}

} // namespace
