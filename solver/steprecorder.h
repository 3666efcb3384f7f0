#pragma once

// The steps of a solve, for showing the method of potentials one iteration at a time.
//
// RecordStepsKeepingTableau(n) runs SolveAssignment's own loop with an observer that copies each
// step: one SolutionStep for the staircase start and one after every shift. Step k holds the
// tableau, potentials and evaluations at that point and, unless it is the last step, the shift that
// follows it. The potentials and evaluations are those EvaluateFreeCells computed for the loop.
//
// Unlike SolveAssignment, recording allocates (the list of steps). steptext.h writes a step as
// text.

#include "assignment.h"

#include <vector>

struct SolutionStep {
    int n; // size of the solve; every table below is set for i, j < n only

    // The state at this step. Rows are customers (C i+1), columns producers (P j+1).
    int price[MAX_SIZE][MAX_SIZE];      // c[i][j]
    int allocation[MAX_SIZE][MAX_SIZE]; // 1 when customer i is paired with producer j
    int basic[MAX_SIZE][MAX_SIZE];      // 1 when the cell belongs to the basis
    Potentials potentials;              // u per customer, v per producer, evaluations
    int total;                          // total price of the pairing

    // The shift that follows this step. hasShift is false exactly for the last step, where no
    // free cell has a positive evaluation; the fields below are then 0 and the cycle empty.
    bool hasShift;
    int enterRow; // the entering cell: the free cell with the largest positive evaluation
    int enterCol;
    int enterEvaluation;
    std::vector<CycleEntry> cycle; // cycle[0] is the entering cell; minus 1 marks minus cells
    int theta;                     // 1 when the pairing changes, 0 for a degenerate shift
    int leaveRow;                  // the cell that leaves the basis
    int leaveCol;
    int totalAfter; // total price after the shift: total - theta * enterEvaluation
};

// Solves the n x n region of PriceMatrix step by step and returns the steps, at least one.
// AssignmentTableau is left as it was before the call. Precondition: as for SolveAssignment.
std::vector<SolutionStep> RecordStepsKeepingTableau(int n);

// SolveAssignment(n) that also returns its steps, as RecordStepsKeepingTableau does:
// AssignmentTableau is left solved. For a caller that wants both the solution and its steps, in one
// solve.
std::vector<SolutionStep> SolveAndRecordSteps(int n);
