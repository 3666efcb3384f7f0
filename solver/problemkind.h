#pragma once

// What a problem may be beyond the plain one: m producers and n customers, not necessarily
// equal; the greatest total instead of the least; pairs that may not be chosen.
//
// The prices of such a problem live in a table indexed like PriceMatrix, [customer i][producer j]
// for i < customers and j < producers; the price of a forbidden pair is not read. A plain problem
// (square, least total, nothing forbidden) is exactly the problem SolveAssignment solves.

#include "assignment.h"

enum class ProblemSense {
    LeastTotal,   // prices: the pairing of least total price (the plain problem)
    GreatestTotal // profits or ratings: the pairing of greatest total
};

struct ProblemKind {
    int producers = 0; // m, 1..MAX_SIZE (0 only before a size is set)
    int customers = 0; // n, 1..MAX_SIZE (0 only before a size is set)
    ProblemSense sense = ProblemSense::LeastTotal;
    // forbidden[i][j]: customer i may not be paired with producer j; only i < customers and
    // j < producers count.
    bool forbidden[MAX_SIZE][MAX_SIZE] = {};
};

// The kind of the plain problem of size n: n producers, n customers, least total, nothing
// forbidden.
ProblemKind PlainKind(int n);

// True when the kind is the plain problem: as many producers as customers, least total and no
// forbidden pair among the m x n region.
bool IsPlain(const ProblemKind& kind);

// True when some pair of the region is forbidden.
bool HasForbiddenPair(const ProblemKind& kind);

// Kinds are equal when they describe the same problem: the same numbers, the same sense and the
// same forbidden pairs within the region.
bool operator==(const ProblemKind& a, const ProblemKind& b);
