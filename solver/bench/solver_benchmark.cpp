// Times SolveAssignment against an independent O(n^3) shortest-augmenting-path algorithm on the
// same random problems, and reports how many shifts the solves take.
//
// Each benchmark cycles through a fixed set of problems of size n with prices 1..maxPrice; an
// iteration copies one problem into PriceMatrix and solves it.

#include "assignment.h"
#include "referenceassignment.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <utility>
#include <vector>

namespace {

constexpr int PROBLEMS_PER_SET = 64;

struct Problem {
    int prices[MAX_SIZE][MAX_SIZE];
};

const std::vector<Problem>& Problems(int n, int maxPrice) {
    static std::map<std::pair<int, int>, std::vector<Problem>> sets;
    std::vector<Problem>& set = sets[{n, maxPrice}];
    if (set.empty()) {
        std::mt19937 rng(static_cast<unsigned>(n * 100003 + maxPrice));
        std::uniform_int_distribution<int> price(1, maxPrice);
        set.resize(PROBLEMS_PER_SET);
        for (Problem& p : set) {
            for (int i = 0; i < n; ++i) {
                for (int j = 0; j < n; ++j) {
                    p.prices[i][j] = price(rng);
                }
            }
        }
    }
    return set;
}

void Load(const Problem& p) {
    std::memcpy(PriceMatrix, p.prices, sizeof PriceMatrix);
}

int SolvedTotal(int n) {
    int total = 0;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            if (AssignmentTableau.cells[i][j].allocation == 1) {
                total += PriceMatrix[i][j];
            }
        }
    }
    return total;
}

// The steps of SolveAssignment in its order, counting the shifts.
int CountShifts(int n) {
    ResetTableau();
    int shifts = 0;
    while (EvaluateFreeCells(n) != 0) {
        FindCycle(n);
        ShiftAlongCycle();
        ++shifts;
    }
    return shifts;
}

int ReferenceTotal(int n) {
    return MinimumAssignmentCost(n, [](int i, int j) { return PriceMatrix[i][j]; });
}

void BM_SolveAssignment(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<Problem>& problems = Problems(n, static_cast<int>(state.range(1)));

    int totalShifts = 0;
    int maxShifts = 0;
    for (const Problem& p : problems) {
        Load(p);
        const int shifts = CountShifts(n);
        totalShifts += shifts;
        maxShifts = std::max(maxShifts, shifts);
        if (SolvedTotal(n) != ReferenceTotal(n)) {
            state.SkipWithError("the solver and the reference disagree");
            return;
        }
    }

    size_t next = 0;
    for (auto _ : state) {
        Load(problems[next]);
        next = (next + 1) % problems.size();
        SolveAssignment(n);
        benchmark::DoNotOptimize(AssignmentTableau);
        benchmark::ClobberMemory();
    }
    state.counters["shifts"] = static_cast<double>(totalShifts) / problems.size();
    state.counters["maxShifts"] = maxShifts;
}

void BM_ShortestAugmentingPaths(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<Problem>& problems = Problems(n, static_cast<int>(state.range(1)));

    size_t next = 0;
    for (auto _ : state) {
        Load(problems[next]);
        next = (next + 1) % problems.size();
        int total = ReferenceTotal(n);
        benchmark::DoNotOptimize(total);
        benchmark::ClobberMemory();
    }
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"n", "maxPrice"})
        ->ArgsProduct({{5, 10, 20}, {99, 3}})
        ->Repetitions(5)
        ->DisplayAggregatesOnly(true);
}

BENCHMARK(BM_SolveAssignment)->Apply(Sizes);
BENCHMARK(BM_ShortestAugmentingPaths)->Apply(Sizes);

} // namespace

BENCHMARK_MAIN();
