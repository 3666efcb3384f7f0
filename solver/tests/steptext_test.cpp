// The text of a recorded step: the line that says what happens and the tab-separated copy, on
// the steps of the worked example.

#include "steprecorder.h"
#include "steptext.h"
#include "testsupport.h"
#include "workedexample.h"

#include <string>
#include <vector>

namespace {

struct TextCase {
    const char* name;
    int index;
    std::string text;
};

void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.name;
}

class WorkedExampleStepText : public testing::TestWithParam<TextCase> {};

TEST_P(WorkedExampleStepText, ListsTheTableauPotentialsTotalAndWhatHappens) {
    const TextCase& c = GetParam();
    SetWorkedExamplePrices();
    const std::vector<SolutionStep> steps = RecordSolutionSteps(3);
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(StepText(steps[static_cast<size_t>(c.index)], c.index, 4), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, WorkedExampleStepText,
    testing::Values(TextCase{"StaircaseStart", 0,
                             "Step 1 of 4\n"
                             "\tC1\tC2\tC3\tv\n"
                             "P1\t2 [1]\t5 [0]\t3 (2)\t2\n"
                             "P2\t5 (0)\t8 [1] -\t8 [0] +\t5\n"
                             "P3\t6 (-1)\t6 (2) +\t8 [1] -\t5\n"
                             "u\t0\t3\t3\n"
                             "Total\t18\n"
                             "Cell C2/P3 enters with evaluation 2; θ = 1; C3/P3 leaves; "
                             "total 18 → 16\n"},
                    TextCase{"DegenerateShift", 1,
                             "Step 2 of 4\n"
                             "\tC1\tC2\tC3\tv\n"
                             "P1\t2 [1]\t5 [0] -\t3 (2) +\t2\n"
                             "P2\t5 (0)\t8 [0] +\t8 [1] -\t5\n"
                             "P3\t6 (-3)\t6 [1]\t8 (-2)\t3\n"
                             "u\t0\t3\t3\n"
                             "Total\t16\n"
                             "Cell C3/P1 enters with evaluation 2; θ = 0; C2/P1 "
                             "leaves; total 16 → 16\n"},
                    TextCase{"Optimum", 3,
                             "Step 4 of 4\n"
                             "\tC1\tC2\tC3\tv\n"
                             "P1\t2 [0]\t5 (0)\t3 [1]\t2\n"
                             "P2\t5 [1]\t8 [0]\t8 (-2)\t5\n"
                             "P3\t6 (-3)\t6 [1]\t8 (-4)\t3\n"
                             "u\t0\t3\t1\n"
                             "Total\t14\n"
                             "No free cell has a positive evaluation: the pairing is optimal, "
                             "total 14\n"}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

} // namespace
