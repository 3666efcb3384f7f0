#include "brownrobinson.h"

#include "fictitiousplay.h"

int g_rowCount;
int g_columnCount;
int g_iterationCount;
int GameMatrix[MAX_STRATEGIES][MAX_STRATEGIES];
IterationEntry IterationTable[MAX_ITERATIONS];
int RowFrequency[MAX_STRATEGIES];
int ColumnFrequency[MAX_STRATEGIES];

void RunBrownRobinson(int firstRow) {
    // The shift only moves the play's figures on the payoffs as typed, which are not recorded.
    FictitiousPlay play(firstRow, 0);
    RunBrownRobinson(play);
}

void RunBrownRobinson(FictitiousPlay& play) {
    while (play.Iterations() < g_iterationCount) {
        play.Play();
        IterationEntry& entry = IterationTable[play.Iterations()];
        entry.rowPlayed = play.RowPlayed();
        for (int j = 0; j < g_columnCount; ++j) {
            entry.bTotals[j] = static_cast<int>(play.PlayedColumnTotal(j));
        }
        entry.columnPlayed = play.ColumnPlayed();
        for (int i = 0; i < g_rowCount; ++i) {
            entry.aTotals[i] = static_cast<int>(play.PlayedRowTotal(i));
        }
        entry.vStar = play.VStar();
        RowFrequency[entry.rowPlayed] += 1;
        ColumnFrequency[entry.columnPlayed] += 1;
    }
}
