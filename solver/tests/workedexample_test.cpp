// The 3 x 3 example of workedexample.h followed step by step: the potentials and entering cell of
// each basis, each search and shift, and the solve as a whole.

#include "testsupport.h"
#include "workedexample.h"

#include <ostream>
#include <vector>

namespace {

class WorkedExample : public testing::Test {
protected:
    void SetUp() override {
        AssignmentTableau = {};
        SetWorkedExamplePrices();
    }
};

const WorkedExampleStep& LastStep() {
    return WORKED_EXAMPLE_STEPS.back();
}

class ExampleBasis : public WorkedExample, public testing::WithParamInterface<size_t> {
protected:
    const WorkedExampleStep& Step() const { return WORKED_EXAMPLE_STEPS[GetParam()]; }
};

TEST_P(ExampleBasis, ComputePotentialsGivesPotentialsAndEvaluations) {
    SetBasis(3, Step().basis);
    Potentials p{};
    ComputePotentials(3, p);
    EXPECT_EQ(RowPotentials(3, p), Step().u);
    EXPECT_EQ(ColumnPotentials(3, p), Step().v);
    EXPECT_EQ(EvaluationGrid(3, p), Step().evaluation);
}

TEST_P(ExampleBasis, EvaluateFreeCellsPicksTheEnteringCell) {
    SetBasis(3, Step().basis);
    // A stale entering cell must be replaced, by [0][0] when nothing is positive.
    AssignmentTableau.enterRow = 2;
    AssignmentTableau.enterCol = 2;
    EXPECT_EQ(EvaluateFreeCells(3), Step().enterEvaluation);
    EXPECT_EQ(Cell(AssignmentTableau.enterRow, AssignmentTableau.enterCol), Step().entering);
}

INSTANTIATE_TEST_SUITE_P(Bases, ExampleBasis,
                         testing::Range(size_t{0}, WORKED_EXAMPLE_STEPS.size()),
                         [](const testing::TestParamInfo<size_t>& info) {
                             return std::string(WORKED_EXAMPLE_STEPS[info.param].name);
                         });

TEST_F(WorkedExample, ThreeShiftsFromTheStaircase) {
    ResetTableau();
    ASSERT_TRUE(InvariantsHold(3));
    EXPECT_EQ(PairingTotal(3), 2 + 8 + 8);
    for (size_t step = 0; step + 1 < WORKED_EXAMPLE_STEPS.size(); ++step) {
        SCOPED_TRACE(testing::Message() << "shift " << step + 1);
        const WorkedExampleStep& s = WORKED_EXAMPLE_STEPS[step];
        const WorkedExampleStep& after = WORKED_EXAMPLE_STEPS[step + 1];
        EXPECT_EQ(EvaluateFreeCells(3), 2);
        ASSERT_EQ(Cell(AssignmentTableau.enterRow, AssignmentTableau.enterCol), s.entering);
        EXPECT_TRUE(FindCycle(3));
        EXPECT_EQ(CycleCells(), s.cycle);
        EXPECT_EQ(MarkedCells(3), s.marked);
        EXPECT_EQ(AssignmentTableau.cells[s.entering.first][s.entering.second].basic, 0)
            << "the entering cell is basic only during the search";
        ShiftAlongCycle();
        EXPECT_EQ(CycleSigns(), (std::vector<int>{0, 1, 0, 1}));
        EXPECT_EQ(BasicCells(3), after.basis);
        EXPECT_EQ(PairedCells(3), after.pairing);
        EXPECT_EQ(PairingTotal(3), s.totalAfter);
        EXPECT_EQ(PairingTotal(3), after.total);
        EXPECT_TRUE(InvariantsHold(3));
    }
    EXPECT_EQ(EvaluateFreeCells(3), 0);
    EXPECT_EQ(Cell(AssignmentTableau.enterRow, AssignmentTableau.enterCol), Cell(0, 0));
}

TEST_F(WorkedExample, SolveLeavesTheOptimumAndItsLastShift) {
    AssignmentTableau.enterRow = 1;
    AssignmentTableau.enterCol = 2;
    SolveAssignment(3);

    const WorkedExampleStep& lastShift = WORKED_EXAMPLE_STEPS[WORKED_EXAMPLE_STEPS.size() - 2];
    EXPECT_EQ(PairedCells(3), LastStep().pairing);
    EXPECT_EQ(PairingTotal(3), 5 + 6 + 3);
    EXPECT_EQ(BasicCells(3), LastStep().basis);
    EXPECT_EQ(AssignmentTableau.enterRow, 0);
    EXPECT_EQ(AssignmentTableau.enterCol, 0);
    EXPECT_EQ(CycleCells(), lastShift.cycle);
    EXPECT_EQ(CycleSigns(), (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(MarkedCells(3), lastShift.marked);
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
    SetWorkedExamplePrices();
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
    SetWorkedExamplePrices();
    SolveAssignment(3);
    EXPECT_TRUE(SameSolveState(fresh, AssignmentTableau, 3));
    EXPECT_EQ(PairingTotal(3), 14);
}

} // namespace
