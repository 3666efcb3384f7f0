// Runs in a process of its own, so that nothing has touched the tables before it looks.

#include "assignment.h"

#include <gtest/gtest.h>

namespace {

TEST(InitialState, TablesAreZeroAndNoPricesEntered) {
    EXPECT_FALSE(g_pricesEntered);
    int nonZero = 0;
    for (int i = 0; i < MAX_SIZE; ++i) {
        for (int j = 0; j < MAX_SIZE; ++j) {
            const TableauCell& c = AssignmentTableau.cells[i][j];
            nonZero += PriceMatrix[i][j] != 0;
            nonZero += c.allocation != 0 || c.basic != 0 || c.mark != 0;
        }
    }
    for (int k = 0; k < MAX_CYCLE; ++k) {
        const CycleEntry& e = AssignmentTableau.cycle[k];
        nonZero += e.row != 0 || e.col != 0 || e.minus != 0;
    }
    EXPECT_EQ(nonZero, 0);
    EXPECT_EQ(AssignmentTableau.enterRow, 0);
    EXPECT_EQ(AssignmentTableau.enterCol, 0);
    EXPECT_EQ(AssignmentTableau.cycleLength, 0);
}

} // namespace
