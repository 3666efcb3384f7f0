#pragma once

// Helpers shared by the solver tests: setting prices, reading the tableau back as lists of
// cells, and checking invariants 1-3 of the n x n region.

#include "assignment.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using Cell = std::pair<int, int>; // (row, column)

// Stores the n x n prices given row after row; cells outside the region keep their values.
inline void SetPrices(int n, std::initializer_list<int> rowMajor) {
    EXPECT_EQ(static_cast<int>(rowMajor.size()), n * n);
    auto price = rowMajor.begin();
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            PriceMatrix[i][j] = *price++;
        }
    }
}

inline void FillRandomPrices(int n, int maxPrice, std::mt19937& rng) {
    std::uniform_int_distribution<int> price(1, maxPrice);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            PriceMatrix[i][j] = price(rng);
        }
    }
}

inline std::string DescribePrices(int n) {
    std::ostringstream out;
    out << "n = " << n << ", prices:";
    for (int i = 0; i < n; ++i) {
        out << "\n ";
        for (int j = 0; j < n; ++j) {
            out << ' ' << PriceMatrix[i][j];
        }
    }
    return out.str();
}

// Makes exactly the given cells of the region basic, leaving allocations alone.
inline void SetBasis(int n, const std::vector<Cell>& basis) {
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            AssignmentTableau.cells[i][j].basic = 0;
        }
    }
    for (auto [i, j] : basis) {
        AssignmentTableau.cells[i][j].basic = 1;
    }
}

// Cells of the region that satisfy a condition on their tableau cell, in row-major order.
template <typename Condition> std::vector<Cell> CellsWhere(int n, Condition condition) {
    std::vector<Cell> found;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            if (condition(AssignmentTableau.cells[i][j])) {
                found.emplace_back(i, j);
            }
        }
    }
    return found;
}

inline std::vector<Cell> BasicCells(int n) {
    return CellsWhere(n, [](const TableauCell& c) { return c.basic != 0; });
}

inline std::vector<Cell> PairedCells(int n) {
    return CellsWhere(n, [](const TableauCell& c) { return c.allocation == 1; });
}

inline std::vector<Cell> MarkedCells(int n) {
    return CellsWhere(n, [](const TableauCell& c) { return c.mark != 0; });
}

inline std::vector<Cell> CycleCells() {
    std::vector<Cell> cells;
    for (int k = 0; k < AssignmentTableau.cycleLength; ++k) {
        cells.emplace_back(AssignmentTableau.cycle[k].row, AssignmentTableau.cycle[k].col);
    }
    return cells;
}

inline std::vector<int> CycleSigns() {
    std::vector<int> minus;
    for (int k = 0; k < AssignmentTableau.cycleLength; ++k) {
        minus.push_back(AssignmentTableau.cycle[k].minus);
    }
    return minus;
}

// Sum of the prices of the region's cells whose allocation is exactly 1.
inline int PairingTotal(int n) {
    int total = 0;
    for (auto [i, j] : PairedCells(n)) {
        total += PriceMatrix[i][j];
    }
    return total;
}

// Invariants 1-3 of the n x n region: allocations form a permutation matrix, the basic cells
// are 2n - 1 edges of a spanning tree over rows and columns, and every paired cell is basic.
inline testing::AssertionResult InvariantsHold(int n) {
    for (int i = 0; i < n; ++i) {
        int inRow = 0;
        int inColumn = 0;
        for (int j = 0; j < n; ++j) {
            const TableauCell& c = AssignmentTableau.cells[i][j];
            if (c.allocation != 0 && c.allocation != 1) {
                return testing::AssertionFailure()
                       << "allocation " << c.allocation << " at [" << i << "][" << j << "]";
            }
            if (c.allocation == 1 && c.basic != 1) {
                return testing::AssertionFailure()
                       << "paired cell [" << i << "][" << j << "] is not basic";
            }
            if (c.basic != 0 && c.basic != 1) {
                return testing::AssertionFailure()
                       << "basic flag " << c.basic << " at [" << i << "][" << j << "]";
            }
            inRow += c.allocation;
            inColumn += AssignmentTableau.cells[j][i].allocation;
        }
        if (inRow != 1 || inColumn != 1) {
            return testing::AssertionFailure()
                   << "row/column " << i << " holds " << inRow << "/" << inColumn << " allocations";
        }
    }

    const std::vector<Cell> basis = BasicCells(n);
    if (static_cast<int>(basis.size()) != 2 * n - 1) {
        return testing::AssertionFailure() << basis.size() << " basic cells, not " << 2 * n - 1;
    }
    // 2n - 1 edges over 2n nodes form a spanning tree exactly when they connect all nodes.
    // Nodes 0..n-1 are rows, n..2n-1 columns.
    std::vector<int> parent(2 * n);
    for (int k = 0; k < 2 * n; ++k) {
        parent[k] = k;
    }
    auto root = [&](int k) {
        while (parent[k] != k) {
            k = parent[k];
        }
        return k;
    };
    for (auto [i, j] : basis) {
        const int a = root(i);
        const int b = root(n + j);
        if (a == b) {
            return testing::AssertionFailure()
                   << "basic cell [" << i << "][" << j << "] closes a path of basic cells";
        }
        parent[a] = b;
    }
    return testing::AssertionSuccess();
}

inline std::vector<int> RowPotentials(int n, const Potentials& p) {
    return std::vector<int>(p.u, p.u + n);
}

inline std::vector<int> ColumnPotentials(int n, const Potentials& p) {
    return std::vector<int>(p.v, p.v + n);
}

// The evaluations of the region, row after row.
inline std::vector<int> EvaluationGrid(int n, const Potentials& p) {
    std::vector<int> grid;
    for (int i = 0; i < n; ++i) {
        grid.insert(grid.end(), p.evaluation[i], p.evaluation[i] + n);
    }
    return grid;
}

// Compares everything a solve of size n decides: allocations and basic flags of the whole table,
// marks of the region, the entering cell and the cycle list.
inline testing::AssertionResult SameSolveState(const Tableau& a, const Tableau& b, int n) {
    for (int i = 0; i < MAX_SIZE; ++i) {
        for (int j = 0; j < MAX_SIZE; ++j) {
            const TableauCell& x = a.cells[i][j];
            const TableauCell& y = b.cells[i][j];
            const bool inRegion = i < n && j < n;
            if (x.allocation != y.allocation || x.basic != y.basic ||
                (inRegion && x.mark != y.mark)) {
                return testing::AssertionFailure() << "cells differ at [" << i << "][" << j << "]";
            }
        }
    }
    if (a.enterRow != b.enterRow || a.enterCol != b.enterCol) {
        return testing::AssertionFailure() << "entering cells differ";
    }
    if (a.cycleLength != b.cycleLength) {
        return testing::AssertionFailure()
               << "cycle lengths " << a.cycleLength << " and " << b.cycleLength;
    }
    for (int k = 0; k < a.cycleLength; ++k) {
        if (a.cycle[k].row != b.cycle[k].row || a.cycle[k].col != b.cycle[k].col ||
            a.cycle[k].minus != b.cycle[k].minus) {
            return testing::AssertionFailure() << "cycle entries " << k << " differ";
        }
    }
    return testing::AssertionSuccess();
}
