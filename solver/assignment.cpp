#include "assignment.h"
#include "solveobserver.h"

#include <cassert>

int PriceMatrix[MAX_SIZE][MAX_SIZE];
bool g_pricesEntered;
Tableau AssignmentTableau;

void ResetTableau() {
    for (int i = 0; i < MAX_SIZE; ++i) {
        for (int j = 0; j < MAX_SIZE; ++j) {
            AssignmentTableau.cells[i][j].allocation = i == j ? 1 : 0;
            AssignmentTableau.cells[i][j].basic = 0;
        }
    }
    // The staircase runs over the whole table whatever n is; [n][n-1] lies outside the region
    // and is never looked at.
    for (int k = 0; k < MAX_SIZE; ++k) {
        AssignmentTableau.cells[k][k].basic = 1;
        if (k + 1 < MAX_SIZE) {
            AssignmentTableau.cells[k + 1][k].basic = 1;
        }
    }
}

namespace {

// The price of the identity pairing of the staircase start.
int DiagonalTotal(int n) {
    int total = 0;
    for (int k = 0; k < n; ++k) {
        total += PriceMatrix[k][k];
    }
    return total;
}

// The one solve loop; without an observer it only solves. A shift by theta lowers the total by
// theta times the entering cell's evaluation.
void Solve(int n, SolveObserver* observer) {
    assert(n >= 1 && n <= MAX_SIZE);
    ResetTableau();
    Potentials p;
    int total = observer != nullptr ? DiagonalTotal(n) : 0;
    // Evaluations are never negative, so the loop runs while one is positive. Each shift keeps
    // invariants 1-3, which guarantee that the cycle exists; no iteration limit is needed.
    int d = EvaluateFreeCells(n, p);
    if (observer != nullptr) {
        observer->OnStep(n, p, d, total);
    }
    while (d != 0) {
        FindCycle(n);
        ShiftResult shift;
        ShiftAlongCycle(shift);
        if (observer != nullptr) {
            observer->OnShift(shift);
            total -= shift.theta * d;
        }
        d = EvaluateFreeCells(n, p);
        if (observer != nullptr) {
            observer->OnStep(n, p, d, total);
        }
    }
}

} // namespace

void SolveAssignment(int n) {
    Solve(n, nullptr);
}

void SolveAssignment(int n, SolveObserver& observer) {
    Solve(n, &observer);
}
