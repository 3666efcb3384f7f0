#pragma once

// The assignment problem solved by the method of potentials on a transportation tableau.
//
// n customers (rows i) are paired one-to-one with n producers (columns j), 1 <= n <= MAX_SIZE,
// at least total price, where PriceMatrix[i][j] >= 0 is the price of pairing customer i with
// producer j. Every row and column has supply and demand 1. The solve starts from the identity
// pairing with a staircase basis, prices the free cells with row and column potentials, brings
// the free cell with the largest positive evaluation into the basis by a shift along its cycle,
// and repeats until no free cell has a positive evaluation.
//
// Usage:
//     PriceMatrix[0][0] = 2; ... // the n x n region of prices
//     SolveAssignment(n);
//     // customer i is served by producer j exactly when
//     // AssignmentTableau.cells[i][j].allocation == 1, for i, j < n.
//
// All tables are process-wide, of fixed size and zero at program start; a problem of size n
// uses rows and columns 0 .. n-1 only (the n x n region). A solve allocates nothing on the heap.
//
// Invariants of the n x n region after ResetTableau and after every ShiftAlongCycle:
//   1. the allocations form a permutation matrix (one 1 in each row and column, 0 elsewhere);
//   2. exactly 2n - 1 cells are basic and, as edges between rows and columns, form a spanning
//      tree;
//   3. every cell with allocation 1 is basic; free cells hold allocation 0.

inline constexpr int MAX_SIZE = 20;
inline constexpr int MAX_CYCLE = 2 * MAX_SIZE;

struct TableauCell {
    int allocation; // 1 when customer i is paired with producer j, else 0
    int basic;      // 1 when the cell belongs to the current basis, else 0
    int mark;       // scratch of FindCycle: 1 once the current search has stepped onto the cell
};

struct CycleEntry {
    int row;
    int col;
    int minus; // 0 for a plus cell, 1 for a minus cell; written by ShiftAlongCycle
};

struct Tableau {
    TableauCell cells[MAX_SIZE][MAX_SIZE];
    int enterRow; // entering cell chosen by the last EvaluateFreeCells; 0, 0 when none was chosen
    int enterCol;
    CycleEntry cycle[MAX_CYCLE]; // the cycle list of the last FindCycle / ShiftAlongCycle
    int cycleLength;
};

// PriceMatrix[i][j]: price of pairing customer i with producer j. The solver only reads it.
extern int PriceMatrix[MAX_SIZE][MAX_SIZE];

// True while every price of the current n x n region is valid. The solver does not read it.
extern bool g_pricesEntered;

extern Tableau AssignmentTableau;

// Puts the allocations and basic flags of the whole table into the initial state: identity
// pairing, basis of the diagonal and the cells just below it. Leaves the marks, the entering
// cell and the cycle list alone.
void ResetTableau();

// Resets the tableau and shifts until the pairing of the n x n region is optimal. Afterwards
// invariants 1-3 hold, no free cell has a positive evaluation and enterRow = enterCol = 0.
// Precondition: 1 <= n <= MAX_SIZE and PriceMatrix[i][j] >= 0 for i, j < n (the dialog and the
// random fill give prices >= 1; a reduced problem, reduction.h, also has 0s).
void SolveAssignment(int n);

// Row and column potentials of a basis and the evaluations of the free cells. Only the entries
// of the n x n region are set.
struct Potentials {
    int u[MAX_SIZE];                    // potential of row (customer) i; u[0] = 0
    int v[MAX_SIZE];                    // potential of column (producer) j
    int evaluation[MAX_SIZE][MAX_SIZE]; // u[i] + v[j] - c[i][j] of a free cell; 0 on basic cells
};

// Computes the potentials of the current basis, with u(i) + v(j) = c[i][j] on every basic cell
// and u(0) = 0, and evaluates every free cell of the region. Reads only the basic flags of the
// region and the prices; writes only p. Precondition: invariant 2.
void ComputePotentials(int n, Potentials& p);

// One basic cell in the order ComputePotentials takes it, and the potential it fixes from the
// other potential of its cell, which is known by then: u[row] = c[row][col] - v[col] when fixesRow,
// else v[col] = c[row][col] - u[row].
struct PotentialLink {
    int row;
    int col;
    bool fixesRow;
};

inline constexpr int MAX_BASIC = 2 * MAX_SIZE - 1;

// The order in which ComputePotentials resolves the basic cells of the region, where basic[i][j]
// != 0 marks a basic cell: first the first basic cell in row-major order, which lies in row 0 and
// fixes v from u[0] = 0, then the rest in passes over the basic cells in row-major order, each
// fixing the unknown potential of its cell once the other is known. Writes the 2n - 1 links into
// order and returns their number. Precondition: the basic cells form a spanning tree.
int OrderPotentials(int n, const int basic[MAX_SIZE][MAX_SIZE], PotentialLink order[MAX_BASIC]);

// Evaluates the free cells of the region with ComputePotentials. Stores the free cell with the
// largest positive evaluation, the first in row-major order among equal ones, in
// enterRow/enterCol and returns that evaluation; returns 0 with enterRow = enterCol = 0 when no
// evaluation is positive. Precondition: invariant 2.
int EvaluateFreeCells(int n);

// Records in cycle/cycleLength the closed path through the entering cell whose other cells are
// basic, turning alternately along a column and a row, starting along the entering cell's
// column. cycle[0] is the entering cell, cycle[1] the other cycle cell in its row, and the last
// entry the other cycle cell in its column. Clears the marks of the region first; the marks set
// by the search stay set. Returns true when the cycle was found, always so under invariants 1-3.
bool FindCycle(int n);

// One step of the search of FindCycle from cell [row][col]: the next cell is sought in the same
// column (alongRow false: rows below, then rows above) or in the same row (alongRow true:
// columns to the right, then to the left). first is true only for the outermost call. Uses the n
// of the FindCycle that started the search.
bool ExtendCycle(int row, int col, bool alongRow, bool first);

// Labels the cycle list alternately plus and minus, moves theta (0 or 1) around it and exchanges
// the entering cell (cycle[0]) for the leaving cell in the basis. The leaving cell is the last
// minus cell in list order with the smallest allocation. Needs the list of a successful
// FindCycle; with no minus cell in the list no cell is changed.
void ShiftAlongCycle();
