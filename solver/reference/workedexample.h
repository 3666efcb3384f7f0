#pragma once

// The worked example of the method of potentials, step by step, for the tests of the solver and
// of the program: n = 3 with the prices below, solved from the staircase start (the identity
// pairing, total 2 + 8 + 8 = 18) in three shifts, the second of them degenerate, to the optimum
// 5 + 6 + 3 = 14.

#include "assignment.h"

#include <string>
#include <utility>
#include <vector>

inline constexpr int WORKED_EXAMPLE_SIZE = 3;

// Customer i (row) pays WORKED_EXAMPLE_PRICES[i][j] to producer j (column).
inline constexpr int WORKED_EXAMPLE_PRICES[WORKED_EXAMPLE_SIZE][WORKED_EXAMPLE_SIZE] = {
    {2, 5, 6},
    {5, 8, 6},
    {3, 8, 8},
};

// Stores the example's prices in the 3 x 3 region of PriceMatrix.
inline void SetWorkedExamplePrices() {
    for (int i = 0; i < WORKED_EXAMPLE_SIZE; ++i) {
        for (int j = 0; j < WORKED_EXAMPLE_SIZE; ++j) {
            PriceMatrix[i][j] = WORKED_EXAMPLE_PRICES[i][j];
        }
    }
}

// One step: the state before a shift, and the shift (none at the last step). Cells are
// (row, column), in row-major order where they form a set.
struct WorkedExampleStep {
    const char* name;
    std::vector<std::pair<int, int>> basis;
    std::vector<std::pair<int, int>> pairing;
    std::vector<int> u;
    std::vector<int> v;
    std::vector<int> evaluation; // row after row; 0 on basic cells
    int total;
    // The shift; at the last step [0][0], 0 and empty lists.
    std::pair<int, int> entering;
    int enterEvaluation;
    std::vector<std::pair<int, int>> cycle;  // in list order, the entering cell first
    std::vector<std::pair<int, int>> marked; // every cell the search stepped onto
    int theta;
    std::pair<int, int> leaving;
    int totalAfter;
    std::string sentence; // the line that says what happens
};

inline const std::vector<WorkedExampleStep> WORKED_EXAMPLE_STEPS = {
    // One pass resolves the potentials. [1][2] and [2][0] both evaluate to 2; the first in
    // row-major order enters. Both minus cells hold 1: theta = 1, the later one leaves.
    {"StaircaseStart",
     {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}},
     {{0, 0}, {1, 1}, {2, 2}},
     {0, 3, 3},
     {2, 5, 5},
     {0, 0, -1, //
      0, 0, 2,  //
      2, 0, 0},
     2 + 8 + 8,
     {1, 2},
     2,
     {{1, 2}, {1, 1}, {2, 1}, {2, 2}},
     {{1, 1}, {1, 2}, {2, 1}, {2, 2}},
     1,
     {2, 2},
     2 + 6 + 8,
     "Cell C2/P3 enters with evaluation 2; θ = 1; C3/P3 leaves; total 18 → 16"},
    // No row below row 2, so the search goes up first. Minus cell [1][0] holds 0: a degenerate
    // shift by 0 that only exchanges [2][0] for [1][0] in the basis.
    {"BeforeDegenerateShift",
     {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 1}},
     {{0, 0}, {1, 2}, {2, 1}},
     {0, 3, 3},
     {2, 5, 3},
     {0, 0, -3, //
      0, 0, 0,  //
      2, 0, -2},
     2 + 6 + 8,
     {2, 0},
     2,
     {{2, 0}, {2, 1}, {1, 1}, {1, 0}},
     {{1, 0}, {1, 1}, {2, 0}, {2, 1}},
     0,
     {1, 0},
     2 + 6 + 8,
     "Cell C3/P1 enters with evaluation 2; θ = 0; C2/P1 leaves; total 16 → 16"},
    // Row 1 is reached only in the second pass, through v(1) from row 2. The search first runs
    // into the dead end [1][1] -> [1][2]; their marks stay set.
    {"TwoPasses",
     {{0, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}},
     {{0, 0}, {1, 2}, {2, 1}},
     {0, 1, 1},
     {2, 7, 5},
     {0, 2, -1, //
      -2, 0, 0, //
      0, 0, -2},
     2 + 6 + 8,
     {0, 1},
     2,
     {{0, 1}, {0, 0}, {2, 0}, {2, 1}},
     {{0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 0}, {2, 1}},
     1,
     {2, 1},
     5 + 6 + 3,
     "Cell C1/P2 enters with evaluation 2; θ = 1; C3/P2 leaves; total 16 → 14"},
    // [1][0] evaluates to 0, which does not enter: the pairing is optimal.
    {"Optimum",
     {{0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 0}},
     {{0, 1}, {1, 2}, {2, 0}},
     {0, 3, 1},
     {2, 5, 3},
     {0, 0, -3, //
      0, 0, 0,  //
      0, -2, -4},
     5 + 6 + 3,
     {0, 0},
     0,
     {},
     {},
     0,
     {0, 0},
     0,
     "No free cell has a positive evaluation: the pairing is optimal, total 14"},
};
