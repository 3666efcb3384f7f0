// The recorded steps of a solve: the worked example step by step, and on random problems the
// agreement with SolveAssignment and the consistency of every recorded step.

#include "steprecorder.h"
#include "steptext.h"
#include "testsupport.h"
#include "workedexample.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

template <typename Condition>
std::vector<Cell> StepCells(const SolutionStep& step, Condition condition) {
    std::vector<Cell> cells;
    for (int i = 0; i < step.n; ++i) {
        for (int j = 0; j < step.n; ++j) {
            if (condition(i, j)) {
                cells.emplace_back(i, j);
            }
        }
    }
    return cells;
}

std::vector<Cell> StepBasis(const SolutionStep& s) {
    return StepCells(s, [&](int i, int j) { return s.basic[i][j] == 1; });
}

std::vector<Cell> StepPairing(const SolutionStep& s) {
    return StepCells(s, [&](int i, int j) { return s.allocation[i][j] == 1; });
}

std::vector<Cell> StepCycle(const SolutionStep& s) {
    std::vector<Cell> cells;
    for (const CycleEntry& e : s.cycle) {
        cells.emplace_back(e.row, e.col);
    }
    return cells;
}

std::vector<int> StepSigns(const SolutionStep& s) {
    std::vector<int> minus;
    for (const CycleEntry& e : s.cycle) {
        minus.push_back(e.minus);
    }
    return minus;
}

TEST(RecordStepsKeepingTableau, WorkedExampleStepByStep) {
    SetWorkedExamplePrices();
    const std::vector<WorkedExampleStep>& expected = WORKED_EXAMPLE_STEPS;

    const std::vector<SolutionStep> steps = RecordStepsKeepingTableau(3);
    ASSERT_EQ(steps.size(), expected.size());
    for (size_t k = 0; k < steps.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "step " << k);
        const SolutionStep& s = steps[k];
        const WorkedExampleStep& e = expected[k];
        EXPECT_EQ(s.n, 3);
        EXPECT_EQ(s.price[1][2], 6);
        EXPECT_EQ(StepBasis(s), e.basis);
        EXPECT_EQ(StepPairing(s), e.pairing);
        EXPECT_EQ(RowPotentials(3, s.potentials), e.u);
        EXPECT_EQ(ColumnPotentials(3, s.potentials), e.v);
        EXPECT_EQ(EvaluationGrid(3, s.potentials), e.evaluation);
        EXPECT_EQ(s.total, e.total);
        EXPECT_EQ(s.hasShift, !e.cycle.empty());
        EXPECT_EQ(Cell(s.enterRow, s.enterCol), e.entering);
        EXPECT_EQ(s.enterEvaluation, e.enterEvaluation);
        EXPECT_EQ(StepCycle(s), e.cycle);
        const std::vector<int> signs =
            e.cycle.empty() ? std::vector<int>{} : std::vector<int>{0, 1, 0, 1};
        EXPECT_EQ(StepSigns(s), signs);
        EXPECT_EQ(s.theta, e.theta);
        EXPECT_EQ(Cell(s.leaveRow, s.leaveCol), e.leaving);
        EXPECT_EQ(s.totalAfter, e.totalAfter);
        EXPECT_EQ(DescribeStep(s), e.sentence);
    }
}

// Potentials fit the basis (u(0) = 0, u + v = c on basic cells) and the evaluations are
// u + v - c on free cells and 0 on basic ones.
testing::AssertionResult PotentialsFit(const SolutionStep& s) {
    const Potentials& p = s.potentials;
    if (p.u[0] != 0) {
        return testing::AssertionFailure() << "u(0) = " << p.u[0];
    }
    for (int i = 0; i < s.n; ++i) {
        for (int j = 0; j < s.n; ++j) {
            const int reduced = p.u[i] + p.v[j] - s.price[i][j];
            const int expected = s.basic[i][j] == 1 ? 0 : reduced;
            if ((s.basic[i][j] == 1 && reduced != 0) || p.evaluation[i][j] != expected) {
                return testing::AssertionFailure()
                       << "potentials do not fit at [" << i << "][" << j << "]";
            }
        }
    }
    return testing::AssertionSuccess();
}

// The step that follows a shift holds the allocations and basis the shift leaves behind.
testing::AssertionResult ShiftLeads(const SolutionStep& s, const SolutionStep& next) {
    std::vector<std::vector<int>> allocation(s.n, std::vector<int>(s.n));
    std::vector<std::vector<int>> basic(s.n, std::vector<int>(s.n));
    for (int i = 0; i < s.n; ++i) {
        for (int j = 0; j < s.n; ++j) {
            allocation[i][j] = s.allocation[i][j];
            basic[i][j] = s.basic[i][j];
        }
    }
    for (const CycleEntry& e : s.cycle) {
        allocation[e.row][e.col] += e.minus == 1 ? -s.theta : s.theta;
    }
    basic[s.enterRow][s.enterCol] = 1;
    basic[s.leaveRow][s.leaveCol] = 0;
    for (int i = 0; i < s.n; ++i) {
        for (int j = 0; j < s.n; ++j) {
            if (next.allocation[i][j] != allocation[i][j] || next.basic[i][j] != basic[i][j]) {
                return testing::AssertionFailure()
                       << "the next step differs at [" << i << "][" << j << "]";
            }
        }
    }
    return testing::AssertionSuccess();
}

void CheckSteps(int n, const std::vector<SolutionStep>& steps) {
    ASSERT_FALSE(steps.empty());
    for (size_t k = 0; k < steps.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "step " << k);
        const SolutionStep& s = steps[k];
        ASSERT_EQ(s.n, n);
        ASSERT_TRUE(PotentialsFit(s));
        int total = 0;
        int best = 0;
        Cell firstBest(0, 0);
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                ASSERT_EQ(s.price[i][j], PriceMatrix[i][j]);
                total += s.allocation[i][j] == 1 ? s.price[i][j] : 0;
                if (s.potentials.evaluation[i][j] > best) {
                    best = s.potentials.evaluation[i][j];
                    firstBest = {i, j};
                }
            }
        }
        EXPECT_EQ(s.total, total);
        ASSERT_EQ(s.hasShift, k + 1 < steps.size());
        if (s.hasShift) {
            EXPECT_EQ(s.enterEvaluation, best);
            EXPECT_EQ(Cell(s.enterRow, s.enterCol), firstBest);
            ASSERT_GE(s.cycle.size(), 4u);
            EXPECT_EQ(Cell(s.cycle[0].row, s.cycle[0].col), firstBest);
            const bool leavesFromMinusCell =
                std::any_of(s.cycle.begin(), s.cycle.end(), [&](const CycleEntry& e) {
                    return e.minus == 1 && e.row == s.leaveRow && e.col == s.leaveCol;
                });
            EXPECT_TRUE(leavesFromMinusCell);
            EXPECT_TRUE(s.theta == 0 || s.theta == 1);
            EXPECT_EQ(s.totalAfter, s.total - s.theta * s.enterEvaluation);
            EXPECT_EQ(steps[k + 1].total, s.totalAfter);
            EXPECT_TRUE(ShiftLeads(s, steps[k + 1]));
        } else {
            // No positive evaluation means u(i) + v(j) <= c[i][j] everywhere: the potentials
            // are a feasible dual solution, and its value equals the total, proving optimality.
            EXPECT_EQ(best, 0);
            const int dual = std::accumulate(s.potentials.u, s.potentials.u + n, 0) +
                             std::accumulate(s.potentials.v, s.potentials.v + n, 0);
            EXPECT_EQ(dual, s.total);
            EXPECT_TRUE(s.cycle.empty());
        }
    }
}

class RecordedSteps : public testing::TestWithParam<int> {};

TEST_P(RecordedSteps, AgreeWithSolveAssignmentAndFollowEachOther) {
    std::mt19937 rng(4000 + GetParam());
    for (int trial = 0; trial < 400; ++trial) {
        const int n = 1 + trial % MAX_SIZE;
        FillRandomPrices(n, GetParam(), rng);
        SCOPED_TRACE(DescribePrices(n));

        const Tableau before = AssignmentTableau;
        const std::vector<SolutionStep> steps = RecordStepsKeepingTableau(n);
        ASSERT_TRUE(SameSolveState(before, AssignmentTableau, MAX_SIZE))
            << "recording changed the tableau";
        ASSERT_NO_FATAL_FAILURE(CheckSteps(n, steps));

        // The shifts of a solve, counted by running its operations in its order.
        int shifts = 0;
        ResetTableau();
        while (EvaluateFreeCells(n) != 0) {
            FindCycle(n);
            ShiftAlongCycle();
            ++shifts;
        }
        EXPECT_EQ(static_cast<int>(steps.size()) - 1, shifts);

        SolveAssignment(n);
        const SolutionStep& last = steps.back();
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                ASSERT_EQ(last.allocation[i][j], AssignmentTableau.cells[i][j].allocation);
                ASSERT_EQ(last.basic[i][j], AssignmentTableau.cells[i][j].basic);
            }
        }

        // Solving while recording leaves the tableau solved as SolveAssignment does, with the
        // same steps.
        const Tableau solved = AssignmentTableau;
        AssignmentTableau = before;
        const std::vector<SolutionStep> again = SolveAndRecordSteps(n);
        ASSERT_TRUE(SameSolveState(solved, AssignmentTableau, MAX_SIZE))
            << "solving while recording left another tableau";
        ASSERT_EQ(AllStepsText(again), AllStepsText(steps));
    }
}

INSTANTIATE_TEST_SUITE_P(PriceRanges, RecordedSteps, testing::Values(2, 3, 99),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Prices1To" + std::to_string(info.param);
                         });

} // namespace
