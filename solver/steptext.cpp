#include "steptext.h"

#include "kindtext.h"

std::string CellName(int row, int col) {
    std::string name = "C";
    name += std::to_string(row + 1);
    name += "/P";
    name += std::to_string(col + 1);
    return name;
}

namespace {

void AppendCellName(std::string& text, int row, int col) {
    text += CellName(row, col);
}

// The head of column i: "C3", or in a reduced problem CustomerName's "C4 (none)" for a dummy.
std::string ColumnHead(const Reduction* r, int i) {
    if (r != nullptr) {
        return CustomerName(*r, i);
    }
    std::string head(1, 'C');
    head += std::to_string(i + 1);
    return head;
}

std::string RowHead(const Reduction* r, int j) {
    if (r != nullptr) {
        return ProducerName(*r, j);
    }
    std::string head(1, 'P');
    head += std::to_string(j + 1);
    return head;
}

// The price of cell [i][j] as the step holds it; in a reduced problem "M" for a forbidden pair,
// and for a greatest-total problem the loss followed by the pair's own profit in braces.
std::string PriceText(const SolutionStep& step, const Reduction* r, int i, int j) {
    if (r != nullptr && IsForbiddenCell(*r, i, j)) {
        return "M";
    }
    std::string text = std::to_string(step.price[i][j]);
    if (r != nullptr && r->kind.sense == ProblemSense::GreatestTotal && !IsDummyCell(*r, i, j)) {
        text += " {";
        text += std::to_string(r->given[i][j]);
        text += '}';
    }
    return text;
}

// StepText, with the heads and prices of r's reduced problem where r is set.
std::string StepTextIn(const SolutionStep& step, int index, int count, const Reduction* r) {
    const int n = step.n;
    std::string text = "Step ";
    text += std::to_string(index + 1);
    text += " of ";
    text += std::to_string(count);
    text += '\n';
    for (int i = 0; i < n; ++i) {
        text += '\t';
        text += ColumnHead(r, i);
    }
    text += "\tv\n";
    for (int j = 0; j < n; ++j) {
        text += RowHead(r, j);
        for (int i = 0; i < n; ++i) {
            text += '\t';
            text += PriceText(step, r, i, j);
            const bool basic = step.basic[i][j] == 1;
            text += basic ? " [" : " (";
            text +=
                std::to_string(basic ? step.allocation[i][j] : step.potentials.evaluation[i][j]);
            text += basic ? ']' : ')';
            for (const CycleEntry& e : step.cycle) {
                if (e.row == i && e.col == j) {
                    text += e.minus == 1 ? " -" : " +";
                }
            }
        }
        text += '\t';
        text += std::to_string(step.potentials.v[j]);
        text += '\n';
    }
    text += 'u';
    for (int i = 0; i < n; ++i) {
        text += '\t';
        text += std::to_string(step.potentials.u[i]);
    }
    text += '\n';
    text += r != nullptr ? StepTotalLabel(*r) : "Total";
    text += '\t';
    text += std::to_string(step.total);
    text += '\n';
    if (index == 0) {
        text += DescribeStart(step);
        text += '\n';
    }
    text += DescribeStep(step);
    text += '\n';
    return text;
}

// AllStepsText, with the steps written by StepTextIn under the legend line.
std::string AllStepsTextIn(const std::vector<SolutionStep>& steps, const std::string& legend,
                           const Reduction* r) {
    std::string text = legend;
    text += '\n';
    const int count = static_cast<int>(steps.size());
    for (int k = 0; k < count; ++k) {
        text += '\n';
        text += StepTextIn(steps[static_cast<size_t>(k)], k, count, r);
    }
    return text;
}

} // namespace

std::string DescribeStep(const SolutionStep& step) {
    std::string text;
    if (!step.hasShift) {
        text = "No free cell has a positive evaluation: the pairing is optimal, total ";
        text += std::to_string(step.total);
        return text;
    }
    text = "Cell ";
    AppendCellName(text, step.enterRow, step.enterCol);
    text += " enters with evaluation ";
    text += std::to_string(step.enterEvaluation);
    text += "; θ = ";
    text += std::to_string(step.theta);
    text += "; ";
    AppendCellName(text, step.leaveRow, step.leaveCol);
    text += " leaves; total ";
    text += std::to_string(step.total);
    text += " → ";
    text += std::to_string(step.totalAfter);
    return text;
}

std::string DescribeDegenerate(const SolutionStep& step) {
    return step.hasShift && step.theta == 0 ? "degenerate step: θ = 0, the total stays"
                                            : std::string();
}

std::string DescribeStart(const SolutionStep& step) {
    const int n = step.n;
    std::string prices;
    for (int k = 0; k < n; ++k) {
        if (k > 0) {
            prices += " + ";
        }
        prices += std::to_string(step.price[k][k]);
    }
    if (n == 1) {
        return "Staircase start: customer C1 is paired with producer P1 (allocation 1), so the "
               "pairing costs its price, " +
               prices +
               "; this one cell is the whole basis (2n − 1 = 1), which fixes the potentials.";
    }
    // The basic cells are the diagonal [k][k] and the cells [k + 1][k] beside it.
    return "Staircase start: each customer Ck is paired with producer Pk (allocation 1), so the "
           "pairing costs the prices on the diagonal, " +
           prices + " = " + std::to_string(step.total) +
           "; the cells Ck+1/Pk beside them are basic with allocation 0, so that the 2n − 1 = " +
           std::to_string(2 * n - 1) +
           " basic cells link every customer and producer in one chain, which fixes the "
           "potentials.";
}

std::string StepText(const SolutionStep& step, int index, int count) {
    return StepTextIn(step, index, count, nullptr);
}

std::string StepText(const SolutionStep& step, int index, int count, const Reduction& r) {
    return StepTextIn(step, index, count, &r);
}

std::string DescribeCycle(const SolutionStep& step) {
    if (step.cycle.empty()) {
        return {};
    }
    std::string text = "Cycle: ";
    for (size_t k = 0; k < step.cycle.size(); ++k) {
        const CycleEntry& e = step.cycle[k];
        if (k > 0) {
            text += ", ";
        }
        AppendCellName(text, e.row, e.col);
        text += e.minus == 1 ? " −" : " +";
    }
    return text;
}

std::string StepLegend() {
    return "Marks: each cell is a customer's column and a producer's row and holds its price, then "
           "[1] for a pair or [0] for another basic cell, or (evaluation u + v - c) for a free "
           "cell; + and - mark the cycle's plus and minus cells; v ends each producer's row, u "
           "is the last row.";
}

std::string StepLegend(const Reduction& r) {
    std::string text = StepLegend();
    if (r.kind.sense == ProblemSense::GreatestTotal) {
        text += " Each price is the loss " + std::to_string(r.largestPrice) +
                " − c of a pair, followed by the pair's own profit c in braces: loss {profit}.";
    }
    if (r.bigM != 0) {
        text += " M is the price " + std::to_string(r.bigM) + " of a forbidden pair.";
    }
    if (r.kind.producers != r.kind.customers) {
        text += " (none) marks a dummy " +
                std::string(r.kind.producers < r.kind.customers ? "producer" : "customer") +
                " with the price " + std::to_string(DUMMY_PRICE) + ".";
    }
    return text;
}

std::string AllStepsText(const std::vector<SolutionStep>& steps) {
    return AllStepsTextIn(steps, StepLegend(), nullptr);
}

std::string AllStepsText(const std::vector<SolutionStep>& steps, const Reduction& r) {
    return AllStepsTextIn(steps, StepLegend(r), &r);
}
