#include "reduction.h"

#include <algorithm>
#include <cassert>
#include <cstring>

bool IsDummyCell(const Reduction& r, int i, int j) {
    return i >= r.kind.customers || j >= r.kind.producers;
}

bool IsForbiddenCell(const Reduction& r, int i, int j) {
    return !IsDummyCell(r, i, j) && r.kind.forbidden[i][j];
}

Reduction ReduceProblem(const ProblemKind& kind, const int (&prices)[MAX_SIZE][MAX_SIZE]) {
    assert(kind.producers >= 1 && kind.producers <= MAX_SIZE);
    assert(kind.customers >= 1 && kind.customers <= MAX_SIZE);
    Reduction r{};
    r.kind = kind;
    r.size = std::max(kind.producers, kind.customers);
    const int n = r.size;

    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const bool allowed = !IsDummyCell(r, i, j) && !IsForbiddenCell(r, i, j);
            r.given[i][j] = allowed ? prices[i][j] : 0;
            if (allowed) {
                r.largestPrice = std::max(r.largestPrice, prices[i][j]);
            }
        }
    }
    const bool greatest = kind.sense == ProblemSense::GreatestTotal;
    int largestReduced = DUMMY_PRICE;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            if (IsDummyCell(r, i, j)) {
                r.price[i][j] = DUMMY_PRICE;
            } else if (!IsForbiddenCell(r, i, j)) {
                r.price[i][j] = greatest ? r.largestPrice - r.given[i][j] : r.given[i][j];
                largestReduced = std::max(largestReduced, r.price[i][j]);
            }
        }
    }
    if (!greatest) {
        r.largestPrice = 0;
    }
    if (HasForbiddenPair(kind)) {
        // Above what any n cells without M can add up to; see the header.
        r.bigM = n * largestReduced + 1;
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                if (IsForbiddenCell(r, i, j)) {
                    r.price[i][j] = r.bigM;
                }
            }
        }
    }
    return r;
}

PairingResult MapSolution(const Reduction& r, const Tableau& t) {
    PairingResult result{};
    std::fill(std::begin(result.producerOf), std::end(result.producerOf), -1);
    std::fill(std::begin(result.customerOf), std::end(result.customerOf), -1);
    for (int i = 0; i < r.size; ++i) {
        for (int j = 0; j < r.size; ++j) {
            if (t.cells[i][j].allocation != 1) {
                continue;
            }
            result.reducedTotal += r.price[i][j];
            if (!IsDummyCell(r, i, j)) {
                result.producerOf[i] = j;
                result.customerOf[j] = i;
                result.total += r.given[i][j];
                result.usesForbidden = result.usesForbidden || IsForbiddenCell(r, i, j);
            }
        }
    }
    return result;
}

ReducedPricesInPlace::ReducedPricesInPlace(const Reduction& r) {
    std::memcpy(m_saved, PriceMatrix, sizeof m_saved);
    for (int i = 0; i < r.size; ++i) {
        std::copy(r.price[i], r.price[i] + r.size, PriceMatrix[i]);
    }
}

ReducedPricesInPlace::~ReducedPricesInPlace() {
    std::memcpy(PriceMatrix, m_saved, sizeof m_saved);
}

PairingResult SolveReduced(const Reduction& r) {
    {
        const ReducedPricesInPlace prices(r);
        SolveAssignment(r.size);
    }
    return MapSolution(r, AssignmentTableau);
}

std::vector<SolutionStep> SolveReducedRecordingSteps(const Reduction& r, PairingResult& result) {
    std::vector<SolutionStep> steps;
    {
        const ReducedPricesInPlace prices(r);
        steps = SolveAndRecordSteps(r.size);
    }
    result = MapSolution(r, AssignmentTableau);
    return steps;
}
