/*
 * Resets the shared game tables and counters to zero, and loads a payoff matrix from nested
 * vectors by clearing first, then setting the sizes and copying each entry.
 */
#include "gamestate.h"

#include "brownrobinson.h"
#include "dialogue.h"

#include <algorithm>

void ClearGame() {
    std::fill_n(&GameMatrix[0][0], MAX_STRATEGIES * MAX_STRATEGIES, 0);
    std::fill_n(IterationTable, MAX_ITERATIONS, IterationEntry{});
    std::fill_n(RowFrequency, MAX_STRATEGIES, 0);
    std::fill_n(ColumnFrequency, MAX_STRATEGIES, 0);
    g_rowCount = 0;
    g_columnCount = 0;
    g_iterationCount = 0;
    g_shift = 0;
    g_firstRow = 0;
}

void SetGame(const std::vector<std::vector<int>>& rows) {
    // Clearing first means no entries or iteration rows from an earlier, larger game stay behind.
    ClearGame();
    g_rowCount = static_cast<int>(rows.size());
    // Columns come from the first row alone; each row is read for that many entries.
    g_columnCount = static_cast<int>(rows.front().size());
    for (int i = 0; i < g_rowCount; ++i) {
        for (int j = 0; j < g_columnCount; ++j) {
            GameMatrix[i][j] = rows[i][j];
        }
    }
}
