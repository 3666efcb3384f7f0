#include "steptext.h"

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
    const int n = step.n;
    std::string text = "Step ";
    text += std::to_string(index + 1);
    text += " of ";
    text += std::to_string(count);
    text += '\n';
    for (int i = 0; i < n; ++i) {
        text += "\tC";
        text += std::to_string(i + 1);
    }
    text += "\tv\n";
    for (int j = 0; j < n; ++j) {
        text += 'P';
        text += std::to_string(j + 1);
        for (int i = 0; i < n; ++i) {
            text += '\t';
            text += std::to_string(step.price[i][j]);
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
    text += "\nTotal\t";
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

std::string AllStepsText(const std::vector<SolutionStep>& steps) {
    std::string text = StepLegend();
    text += '\n';
    const int count = static_cast<int>(steps.size());
    for (int k = 0; k < count; ++k) {
        text += '\n';
        text += StepText(steps[static_cast<size_t>(k)], k, count);
    }
    return text;
}
