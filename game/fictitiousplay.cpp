#include "fictitiousplay.h"

namespace {

// a.total / a.iterations < b.total / b.iterations, compared exactly.
bool Below(const Estimate& a, const Estimate& b) {
    return a.total * b.iterations < b.total * a.iterations;
}

} // namespace

FictitiousPlay::FictitiousPlay(int firstRow, int shift) : shift_(shift), nextRow_(firstRow) {}

void FictitiousPlay::Play() {
    const int m = g_rowCount;
    const int n = g_columnCount;
    ++k_;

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

    // The midpoint as RunBrownRobinson stores it: each estimate of the shifted matrix divided
    // in double and stored as float, their midpoint taken in double and stored as float.
    const double k = static_cast<double>(k_);
    const float lowerShifted = static_cast<float>(static_cast<double>(bTotals_[c]) / k);
    const float upperShifted = static_cast<float>(static_cast<double>(aTotals_[next]) / k);
    const float vStar = static_cast<float>(
        (static_cast<double>(upperShifted) + static_cast<double>(lowerShifted)) * 0.5);
    vStarSum_ += static_cast<double>(vStar);
}

float FictitiousPlay::MeanPrice() const {
    float mean = static_cast<float>(vStarSum_ / static_cast<double>(k_));
    if (shift_ > 0) {
        mean = static_cast<float>(static_cast<double>(mean) - shift_);
    }
    return mean;
}
