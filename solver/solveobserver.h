#pragma once

// The solve loop of SolveAssignment with an observer that is shown every step, for showing the
// method one iteration at a time without running it a second way.

#include "assignment.h"

// The outcome of one shift along the cycle in AssignmentTableau's cycle list.
struct ShiftResult {
    int theta; // 1 when the pairing changed, 0 for a degenerate shift
    int leaveRow;
    int leaveCol;
};

// Watches a solve. Both calls come from inside the solve loop and must not change the tables.
class SolveObserver {
public:
    virtual ~SolveObserver() = default;

    // At the staircase start and after every shift, once the free cells are evaluated.
    // AssignmentTableau holds the step's pairing and basis and, when evaluation > 0, its entering
    // cell; p holds the potentials and evaluations of the basis; total is the pairing's price.
    // evaluation is 0 exactly at the last step.
    virtual void OnStep(int n, const Potentials& p, int evaluation, int total) = 0;
    // After every shift; AssignmentTableau's cycle list holds the cycle with its signs.
    virtual void OnShift(const ShiftResult& shift) = 0;
};

// SolveAssignment(n), showing every step to the observer.
void SolveAssignment(int n, SolveObserver& observer);

// EvaluateFreeCells(n), leaving the potentials and evaluations it computed in p.
int EvaluateFreeCells(int n, Potentials& p);

// ShiftAlongCycle(), telling theta and the leaving cell in result; theta 0 and [0][0] when no cell
// changed.
void ShiftAlongCycle(ShiftResult& result);
