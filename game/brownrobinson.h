#pragma once

// The game's process-wide tables and the Brown-Robinson iteration (fictitious play).
//
// Player 1 chooses a row i and wins GameMatrix[i][j]; he maximises. Player 2 chooses a column j
// and loses GameMatrix[i][j]; he minimises. In every iteration player 1 moves first and player 2
// answers within the same iteration; each picks the pure strategy that does best against
// everything the other has played so far.
//
// Usage: fill GameMatrix, g_rowCount, g_columnCount and g_iterationCount, call
// RunBrownRobinson(firstRow) once, then read IterationTable entries 1..N and the frequencies.
// The iteration itself is FictitiousPlay's (fictitiousplay.h); these tables record its first N
// iterations.

class FictitiousPlay;

inline constexpr int MAX_STRATEGIES = 10;
// Entry 0 of IterationTable is the state before the first iteration, so a run holds at most
// MAX_ITERATIONS - 1 = 99 iterations.
inline constexpr int MAX_ITERATIONS = 100;

struct IterationEntry {
    int rowPlayed;
    // bTotals[j]: the sum over iterations 1..k of GameMatrix[row played][j]; 0 for j >= n.
    int bTotals[MAX_STRATEGIES];
    int columnPlayed;
    // aTotals[i]: the sum over iterations 1..k of GameMatrix[i][column played]; 0 for i >= m.
    int aTotals[MAX_STRATEGIES];
    // The midpoint of the lower and the upper estimate of the game value after iteration k.
    float vStar;
};

// m, n and N; all zero when the program starts.
extern int g_rowCount;
extern int g_columnCount;
extern int g_iterationCount;

// Only rows 0..m-1 and columns 0..n-1 are in use; the cells in use are not negative when the
// iteration runs, every other cell is 0.
extern int GameMatrix[MAX_STRATEGIES][MAX_STRATEGIES];

// Entry 0 stays all zero; entry k describes iteration k; entries after N stay zero.
extern IterationEntry IterationTable[MAX_ITERATIONS];

// How often each row and each column was played; each sums to N after a run.
extern int RowFrequency[MAX_STRATEGIES];
extern int ColumnFrequency[MAX_STRATEGIES];

// Plays N iterations, player 1 opening with firstRow, and records them in IterationTable
// entries 1..N; adds to the frequencies. Runs nothing when N < 1.
// Preconditions: 0 <= firstRow < m, m and n in 1..MAX_STRATEGIES, N < MAX_ITERATIONS.
// Totals stay in the int range when every payoff in use is at most 2,000,000.
void RunBrownRobinson(int firstRow);

// The same run on a play that has played no iteration yet: plays it on to iteration N and
// records every iteration in IterationTable and the frequencies, so that the play can go on
// from there and everything read from it agrees with the tables.
void RunBrownRobinson(FictitiousPlay& play);
