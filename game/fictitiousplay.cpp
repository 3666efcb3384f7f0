#include "fictitiousplay.h"

namespace {

// a.total / a.iterations < b.total / b.iterations, compared exactly.
bool Below(const Estimate& a, const Estimate& b) {
    return a.total * b.iterations < b.total * a.iterations;
}

} // namespace

float Midpoint(long long minB, long long maxA, long long k) {
    const double iterations = static_cast<double>(k);
    const float lower = static_cast<float>(static_cast<double>(minB) / iterations);
    const float upper = static_cast<float>(static_cast<double>(maxA) / iterations);
    return static_cast<float>((static_cast<double>(upper) + static_cast<double>(lower)) * 0.5);
}

float MeanOfMidpoints(double vStarSum, long long k, int shift) {
    float mean = k > 0 ? static_cast<float>(vStarSum / static_cast<double>(k)) : 0.0f;
    if (shift > 0) {
        mean = static_cast<float>(static_cast<double>(mean) - shift);
    }
    return mean;
}

FictitiousPlay::FictitiousPlay(int firstRow, int shift, bool keepFigures)
    : shift_(shift), keepFigures_(keepFigures), nextRow_(firstRow) {}

void FictitiousPlay::Play() {
    const int m = g_rowCount;
    const int n = g_columnCount;
    ++k_;

    // Player 1 plays the row chosen after the last iteration; player 2 answers with the column
    // of the least total, the lowest among equals.
    const int r = nextRow_;
    rowPlayed_ = r;
    int c = 0;
    for (int j = 0; j < n; ++j) {
        bTotals_[j] += GameMatrix[r][j];
        if (bTotals_[j] < bTotals_[c]) {
            c = j;
        }
    }
    columnPlayed_ = c;
    // Player 1's next row: the greatest total, the lowest among equals.
    int next = 0;
    for (int i = 0; i < m; ++i) {
        aTotals_[i] += GameMatrix[i][c];
        if (aTotals_[i] > aTotals_[next]) {
            next = i;
        }
    }
    nextRow_ = next;

    lower_ = {ColumnTotal(c), k_};
    upper_ = {RowTotal(next), k_};
    if (k_ == 1 || Below(bestLower_, lower_)) {
        bestLower_ = lower_;
        bestLowerAt_ = k_;
    }
    if (k_ == 1 || Below(upper_, bestUpper_)) {
        bestUpper_ = upper_;
        bestUpperAt_ = k_;
    }

    vStar_ = Midpoint(bTotals_[c], aTotals_[next], k_);
    vStarSum_ += static_cast<double>(vStar_);
    if (keepFigures_) {
        history_.push_back(Figures());
    }
}

void FictitiousPlay::PlayUntil(long long iterations) {
    while (k_ < iterations) {
        Play();
    }
}

PlayFigures FictitiousPlay::Figures() const {
    return {k_,         rowPlayed_, columnPlayed_, lower_,       upper_,
            bestLower_, bestUpper_, bestLowerAt_,  bestUpperAt_, MeanPrice()};
}
