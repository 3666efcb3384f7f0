#include "assignment.h"

#include <cassert>

namespace {

struct Potential {
    int value;
    bool known;
};

struct BasicEntry {
    int row;
    int col;
    bool resolved;
};

struct FreeEntry {
    int row;
    int col;
    int evaluation;
};

constexpr int MAX_BASIC = 2 * MAX_SIZE - 1;
constexpr int MAX_FREE = MAX_SIZE * MAX_SIZE - MAX_BASIC;

} // namespace

int EvaluateFreeCells(int n) {
    Tableau& t = AssignmentTableau;
    t.enterRow = 0;
    t.enterCol = 0;
    int best = 0;

    Potential u[MAX_SIZE] = {};
    Potential v[MAX_SIZE] = {};
    BasicEntry basicCells[MAX_BASIC];
    FreeEntry freeCells[MAX_FREE];
    int basicCount = 0;
    int freeCount = 0;

    // Under invariant 2 exactly 2n - 1 cells of the region are basic.
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            if (t.cells[i][j].basic != 0) {
                assert(basicCount < MAX_BASIC);
                basicCells[basicCount++] = {i, j, false};
            } else {
                freeCells[freeCount++] = {i, j, 0};
            }
        }
    }
    assert(basicCount > 0);

    // The first basic cell in row-major order lies in row 0, whose potential is fixed at 0.
    BasicEntry& anchor = basicCells[0];
    u[anchor.row] = {0, true};
    v[anchor.col] = {PriceMatrix[anchor.row][anchor.col], true};
    anchor.resolved = true;

    // The basic cells form a spanning tree, so every pass resolves at least one more entry and
    // both ends of an unresolved entry are never known at once.
    int resolved = 0;
    while (resolved != basicCount) {
        [[maybe_unused]] const int before = resolved;
        resolved = 0;
        for (int k = 0; k < basicCount; ++k) {
            BasicEntry& e = basicCells[k];
            if (!e.resolved) {
                const int price = PriceMatrix[e.row][e.col];
                if (u[e.row].known) {
                    v[e.col] = {price - u[e.row].value, true};
                    e.resolved = true;
                } else if (v[e.col].known) {
                    u[e.row] = {price - v[e.col].value, true};
                    e.resolved = true;
                }
            }
            if (e.resolved) {
                ++resolved;
            }
        }
        assert(resolved > before);
    }

    // Only a strictly greater evaluation replaces the maximum: an evaluation of 0 never enters,
    // and among equal ones the first in row-major order wins.
    for (int k = 0; k < freeCount; ++k) {
        FreeEntry& e = freeCells[k];
        e.evaluation = u[e.row].value + v[e.col].value - PriceMatrix[e.row][e.col];
        if (e.evaluation > best) {
            best = e.evaluation;
            t.enterRow = e.row;
            t.enterCol = e.col;
        }
    }
    return best;
}
