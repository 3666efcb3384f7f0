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
    const std::vector<SolutionStep> steps = RecordStepsKeepingTableau(3);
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
                             "Staircase start: each customer Ck is paired with producer Pk "
                             "(allocation 1), so the pairing costs the prices on the diagonal, "
                             "2 + 8 + 8 = 18; the cells Ck+1/Pk beside them are basic with "
                             "allocation 0, so that the 2n − 1 = 5 basic cells link every "
                             "customer and producer in one chain, which fixes the potentials.\n"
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

// The sentence on the staircase start names the step's own diagonal prices and basis size, and
// only step 0 of the copied text carries it.
struct StartCase {
    const char* name;
    int n;
    std::vector<int> prices; // row-major, customer by producer
    std::string text;
};

void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.name;
}

class StaircaseStartText : public testing::TestWithParam<StartCase> {};

TEST_P(StaircaseStartText, ExplainsTheBasisAndThePriceOfThePairing) {
    const StartCase& c = GetParam();
    for (int i = 0; i < c.n; ++i) {
        for (int j = 0; j < c.n; ++j) {
            PriceMatrix[i][j] = c.prices[static_cast<size_t>(i * c.n + j)];
        }
    }
    const std::vector<SolutionStep> steps = RecordStepsKeepingTableau(c.n);
    EXPECT_EQ(DescribeStart(steps[0]), c.text);
    const auto count = static_cast<int>(steps.size());
    EXPECT_NE(StepText(steps[0], 0, count).find(c.text), std::string::npos);
    for (int k = 1; k < count; ++k) {
        EXPECT_EQ(StepText(steps[static_cast<size_t>(k)], k, count).find("Staircase start"),
                  std::string::npos)
            << "step " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, StaircaseStartText,
    testing::Values(
        StartCase{"OneByOne",
                  1,
                  {7},
                  "Staircase start: customer C1 is paired with producer P1 (allocation 1), so "
                  "the pairing costs its price, 7; this one cell is the whole basis "
                  "(2n − 1 = 1), which fixes the potentials."},
        // The diagonal 4 + 9 is not the optimum 1 + 2, so step 1 exists and must not repeat it.
        StartCase{"TwoByTwo",
                  2,
                  {4, 1, 2, 9},
                  "Staircase start: each customer Ck is paired with producer Pk (allocation 1), "
                  "so the pairing costs the prices on the diagonal, 4 + 9 = 13; the cells "
                  "Ck+1/Pk beside them are basic with allocation 0, so that the 2n − 1 = 3 basic "
                  "cells link every customer and producer in one chain, which fixes the "
                  "potentials."},
        StartCase{"WorkedExample",
                  3,
                  {2, 5, 6, 5, 8, 6, 3, 8, 8},
                  "Staircase start: each customer Ck is paired with producer Pk (allocation 1), "
                  "so the pairing costs the prices on the diagonal, 2 + 8 + 8 = 18; the cells "
                  "Ck+1/Pk beside them are basic with allocation 0, so that the 2n − 1 = 5 basic "
                  "cells link every customer and producer in one chain, which fixes the "
                  "potentials."}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

} // namespace

namespace {

class WorkedExampleSteps : public testing::Test {
protected:
    void SetUp() override {
        SetPrices(3, {2, 5, 6, //
                      5, 8, 6, //
                      3, 8, 8});
        steps = RecordStepsKeepingTableau(3);
        ASSERT_EQ(steps.size(), 4u);
    }
    std::vector<SolutionStep> steps;
};

// The cycle in list order with its signs, the entering cell first; none at the optimum.
TEST_F(WorkedExampleSteps, CycleListsItsCellsWithTheirSigns) {
    EXPECT_EQ(DescribeCycle(steps[0]), "Cycle: C2/P3 +, C2/P2 −, C3/P2 +, C3/P3 −");
    EXPECT_EQ(DescribeCycle(steps[2]), "Cycle: C1/P2 +, C1/P1 −, C3/P1 +, C3/P2 −");
    EXPECT_EQ(DescribeCycle(steps[3]), "");
}

// Only the shift by θ = 0 (the second step) is flagged as degenerate; the optimum has no shift.
TEST_F(WorkedExampleSteps, OnlyTheDegenerateShiftIsFlagged) {
    EXPECT_EQ(DescribeDegenerate(steps[0]), "");
    EXPECT_EQ(DescribeDegenerate(steps[1]), "degenerate step: θ = 0, the total stays");
    EXPECT_EQ(DescribeDegenerate(steps[2]), "");
    EXPECT_EQ(DescribeDegenerate(steps[3]), "");
}

// All steps: the legend line, then each step's own text after an empty line, in order.
TEST_F(WorkedExampleSteps, AllStepsOpenWithTheLegendThenEveryStep) {
    std::string expected = StepLegend() + "\n";
    for (int k = 0; k < 4; ++k) {
        expected += '\n';
        expected += StepText(steps[static_cast<size_t>(k)], k, 4);
    }
    const std::string text = AllStepsText(steps);
    EXPECT_EQ(text, expected);
    // The legend names every mark the step texts use.
    const std::string legend = text.substr(0, text.find('\n'));
    for (const char* mark : {"[1]", "[0]", "u + v - c", "+", "-", " v ", " u "}) {
        EXPECT_NE(legend.find(mark), std::string::npos) << mark;
    }
    EXPECT_EQ(legend.find('\t'), std::string::npos);
}

} // namespace
