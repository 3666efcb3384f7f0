// Counts every allocation through operator new in this process, to show that a solve makes
// none. Runs in a process of its own because it replaces the global allocation functions.

#include "assignment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <random>
#include <vector>

namespace {
int allocations = 0;
}

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

TEST(SolveAssignment, AllocatesNothingOnTheHeap) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> price(1, 99);
    for (int i = 0; i < MAX_SIZE; ++i) {
        for (int j = 0; j < MAX_SIZE; ++j) {
            PriceMatrix[i][j] = price(rng);
        }
    }
    const int before = allocations;
    SolveAssignment(MAX_SIZE);
    const int during = allocations - before;
    EXPECT_EQ(during, 0);
    // The counter itself works: a vector allocates.
    const int beforeVector = allocations;
    std::vector<int> probe(MAX_SIZE);
    EXPECT_GT(allocations, beforeVector);
}

} // namespace
