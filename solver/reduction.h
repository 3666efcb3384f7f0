#pragma once

// A problem of any kind (problemkind.h) turned into the square least-price problem that
// SolveAssignment solves, and the square solution turned back into the problem's own terms.
//
// The reduced problem has N = max(m, n) rows and columns:
//   - rows i < n are the customers and columns j < m the producers; when m < n the columns
//     m..N-1 are dummy producers, when m > n the rows n..N-1 are dummy customers, every dummy
//     cell at the price DUMMY_PRICE. Every complete pairing uses exactly N - min(m, n) dummy
//     cells, so the constant changes every total alike and never the choice. A customer paired
//     with a dummy producer is unserved; a producer paired with a dummy customer stays idle.
//   - greatest total: each price of an allowed pair becomes a loss against the largest one,
//     c' = max - c (0 <= c' < max), so that the least total loss is the greatest total profit:
//     loss = min(m, n) x max - profit.
//   - a forbidden pair gets the price M = N x (largest other reduced price) + 1: a pairing with
//     k forbidden pairs costs at least k x M and one with fewer costs less than that, so the
//     optimum holds a forbidden pair only when every complete pairing does.
// With prices up to 99999, M stays below 2 000 000, and every potential, evaluation and total of
// a solve of size 20 stays below 4 x 20 x M < 2^31 in magnitude.
//
// Usage:
//     const Reduction r = ReduceProblem(kind, PriceMatrix);
//     if (!FindBlockingSet(kind)) {             // blockingset.h
//         const PairingResult result = SolveReduced(r);
//     }

#include "problemkind.h"
#include "steprecorder.h"

#include <vector>

// The price of every dummy cell of a reduced problem.
inline constexpr int DUMMY_PRICE = 0;

struct Reduction {
    ProblemKind kind;
    int size; // N = max(producers, customers); every table below is set for i, j < size only
    // The largest price of an allowed pair, against which a greatest-total problem's prices are
    // converted; 0 for a least-total problem.
    int largestPrice;
    // The price of a forbidden pair in the reduced problem; 0 when no pair is forbidden.
    int bigM;
    int given[MAX_SIZE][MAX_SIZE]; // the problem's own prices; 0 on dummy and forbidden cells
    int price[MAX_SIZE][MAX_SIZE]; // the reduced least-price table
};

// True when cell [i][j] of the reduced table belongs to a dummy customer or a dummy producer.
bool IsDummyCell(const Reduction& r, int i, int j);

// True when cell [i][j] of the reduced table is a forbidden pair (price bigM).
bool IsForbiddenCell(const Reduction& r, int i, int j);

// The reduced problem of a kind whose prices of allowed pairs lie in 1..99999, read from
// prices[i][j] (customer i, producer j) for i < customers and j < producers. A plain kind
// reduces to the same table: price equals the given prices. Precondition: 1 <= producers,
// customers <= MAX_SIZE.
Reduction ReduceProblem(const ProblemKind& kind, const int (&prices)[MAX_SIZE][MAX_SIZE]);

// A solution in the problem's own terms.
struct PairingResult {
    int producerOf[MAX_SIZE]; // for customer i < customers: producer j, or -1 when unserved
    int customerOf[MAX_SIZE]; // for producer j < producers: customer i, or -1 when idle
    int total;                // the sum of the given prices of the pairs: cost or profit
    int reducedTotal;         // the total of the reduced problem (losses, dummies and M)
    bool usesForbidden;       // a pair is forbidden; only when no pairing avoids them
};

// Reads the pairing of the reduced problem from the size x size region of t's allocations.
// Precondition: the allocations form a permutation of that region.
PairingResult MapSolution(const Reduction& r, const Tableau& t);

// Solves the reduced problem: AssignmentTableau is left holding its optimal pairing and final
// basis, and PriceMatrix as it was before the call.
PairingResult SolveReduced(const Reduction& r);

// As SolveReduced, also returning the steps of the solve, whose prices are the reduced ones.
std::vector<SolutionStep> SolveReducedRecordingSteps(const Reduction& r, PairingResult& result);

// Puts the reduced prices into PriceMatrix for as long as it lives, for the solver's functions
// that read them there, and then puts back what PriceMatrix held.
class ReducedPricesInPlace {
public:
    explicit ReducedPricesInPlace(const Reduction& r);
    ~ReducedPricesInPlace();
    ReducedPricesInPlace(const ReducedPricesInPlace&) = delete;
    ReducedPricesInPlace& operator=(const ReducedPricesInPlace&) = delete;

private:
    int m_saved[MAX_SIZE][MAX_SIZE];
};
