#pragma once

// An assignment algorithm independent of the solver, used to check its optimum and to time it
// against the solver: shortest augmenting paths with row and column potentials (the Hungarian
// method in its O(n^3) form). Rows are added one at a time; each is joined to the matching by a
// shortest path of reduced costs, found Dijkstra-style over the columns.

#include <array>
#include <cassert>

inline constexpr int REFERENCE_CAPACITY = 64;

// Least total of cost(i, j) over all one-to-one pairings of rows 0..n-1 with columns 0..n-1.
// cost is any callable (int, int) -> int; 1 <= n <= REFERENCE_CAPACITY, costs well below 2^30/n.
template <typename Cost> int MinimumAssignmentCost(int n, Cost cost) {
    assert(n >= 1 && n <= REFERENCE_CAPACITY);
    constexpr int INF = 1 << 30;
    // Index 0 of the column arrays is a virtual column that holds the row being added.
    std::array<int, REFERENCE_CAPACITY + 1> u{};        // row potentials, 1-based
    std::array<int, REFERENCE_CAPACITY + 1> v{};        // column potentials
    std::array<int, REFERENCE_CAPACITY + 1> rowOf{};    // row matched to each column, 0 = none
    std::array<int, REFERENCE_CAPACITY + 1> previous{}; // previous column on the shortest path

    for (int row = 1; row <= n; ++row) {
        std::array<int, REFERENCE_CAPACITY + 1> distance;
        std::array<bool, REFERENCE_CAPACITY + 1> done{};
        distance.fill(INF);
        rowOf[0] = row;
        int column = 0;
        do {
            done[column] = true;
            const int i = rowOf[column];
            int delta = INF;
            int next = 0;
            for (int j = 1; j <= n; ++j) {
                if (done[j]) {
                    continue;
                }
                const int reduced = cost(i - 1, j - 1) - u[i] - v[j];
                if (reduced < distance[j]) {
                    distance[j] = reduced;
                    previous[j] = column;
                }
                if (distance[j] < delta) {
                    delta = distance[j];
                    next = j;
                }
            }
            for (int j = 0; j <= n; ++j) {
                if (done[j]) {
                    u[rowOf[j]] += delta;
                    v[j] -= delta;
                } else {
                    distance[j] -= delta;
                }
            }
            column = next;
        } while (rowOf[column] != 0);
        // Augment: shift the matching back along the path to the virtual column.
        do {
            const int before = previous[column];
            rowOf[column] = rowOf[before];
            column = before;
        } while (column != 0);
    }

    int total = 0;
    for (int j = 1; j <= n; ++j) {
        total += cost(rowOf[j] - 1, j - 1);
    }
    return total;
}
