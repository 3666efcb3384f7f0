#pragma once

#include "brownrobinson.h"

// The play of RunBrownRobinson, continued as long as wanted, with running totals only.
//
// FictitiousPlay plays GameMatrix (as shifted by the dialogue) with the same choices and the
// same rule for equal totals as RunBrownRobinson, so its first N iterations are those that
// IterationTable records; it keeps 64-bit totals and no table, so it can go on far past the
// 99 iterations that the table holds. Every total and estimate it gives is on the payoffs as
// typed: the total of the shifted matrix less k * shift.
//
// Usage: FictitiousPlay play(g_firstRow, g_shift); while (play.Iterations() < 600) play.Play();

// A total over k iterations divided by k, kept as the pair so that estimates compare exactly.
struct Estimate {
    long long total = 0;
    long long iterations = 1;

    double Value() const { return static_cast<double>(total) / static_cast<double>(iterations); }
};

class FictitiousPlay {
public:
    // Before the first iteration; player 1 opens with firstRow. Preconditions as for
    // RunBrownRobinson: 0 <= firstRow < g_rowCount, and GameMatrix and the counts filled.
    FictitiousPlay(int firstRow, int shift);

    // Plays the next iteration. Totals and estimates stay exact while every |total| * k stays
    // below 2^63: far beyond 10^6 iterations of payoffs up to 2,000,000.
    void Play();

    // k, the number of iterations played so far. The accessors below hold after k >= 1.
    long long Iterations() const { return k_; }
    int RowPlayed() const { return rowPlayed_; }
    int ColumnPlayed() const { return columnPlayed_; }
    // What row i would have won against all of player 2's plays so far.
    long long RowTotal(int i) const { return aTotals_[i] - k_ * shift_; }
    // What player 1's plays so far would have won against column j.
    long long ColumnTotal(int j) const { return bTotals_[j] - k_ * shift_; }

    // The least column total over k: player 1's plays so far guarantee him at least this.
    Estimate Lower() const { return lower_; }
    // The greatest row total over k: player 2's plays so far hold player 1 to at most this.
    Estimate Upper() const { return upper_; }
    // The greatest Lower() and the least Upper() over iterations 1..k; the value of the game
    // lies between them.
    Estimate BestLower() const { return bestLower_; }
    Estimate BestUpper() const { return bestUpper_; }
    // The iteration in which BestLower() and BestUpper() were first reached.
    long long BestLowerAt() const { return bestLowerAt_; }
    long long BestUpperAt() const { return bestUpperAt_; }

    // The mean price after k iterations, computed exactly as the report computes it from
    // IterationTable: the average of the float midpoints vStar, taken back by the shift.
    float MeanPrice() const;

private:
    int shift_;
    long long k_ = 0;
    int nextRow_;
    int rowPlayed_ = 0;
    int columnPlayed_ = 0;
    long long aTotals_[MAX_STRATEGIES] = {};
    long long bTotals_[MAX_STRATEGIES] = {};
    Estimate lower_;
    Estimate upper_;
    Estimate bestLower_;
    Estimate bestUpper_;
    long long bestLowerAt_ = 0;
    long long bestUpperAt_ = 0;
    double vStarSum_ = 0.0;
};
