#include "steprecorder.h"

#include "solveobserver.h"

#include <cassert>

namespace {

// Copies each step the solve loop shows into the list.
class StepRecorder : public SolveObserver {
public:
    explicit StepRecorder(std::vector<SolutionStep>& steps) : m_steps(steps) {}

    void OnStep(int n, const Potentials& p, int evaluation, int total) override {
        const Tableau& t = AssignmentTableau;
        SolutionStep& step = m_steps.emplace_back();
        step.n = n;
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                step.price[i][j] = PriceMatrix[i][j];
                step.allocation[i][j] = t.cells[i][j].allocation;
                step.basic[i][j] = t.cells[i][j].basic;
            }
        }
        step.potentials = p;
        step.total = total;
        step.hasShift = evaluation != 0;
        if (step.hasShift) {
            step.enterRow = t.enterRow;
            step.enterCol = t.enterCol;
            step.enterEvaluation = evaluation;
        }
    }

    void OnShift(const ShiftResult& shift) override {
        const Tableau& t = AssignmentTableau;
        SolutionStep& step = m_steps.back();
        step.cycle.assign(t.cycle, t.cycle + t.cycleLength);
        step.theta = shift.theta;
        step.leaveRow = shift.leaveRow;
        step.leaveCol = shift.leaveCol;
        step.totalAfter = step.total - shift.theta * step.enterEvaluation;
    }

private:
    std::vector<SolutionStep>& m_steps;
};

} // namespace

std::vector<SolutionStep> SolveAndRecordSteps(int n) {
    assert(n >= 1 && n <= MAX_SIZE);
    std::vector<SolutionStep> steps;
    StepRecorder recorder(steps);
    SolveAssignment(n, recorder);
    return steps;
}

std::vector<SolutionStep> RecordStepsKeepingTableau(int n) {
    const Tableau saved = AssignmentTableau;
    std::vector<SolutionStep> steps = SolveAndRecordSteps(n);
    AssignmentTableau = saved;
    return steps;
}
