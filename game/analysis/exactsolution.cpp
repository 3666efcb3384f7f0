#include "exactsolution.h"

#include <algorithm>
#include <cstddef>

namespace {

// The simplex tableau of  maximise sum(q) subject to B q + slack = 1, q >= 0, slack >= 0.
// Variables 0..n-1 are q, variables n..n+m-1 the slacks of the rows. Every row of the tableau
// keeps one basic variable, whose value is the row's right-hand side; the right-hand sides stay
// non-negative, so the basis stays feasible.
class RationalSimplex {
public:
    // The tableau of the slack basis for the payoffs raised by shift.
    RationalSimplex(const std::vector<std::vector<int>>& payoffs, const mpz_class& shift)
        : m_(payoffs.size()), n_(payoffs.front().size()), rows_(m_), rhs_(m_, 1), basis_(m_),
          reducedCost_(n_ + m_) {
        for (std::size_t i = 0; i < m_; ++i) {
            rows_[i].resize(n_ + m_);
            for (std::size_t j = 0; j < n_; ++j) {
                rows_[i][j] = payoffs[i][j];
                rows_[i][j] += shift;
            }
            rows_[i][n_ + i] = 1;
            basis_[i] = n_ + i;
        }
        // The objective row of the slack basis: each q would raise sum(q) by 1.
        for (std::size_t j = 0; j < n_; ++j) {
            reducedCost_[j] = -1;
        }
    }

    // Pivots until no variable would raise the objective. Bland's rule (lowest entering
    // variable, lowest leaving basic variable among equal ratios) keeps it from cycling; the
    // problem is bounded because every entry of B is positive.
    void Solve() {
        for (;;) {
            const auto entering = std::find_if(reducedCost_.begin(), reducedCost_.end(),
                                               [](const mpq_class& c) { return sgn(c) < 0; });
            if (entering == reducedCost_.end()) {
                return;
            }
            const std::size_t column = static_cast<std::size_t>(entering - reducedCost_.begin());
            Pivot(LeavingRow(column), column);
        }
    }

    // The objective sum(q) at the optimum.
    const mpq_class& Objective() const { return objective_; }

    // q_j at the optimum: the right-hand side of its row when it is basic, else 0.
    mpq_class Primal(std::size_t j) const {
        for (std::size_t i = 0; i < m_; ++i) {
            if (basis_[i] == j) {
                return rhs_[i];
            }
        }
        return 0;
    }

    // The price of row i at the optimum: the reduced cost of its slack.
    const mpq_class& Dual(std::size_t i) const { return reducedCost_[n_ + i]; }

private:
    std::size_t LeavingRow(std::size_t column) const {
        std::size_t best = m_;
        mpq_class bestRatio;
        mpq_class ratio;
        for (std::size_t i = 0; i < m_; ++i) {
            if (sgn(rows_[i][column]) <= 0) {
                continue;
            }
            ratio = rhs_[i] / rows_[i][column];
            if (best == m_ || ratio < bestRatio ||
                (ratio == bestRatio && basis_[i] < basis_[best])) {
                best = i;
                bestRatio = ratio;
            }
        }
        return best;
    }

    void Pivot(std::size_t row, std::size_t column) {
        const mpq_class pivot = rows_[row][column];
        for (mpq_class& a : rows_[row]) {
            a /= pivot;
        }
        rhs_[row] /= pivot;
        for (std::size_t i = 0; i < m_; ++i) {
            if (i != row && sgn(rows_[i][column]) != 0) {
                Eliminate(rows_[i], rhs_[i], row, column);
            }
        }
        Eliminate(reducedCost_, objective_, row, column);
        basis_[row] = column;
    }

    // Subtracts the pivot row from target so that target's entry in column becomes 0.
    void Eliminate(std::vector<mpq_class>& target, mpq_class& targetRhs, std::size_t row,
                   std::size_t column) {
        const mpq_class factor = target[column];
        // The products go through one scratch value, which keeps its memory from one to the
        // next instead of allocating a temporary for each.
        for (std::size_t v = 0; v < n_ + m_; ++v) {
            if (sgn(rows_[row][v]) != 0) {
                mpq_mul(product_.get_mpq_t(), factor.get_mpq_t(), rows_[row][v].get_mpq_t());
                target[v] -= product_;
            }
        }
        mpq_mul(product_.get_mpq_t(), factor.get_mpq_t(), rhs_[row].get_mpq_t());
        targetRhs -= product_;
    }

    std::size_t m_;
    std::size_t n_;
    std::vector<std::vector<mpq_class>> rows_;
    std::vector<mpq_class> rhs_;
    std::vector<std::size_t> basis_;
    std::vector<mpq_class> reducedCost_;
    mpq_class objective_ = 0;
    mpq_class product_;
};

} // namespace

ExactSolution SolveGameExactly(const std::vector<std::vector<int>>& payoffs) {
    int smallest = payoffs.front().front();
    for (const std::vector<int>& row : payoffs) {
        smallest = std::min(smallest, *std::min_element(row.begin(), row.end()));
    }
    // Raises every payoff to at least 1; computed in mpz_class, as 1 - INT_MIN leaves int.
    const mpz_class shift = smallest > 0 ? mpz_class(0) : mpz_class(1) - smallest;

    RationalSimplex simplex(payoffs, shift);
    simplex.Solve();

    const mpq_class raisedValue = 1 / simplex.Objective();
    ExactSolution solution;
    solution.value = raisedValue - shift;
    for (std::size_t i = 0; i < payoffs.size(); ++i) {
        solution.rowStrategy.push_back(simplex.Dual(i) * raisedValue);
    }
    for (std::size_t j = 0; j < payoffs.front().size(); ++j) {
        solution.columnStrategy.push_back(simplex.Primal(j) * raisedValue);
    }
    return solution;
}
