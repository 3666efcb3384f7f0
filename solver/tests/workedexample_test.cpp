// The 3 x 3 example followed step by step: prices [[2, 5, 6], [5, 8, 6], [3, 8, 8]], identity
// total 2 + 8 + 8 = 18, optimum 5 + 6 + 3 = 14.

#include "testsupport.h"

#include <ostream>
#include <vector>

namespace {

void SetExamplePrices() {
    SetPrices(3, {2, 5, 6, //
                  5, 8, 6, //
                  3, 8, 8});
}

class WorkedExample : public testing::Test {
protected:
    void SetUp() override {
        AssignmentTableau = {};
        SetExamplePrices();
    }
};

struct BasisCase {
    const char* name;
    std::vector<Cell> basis;
    std::vector<int> u;
    std::vector<int> v;
    std::vector<int> evaluation; // row after row; 0 on basic cells
    int expectedResult;
    Cell expectedEntering;
};

void PrintTo(const BasisCase& c, std::ostream* out) {
    *out << c.name;
}

class ExampleBasis : public WorkedExample, public testing::WithParamInterface<BasisCase> {};

TEST_P(ExampleBasis, ComputePotentialsGivesPotentialsAndEvaluations) {
    const BasisCase& c = GetParam();
    SetBasis(3, c.basis);
    Potentials p{};
    ComputePotentials(3, p);
    EXPECT_EQ(RowPotentials(3, p), c.u);
    EXPECT_EQ(ColumnPotentials(3, p), c.v);
    EXPECT_EQ(EvaluationGrid(3, p), c.evaluation);
}

TEST_P(ExampleBasis, EvaluateFreeCellsPicksTheEnteringCell) {
    const BasisCase& c = GetParam();
    SetBasis(3, c.basis);
    // A stale entering cell must be replaced, by [0][0] when nothing is positive.
    AssignmentTableau.enterRow = 2;
    AssignmentTableau.enterCol = 2;
    EXPECT_EQ(EvaluateFreeCells(3), c.expectedResult);
    EXPECT_EQ(Cell(AssignmentTableau.enterRow, AssignmentTableau.enterCol), c.expectedEntering);
}

INSTANTIATE_TEST_SUITE_P(
    Bases, ExampleBasis,
    testing::Values(
        // [1][2] and [2][0] both evaluate to 2; the first in row-major order enters.
        BasisCase{"Staircase",
                  {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}},
                  {0, 3, 3},
                  {2, 5, 5},
                  {0, 0, -1, //
                   0, 0, 2,  //
                   2, 0, 0},
                  2,
                  {1, 2}},
        // Row 1 is reached only in the second pass, through v(1) from row 2.
        BasisCase{"TwoPasses",
                  {{0, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}},
                  {0, 1, 1},
                  {2, 7, 5},
                  {0, 2, -1, //
                   -2, 0, 0, //
                   0, 0, -2},
                  2,
                  {0, 1}},
        // [1][0] evaluates to 0, which does not enter.
        BasisCase{"Optimum",
                  {{0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 0}},
                  {0, 3, 1},
                  {2, 5, 3},
                  {0, 0, -3, //
                   0, 0, 0,  //
                   0, -2, -4},
                  0,
                  {0, 0}}),
    [](const testing::TestParamInfo<BasisCase>& info) { return info.param.name; });

struct Shift {
    Cell entering;
    std::vector<Cell> cycle;
    std::vector<Cell> marked; // every cell the search stepped onto, dead ends included
    std::vector<Cell> basisAfter;
    std::vector<Cell> pairingAfter;
    int totalAfter;
};

TEST_F(WorkedExample, ThreeShiftsFromTheStaircase) {
    const std::vector<Shift> shifts = {
        // Both minus cells hold 1: theta = 1 and the later one, [2][2], leaves.
        {{1, 2},
         {{1, 2}, {1, 1}, {2, 1}, {2, 2}},
         {{1, 1}, {1, 2}, {2, 1}, {2, 2}},
         {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 1}},
         {{0, 0}, {1, 2}, {2, 1}},
         2 + 6 + 8},
        // No row below row 2, so the search goes up first. Minus cell [1][0] holds 0: a
        // degenerate shift by 0 that only exchanges [2][0] for [1][0] in the basis.
        {{2, 0},
         {{2, 0}, {2, 1}, {1, 1}, {1, 0}},
         {{1, 0}, {1, 1}, {2, 0}, {2, 1}},
         {{0, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}},
         {{0, 0}, {1, 2}, {2, 1}},
         2 + 6 + 8},
        // The search first runs into the dead end [1][1] -> [1][2]; their marks stay set.
        {{0, 1},
         {{0, 1}, {0, 0}, {2, 0}, {2, 1}},
         {{0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 0}, {2, 1}},
         {{0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 0}},
         {{0, 1}, {1, 2}, {2, 0}},
         5 + 6 + 3},
    };

    ResetTableau();
    ASSERT_TRUE(InvariantsHold(3));
    EXPECT_EQ(PairingTotal(3), 2 + 8 + 8);
    for (size_t step = 0; step < shifts.size(); ++step) {
        SCOPED_TRACE(testing::Message() << "shift " << step + 1);
        const Shift& s = shifts[step];
        EXPECT_EQ(EvaluateFreeCells(3), 2);
        ASSERT_EQ(Cell(AssignmentTableau.enterRow, AssignmentTableau.enterCol), s.entering);
        EXPECT_TRUE(FindCycle(3));
        EXPECT_EQ(CycleCells(), s.cycle);
        EXPECT_EQ(MarkedCells(3), s.marked);
        EXPECT_EQ(AssignmentTableau.cells[s.entering.first][s.entering.second].basic, 0)
            << "the entering cell is basic only during the search";
        ShiftAlongCycle();
        EXPECT_EQ(CycleSigns(), (std::vector<int>{0, 1, 0, 1}));
        EXPECT_EQ(BasicCells(3), s.basisAfter);
        EXPECT_EQ(PairedCells(3), s.pairingAfter);
        EXPECT_EQ(PairingTotal(3), s.totalAfter);
        EXPECT_TRUE(InvariantsHold(3));
    }
    EXPECT_EQ(EvaluateFreeCells(3), 0);
    EXPECT_EQ(Cell(AssignmentTableau.enterRow, AssignmentTableau.enterCol), Cell(0, 0));
}

TEST_F(WorkedExample, SolveLeavesTheOptimumAndItsLastShift) {
    AssignmentTableau.enterRow = 1;
    AssignmentTableau.enterCol = 2;
    SolveAssignment(3);

    EXPECT_EQ(PairedCells(3), (std::vector<Cell>{{0, 1}, {1, 2}, {2, 0}}));
    EXPECT_EQ(PairingTotal(3), 5 + 6 + 3);
    EXPECT_EQ(BasicCells(3), (std::vector<Cell>{{0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 0}}));
    EXPECT_EQ(AssignmentTableau.enterRow, 0);
    EXPECT_EQ(AssignmentTableau.enterCol, 0);
    EXPECT_EQ(CycleCells(), (std::vector<Cell>{{0, 1}, {0, 0}, {2, 0}, {2, 1}}));
    EXPECT_EQ(CycleSigns(), (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(MarkedCells(3), (std::vector<Cell>{{0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 0}, {2, 1}}));
    EXPECT_TRUE(InvariantsHold(3));
}

TEST_F(WorkedExample, SolvingTwiceGivesTheSameTableau) {
    SolveAssignment(3);
    const Tableau first = AssignmentTableau;
    SolveAssignment(3);
    EXPECT_TRUE(SameSolveState(first, AssignmentTableau, 3));
}

TEST(SolveAfterLargerSolve, UsesOnlyTheSmallRegion) {
    AssignmentTableau = {};
    SetExamplePrices();
    SolveAssignment(3);
    const Tableau fresh = AssignmentTableau;

    SetPrices(5, {9, 1, 9, 9, 9, //
                  9, 9, 1, 9, 9, //
                  9, 9, 9, 1, 9, //
                  9, 9, 9, 9, 1, //
                  1, 9, 9, 9, 9});
    SolveAssignment(5);
    ASSERT_EQ(PairingTotal(5), 5);

    // Prices of rows and columns 3 and 4 stay from the 5 x 5 problem and must not matter.
    SetExamplePrices();
    SolveAssignment(3);
    EXPECT_TRUE(SameSolveState(fresh, AssignmentTableau, 3));
    EXPECT_EQ(PairingTotal(3), 14);
}

} // namespace
