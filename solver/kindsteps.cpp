#include "kindsteps.h"

#include "kindtext.h"
#include "steptext.h"

PairingResult ResultOfSteps(const Reduction& r, const std::vector<SolutionStep>& steps) {
    const SolutionStep& last = steps.back();
    Tableau t{};
    for (int i = 0; i < last.n; ++i) {
        for (int j = 0; j < last.n; ++j) {
            t.cells[i][j].allocation = last.allocation[i][j];
            t.cells[i][j].basic = last.basic[i][j];
        }
    }
    return MapSolution(r, t);
}

std::string AllStepsTextOfKind(const Reduction& r, const std::vector<SolutionStep>& steps) {
    if (IsPlain(r.kind)) {
        return AllStepsText(steps);
    }
    return DescribeReduction(r) + '\n' + AllStepsText(steps, r) + '\n' +
           DescribeResult(r, ResultOfSteps(r, steps)) + '\n';
}
