#include "assignment.h"
#include "solveobserver.h"

#include <cassert>

namespace {

struct BasicEntry {
    int row;
    int col;
    bool resolved;
};

constexpr int MAX_BASIC = 2 * MAX_SIZE - 1;

} // namespace

void ComputePotentials(int n, Potentials& p) {
    const Tableau& t = AssignmentTableau;
    bool rowKnown[MAX_SIZE] = {};
    bool columnKnown[MAX_SIZE] = {};
    BasicEntry basicCells[MAX_BASIC];
    int basicCount = 0;

    // Under invariant 2 exactly 2n - 1 cells of the region are basic; listed in row-major order.
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            if (t.cells[i][j].basic != 0) {
                assert(basicCount < MAX_BASIC);
                basicCells[basicCount++] = {i, j, false};
            }
        }
    }
    // Only a region without rows (n < 1, outside the precondition) has no basic cell.
    assert(basicCount > 0);
    if (basicCount == 0) {
        return;
    }

    // The first basic cell in row-major order lies in row 0, whose potential is fixed at 0.
    BasicEntry& anchor = basicCells[0];
    p.u[anchor.row] = 0;
    rowKnown[anchor.row] = true;
    p.v[anchor.col] = PriceMatrix[anchor.row][anchor.col];
    columnKnown[anchor.col] = true;
    anchor.resolved = true;

    // The basic cells form a spanning tree, so every pass over the list resolves at least one
    // more entry, and both ends of an unresolved entry are never known at once. A potential set
    // early in a pass serves the later entries of the same pass.
    int resolved = 0;
    while (resolved != basicCount) {
        [[maybe_unused]] const int before = resolved;
        resolved = 0;
        for (int k = 0; k < basicCount; ++k) {
            BasicEntry& e = basicCells[k];
            if (!e.resolved) {
                const int price = PriceMatrix[e.row][e.col];
                if (rowKnown[e.row]) {
                    p.v[e.col] = price - p.u[e.row];
                    columnKnown[e.col] = true;
                    e.resolved = true;
                } else if (columnKnown[e.col]) {
                    p.u[e.row] = price - p.v[e.col];
                    rowKnown[e.row] = true;
                    e.resolved = true;
                }
            }
            if (e.resolved) {
                ++resolved;
            }
        }
        assert(resolved > before);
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
