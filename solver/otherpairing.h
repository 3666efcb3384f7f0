#pragma once

// Other pairings of the same optimal total, for checking a different answer.
//
// With the potentials of the final basis every cell has u(i) + v(j) - c[i][j] <= 0, and a
// pairing is optimal exactly when all its cells have 0 there (they are "tight"): the basic cells
// and the free cells of evaluation 0. Another optimal pairing therefore exists exactly when a
// closed path of tight cells alternates between cells outside and inside the pairing and passes
// a pair of the problem itself (a path through dummy cells alone only swaps dummies, which
// changes nothing the user sees). The shift along it is the other pairing.
//
// The path is, when one exists, the cycle of a free cell of evaluation 0 through the final basis
// whose minus cells all hold a pair: one more shift of the method, by 1, that leaves the total
// as it is. Otherwise (each such shift would move 0) it is found among all tight cells.

#include "reduction.h"

#include <optional>
#include <vector>

struct OtherPairing {
    // True when the path is the basis cycle of the free cell path[0], as FindCycle lists it.
    bool oneShift;
    // The closed path: path[0] is a free cell of evaluation 0 outside the pairing; the entries
    // alternate plus (minus 0: joins the pairing) and minus (minus 1: leaves it).
    std::vector<CycleEntry> path;
    PairingResult result; // the other pairing, with the same total
};

// One other optimal pairing of the reduced problem r, or nullopt when the optimum is unique in
// the problem's own terms. Precondition: AssignmentTableau holds the result of SolveReduced(r)
// or of a solve of the same prices; it is left as it was.
std::optional<OtherPairing> FindOtherOptimalPairing(const Reduction& r);
