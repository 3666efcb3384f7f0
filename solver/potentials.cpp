#include "assignment.h"
#include "solveobserver.h"

#include <cassert>

namespace {

struct BasicEntry {
    int row;
    int col;
    bool resolved;
};

} // namespace

int OrderPotentials(int n, const int basic[MAX_SIZE][MAX_SIZE], PotentialLink order[MAX_BASIC]) {
    bool rowKnown[MAX_SIZE] = {};
    bool columnKnown[MAX_SIZE] = {};
    BasicEntry basicCells[MAX_BASIC];
    int basicCount = 0;

    // Under invariant 2 exactly 2n - 1 cells of the region are basic; listed in row-major order.
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            if (basic[i][j] != 0) {
                assert(basicCount < MAX_BASIC);
                basicCells[basicCount++] = {i, j, false};
            }
        }
    }
    // Only a region without rows (n < 1, outside the precondition) has no basic cell.
    assert(basicCount > 0);
    if (basicCount == 0) {
        return 0;
    }

    // The first basic cell in row-major order lies in row 0, whose potential is fixed at 0.
    int count = 0;
    BasicEntry& anchor = basicCells[0];
    rowKnown[anchor.row] = true;
    columnKnown[anchor.col] = true;
    anchor.resolved = true;
    order[count++] = {anchor.row, anchor.col, false};

    // The basic cells form a spanning tree, so every pass over the list resolves at least one
    // more entry, and both ends of an unresolved entry are never known at once. A potential set
    // early in a pass serves the later entries of the same pass.
    while (count != basicCount) {
        [[maybe_unused]] const int before = count;
        for (int k = 0; k < basicCount; ++k) {
            BasicEntry& e = basicCells[k];
            if (e.resolved) {
                continue;
            }
            if (rowKnown[e.row]) {
                columnKnown[e.col] = true;
                e.resolved = true;
                order[count++] = {e.row, e.col, false};
            } else if (columnKnown[e.col]) {
                rowKnown[e.row] = true;
                e.resolved = true;
                order[count++] = {e.row, e.col, true};
            }
        }
        assert(count > before);
    }
    return count;
}

void ComputePotentials(int n, Potentials& p) {
    const Tableau& t = AssignmentTableau;
    int basic[MAX_SIZE][MAX_SIZE];
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            basic[i][j] = t.cells[i][j].basic;
        }
    }
    PotentialLink order[MAX_BASIC];
    const int count = OrderPotentials(n, basic, order);
    if (count == 0) {
        return;
    }
    p.u[order[0].row] = 0;
    for (int k = 0; k < count; ++k) {
        const PotentialLink& e = order[k];
        const int price = PriceMatrix[e.row][e.col];
        if (e.fixesRow) {
            p.u[e.row] = price - p.v[e.col];
        } else {
            p.v[e.col] = price - p.u[e.row];
        }
    }

    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            p.evaluation[i][j] = t.cells[i][j].basic != 0 ? 0 : p.u[i] + p.v[j] - PriceMatrix[i][j];
        }
    }
}

int EvaluateFreeCells(int n) {
    Potentials p;
    return EvaluateFreeCells(n, p);
}

int EvaluateFreeCells(int n, Potentials& p) {
    Tableau& t = AssignmentTableau;
    t.enterRow = 0;
    t.enterCol = 0;
    ComputePotentials(n, p);

    // Only a strictly greater evaluation replaces the maximum: an evaluation of 0 never enters,
    // and among equal ones the first free cell in row-major order wins.
    int best = 0;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            if (t.cells[i][j].basic == 0 && p.evaluation[i][j] > best) {
                best = p.evaluation[i][j];
                t.enterRow = i;
                t.enterCol = j;
            }
        }
    }
    return best;
}
