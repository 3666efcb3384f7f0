#include "brownrobinson.h"

int g_rowCount;
int g_columnCount;
int g_iterationCount;
int GameMatrix[MAX_STRATEGIES][MAX_STRATEGIES];
IterationEntry IterationTable[MAX_ITERATIONS];
int RowFrequency[MAX_STRATEGIES];
int ColumnFrequency[MAX_STRATEGIES];

namespace {

// The lowest index of the smallest of totals[0..count-1].
int LowestSmallest(const int* totals, int count) {
    int best = 0;
    for (int j = 1; j < count; ++j) {
        if (totals[j] < totals[best]) {
            best = j;
        }
    }
    return best;
}

// The lowest index of the largest of totals[0..count-1].
int LowestLargest(const int* totals, int count) {
    int best = 0;
    for (int i = 1; i < count; ++i) {
        if (totals[i] > totals[best]) {
            best = i;
        }
    }
    return best;
}

// Each estimate is divided in double and stored as float; the midpoint is taken in double
// from the two stored floats and stored as float again.
float Midpoint(int minB, int maxA, int k) {
    const float lower = static_cast<float>(static_cast<double>(minB) / k);
    const float upper = static_cast<float>(static_cast<double>(maxA) / k);
    return static_cast<float>((static_cast<double>(upper) + static_cast<double>(lower)) * 0.5);
}

} // namespace

void RunBrownRobinson(int firstRow) {
    const int m = g_rowCount;
    const int n = g_columnCount;
    int r = firstRow;
    for (int k = 1; k <= g_iterationCount; ++k) {
        const IterationEntry& previous = IterationTable[k - 1];
        IterationEntry& entry = IterationTable[k];

        entry.rowPlayed = r;
        for (int j = 0; j < n; ++j) {
            entry.bTotals[j] = previous.bTotals[j] + GameMatrix[r][j];
        }
        RowFrequency[r] += 1;

        const int c = LowestSmallest(entry.bTotals, n);
        entry.columnPlayed = c;
        for (int i = 0; i < m; ++i) {
            entry.aTotals[i] = previous.aTotals[i] + GameMatrix[i][c];
        }
        ColumnFrequency[c] += 1;

        // The row of iteration k + 1; dropped after iteration N.
        r = LowestLargest(entry.aTotals, m);
        entry.vStar = Midpoint(entry.bTotals[c], entry.aTotals[r], k);
    }
}
