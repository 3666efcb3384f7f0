#include "steprecorder.h"

#include <cassert>

namespace {

// Copies the state of the region: prices, allocations, basis, potentials and total.
void TakeState(int n, SolutionStep& step) {
    step.n = n;
    step.total = 0;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const TableauCell& cell = AssignmentTableau.cells[i][j];
            step.price[i][j] = PriceMatrix[i][j];
            step.allocation[i][j] = cell.allocation;
            step.basic[i][j] = cell.basic;
            if (cell.allocation == 1) {
                step.total += PriceMatrix[i][j];
            }
        }
    }
    ComputePotentials(n, step.potentials);
}

// Reads the shift that ShiftAlongCycle has just made off the tableau: the entering cell now
// holds theta, and the leaving cell is the one minus cell of the cycle that is no longer basic.
void TakeShift(SolutionStep& step) {
    const Tableau& t = AssignmentTableau;
    step.cycle.assign(t.cycle, t.cycle + t.cycleLength);
    step.theta = t.cells[step.enterRow][step.enterCol].allocation;
    for (const CycleEntry& e : step.cycle) {
        if (e.minus == 1 && t.cells[e.row][e.col].basic == 0) {
            step.leaveRow = e.row;
            step.leaveCol = e.col;
        }
    }
    step.totalAfter = step.total - step.theta * step.enterEvaluation;
}

std::string CellName(int row, int col) {
    return "C" + std::to_string(row + 1) + "/P" + std::to_string(col + 1);
}

} // namespace

std::vector<SolutionStep> RecordSolutionSteps(int n) {
    assert(n >= 1 && n <= MAX_SIZE);
    const Tableau saved = AssignmentTableau;
    std::vector<SolutionStep> steps;

    // The operations and their order are those of SolveAssignment.
    ResetTableau();
    int d = EvaluateFreeCells(n);
    for (;;) {
        SolutionStep& step = steps.emplace_back();
        TakeState(n, step);
        step.hasShift = d != 0;
        if (!step.hasShift) {
            break;
        }
        step.enterRow = AssignmentTableau.enterRow;
        step.enterCol = AssignmentTableau.enterCol;
        step.enterEvaluation = d;
        FindCycle(n);
        ShiftAlongCycle();
        TakeShift(step);
        d = EvaluateFreeCells(n);
    }

    AssignmentTableau = saved;
    return steps;
}

std::string DescribeStep(const SolutionStep& step) {
    if (!step.hasShift) {
        return "No free cell has a positive evaluation: the pairing is optimal, total " +
               std::to_string(step.total);
    }
    return "Cell " + CellName(step.enterRow, step.enterCol) + " enters with evaluation " +
           std::to_string(step.enterEvaluation) + "; θ = " + std::to_string(step.theta) + "; " +
           CellName(step.leaveRow, step.leaveCol) + " leaves; total " + std::to_string(step.total) +
           " → " + std::to_string(step.totalAfter);
}
