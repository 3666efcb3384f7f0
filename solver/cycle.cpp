#include "assignment.h"
#include "solveobserver.h"

#include <cassert>

namespace {

// The n of the search that FindCycle started; ExtendCycle looks only inside the n x n region.
int searchSize = 0;

// Steps onto [row][col] when it is basic and not yet visited in this search, and continues the
// search from there turning the other way. On success the cell is appended to the cycle list,
// after every cell that lies further along the path.
bool StepOnto(int row, int col, bool alongRow) {
    TableauCell& cell = AssignmentTableau.cells[row][col];
    if (cell.basic != 1 || cell.mark != 0) {
        return false;
    }
    cell.mark = 1;
    if (!ExtendCycle(row, col, !alongRow, false)) {
        return false;
    }
    Tableau& t = AssignmentTableau;
    // A cycle passes through each row at most once with two cells there, so 2n <= MAX_CYCLE.
    assert(t.cycleLength < MAX_CYCLE);
    t.cycle[t.cycleLength++] = {row, col, 0};
    return true;
}

} // namespace

bool FindCycle(int n) {
    Tableau& t = AssignmentTableau;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            t.cells[i][j].mark = 0;
        }
    }
    t.cycleLength = 0;
    searchSize = n;

    // The entering cell counts as basic during the search so that the closing step can land on
    // it; ShiftAlongCycle makes it basic for good.
    TableauCell& entering = t.cells[t.enterRow][t.enterCol];
    entering.basic = 1;
    const bool found = ExtendCycle(t.enterRow, t.enterCol, false, true);
    entering.basic = 0;
    return found;
}

bool ExtendCycle(int row, int col, bool alongRow, bool first) {
    const Tableau& t = AssignmentTableau;
    if (!first && row == t.enterRow && col == t.enterCol) {
        return true;
    }
    // Marks are never cleared during a search; since the basis is a tree, a cell visited on a
    // dead end never lies on the cycle.
    const int n = searchSize;
    if (alongRow) {
        for (int k = col + 1; k < n; ++k) {
            if (StepOnto(row, k, true)) {
                return true;
            }
        }
        for (int k = col - 1; k >= 0; --k) {
            if (StepOnto(row, k, true)) {
                return true;
            }
        }
    } else {
        for (int k = row + 1; k < n; ++k) {
            if (StepOnto(k, col, false)) {
                return true;
            }
        }
        for (int k = row - 1; k >= 0; --k) {
            if (StepOnto(k, col, false)) {
                return true;
            }
        }
    }
    return false;
}

void ShiftAlongCycle() {
    ShiftResult ignored;
    ShiftAlongCycle(ignored);
}

void ShiftAlongCycle(ShiftResult& result) {
    result = {0, 0, 0};
    Tableau& t = AssignmentTableau;
    for (int k = 0; k < t.cycleLength; ++k) {
        t.cycle[k].minus = k % 2;
    }

    // Allocations are 0 or 1, so the first minus cell always replaces the start of 1; an equal
    // allocation also replaces the choice, so the last minus cell with the least one leaves.
    int theta = 1;
    const CycleEntry* leaving = nullptr;
    for (int k = 0; k < t.cycleLength; ++k) {
        const CycleEntry& e = t.cycle[k];
        if (e.minus == 1 && t.cells[e.row][e.col].allocation <= theta) {
            theta = t.cells[e.row][e.col].allocation;
            leaving = &e;
        }
    }
    // Without a minus cell (possible only after a failed search) there is no leaving cell, and
    // no cell may change.
    if (leaving == nullptr) {
        return;
    }

    for (int k = 0; k < t.cycleLength; ++k) {
        const CycleEntry& e = t.cycle[k];
        t.cells[e.row][e.col].allocation += e.minus == 1 ? -theta : theta;
    }
    t.cells[t.cycle[0].row][t.cycle[0].col].basic = 1;
    t.cells[leaving->row][leaving->col].basic = 0;
    result = {theta, leaving->row, leaving->col};
}
