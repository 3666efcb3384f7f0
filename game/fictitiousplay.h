#pragma once

#include "brownrobinson.h"

#include <vector>

// The Brown-Robinson iteration: the one place where the players choose, the totals grow and
// the estimates, their midpoint and the mean price are taken.
//
// FictitiousPlay plays GameMatrix (as shifted by the dialogue) one iteration at a time. It keeps
// 64-bit totals and no table, so it can go on far past the 99 iterations that IterationTable
// holds; RunBrownRobinson(play) records its first N iterations there. The totals it plays with
// are those of the shifted matrix (PlayedRowTotal, PlayedColumnTotal, VStar); every other total
// and estimate it gives is on the payoffs as typed: the total of the shifted matrix less k * shift.
//
// Usage: FictitiousPlay play(g_firstRow, g_shift); RunBrownRobinson(play); play.PlayUntil(600);

// A total over k iterations divided by k, kept as the pair so that estimates compare exactly.
struct Estimate {
    long long total = 0;
    long long iterations = 1;

    double Value() const { return static_cast<double>(total) / static_cast<double>(iterations); }
};

// The figures of a play after iteration k, on the payoffs as typed.
struct PlayFigures {
    long long k;
    int rowPlayed;
    int columnPlayed;
    Estimate lower;
    Estimate upper;
    Estimate bestLower;
    Estimate bestUpper;
    long long bestLowerAt;
    long long bestUpperAt;
    float meanPrice;
};

// The midpoint of the lower and the upper estimate after iteration k, as IterationTable stores
// it: each estimate of the shifted matrix divided in double and stored as float, their midpoint
// taken in double from the two stored floats and stored as float again.
float Midpoint(long long minB, long long maxA, long long k);

// The mean price after k iterations whose midpoints add up to vStarSum (kept in double): the
// average stored as float, taken back by shift to the payoffs as typed. 0 - shift when k < 1.
float MeanOfMidpoints(double vStarSum, long long k, int shift);

class FictitiousPlay {
public:
    // Before the first iteration; player 1 opens with firstRow. Preconditions as for
    // RunBrownRobinson: 0 <= firstRow < g_rowCount, and GameMatrix and the counts filled. With
    // keepFigures, History() keeps the figures after every iteration played.
    FictitiousPlay(int firstRow, int shift, bool keepFigures = false);

    // Plays the next iteration. Totals and estimates stay exact while every |total| * k stays
    // below 2^63: far beyond 10^6 iterations of payoffs up to 2,000,000.
    void Play();
    // Plays on until iterations have been played; nothing when they already have.
    void PlayUntil(long long iterations);

    // k, the number of iterations played so far. The accessors below hold after k >= 1.
    long long Iterations() const { return k_; }
    int Shift() const { return shift_; }
    int RowPlayed() const { return rowPlayed_; }
    int ColumnPlayed() const { return columnPlayed_; }
    // The totals of the shifted matrix, as the iteration plays them.
    long long PlayedRowTotal(int i) const { return aTotals_[i]; }
    long long PlayedColumnTotal(int j) const { return bTotals_[j]; }
    // What row i would have won against all of player 2's plays so far.
    long long RowTotal(int i) const { return aTotals_[i] - k_ * shift_; }
    // What player 1's plays so far would have won against column j.
    long long ColumnTotal(int j) const { return bTotals_[j] - k_ * shift_; }
    // The midpoint of iteration k, as IterationTable stores it.
    float VStar() const { return vStar_; }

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

    // The mean price after k iterations, as the report computes it from IterationTable.
    float MeanPrice() const { return MeanOfMidpoints(vStarSum_, k_, shift_); }

    // The figures after iteration k.
    PlayFigures Figures() const;
    // With keepFigures, the figures after iterations 1..k in order; otherwise empty.
    const std::vector<PlayFigures>& History() const { return history_; }

private:
    int shift_;
    bool keepFigures_;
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
    float vStar_ = 0.0f;
    double vStarSum_ = 0.0;
    std::vector<PlayFigures> history_;
};
