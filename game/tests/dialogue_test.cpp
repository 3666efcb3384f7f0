#include "brownrobinson.h"
#include "console.h"
#include "dialogue.h"
#include "gamestate.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Matrix = std::vector<std::vector<int>>;

Matrix MatrixInUse() {
    Matrix rows(g_rowCount, std::vector<int>(g_columnCount));
    for (int i = 0; i < g_rowCount; ++i) {
        for (int j = 0; j < g_columnCount; ++j) {
            rows[i][j] = GameMatrix[i][j];
        }
    }
    return rows;
}

int SumOutsideTheMatrixInUse() {
    int sum = 0;
    for (int i = 0; i < MAX_STRATEGIES; ++i) {
        for (int j = 0; j < MAX_STRATEGIES; ++j) {
            if (i >= g_rowCount || j >= g_columnCount) {
                sum += GameMatrix[i][j] < 0 ? -GameMatrix[i][j] : GameMatrix[i][j];
            }
        }
    }
    return sum;
}

struct ShiftCase {
    std::string name;
    Matrix entered;
    Matrix played;
    int shift;
};

void PrintTo(const ShiftCase& c, std::ostream* os) {
    *os << c.name;
}

class ShiftToNonNegativeCases : public testing::TestWithParam<ShiftCase> {};

TEST_P(ShiftToNonNegativeCases, ShiftsByTheMostNegativePayoff) {
    const ShiftCase& c = GetParam();
    SetGame(c.entered);
    ShiftToNonNegative();
    EXPECT_EQ(MatrixInUse(), c.played);
    EXPECT_EQ(g_shift, c.shift);
    EXPECT_EQ(SumOutsideTheMatrixInUse(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Matrices, ShiftToNonNegativeCases,
    testing::Values(ShiftCase{"WorkedExample",
                              {{1, -2, 3}, {-1, 2, 0}, {2, 1, -3}},
                              {{4, 1, 6}, {2, 5, 3}, {5, 4, 0}},
                              3},
                    ShiftCase{"NoNegativePayoff", {{0, 2}, {9, 0}}, {{0, 2}, {9, 0}}, 0},
                    ShiftCase{"MostNegativeFirst", {{-5, -1, 4}}, {{0, 4, 9}}, 5},
                    ShiftCase{
                        "SmallestAllowed", {{-1'000'000, 1'000'000}}, {{0, 2'000'000}}, 1'000'000}),
    [](const testing::TestParamInfo<ShiftCase>& info) { return info.param.name; });

struct LargestRowCase {
    std::string name;
    Matrix matrix;
    int row;
};

void PrintTo(const LargestRowCase& c, std::ostream* os) {
    *os << c.name;
}

class LargestPayoffRowCases : public testing::TestWithParam<LargestRowCase> {};

TEST_P(LargestPayoffRowCases, FindsTheFirstRowOfTheLargestPayoff) {
    SetGame(GetParam().matrix);
    EXPECT_EQ(LargestPayoffRow(), GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(
    Matrices, LargestPayoffRowCases,
    testing::Values(LargestRowCase{"ShiftedWorkedExample", {{4, 1, 6}, {2, 5, 3}, {5, 4, 0}}, 0},
                    LargestRowCase{"LargestInALaterRow", {{1, 2}, {9, 0}}, 1},
                    LargestRowCase{"EqualLargestInTwoRows", {{5, 1}, {2, 5}}, 0},
                    LargestRowCase{"LargestIsTheFirstCell", {{8, 1}, {2, 8}, {8, 0}}, 0},
                    LargestRowCase{"LargestInTheLastRow", {{0, 0}, {0, 0}, {0, 1}}, 2}),
    [](const testing::TestParamInfo<LargestRowCase>& info) { return info.param.name; });

TEST(LargestPayoffRow, IgnoresCellsOutsideTheMatrixInUse) {
    SetGame({{3, 1}, {2, 2}});
    GameMatrix[1][5] = 50;
    GameMatrix[4][0] = 60;
    EXPECT_EQ(LargestPayoffRow(), 0);
}

struct NumberCase {
    std::string name;
    std::string word;
    std::optional<int> value;
};

void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << c.name;
}

class ParseWholeNumberCases : public testing::TestWithParam<NumberCase> {};

TEST_P(ParseWholeNumberCases, AcceptsOnlyAWholeNumberWithinInt) {
    EXPECT_EQ(ParseWholeNumber(GetParam().word), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Words, ParseWholeNumberCases,
    testing::Values(NumberCase{"Digits", "42", 42}, NumberCase{"Negative", "-3", -3},
                    NumberCase{"Plus", "+7", 7}, NumberCase{"LeadingZeros", "007", 7},
                    NumberCase{"Zero", "-0", 0}, NumberCase{"Largest", "2147483647", 2147483647},
                    NumberCase{"Smallest", "-2147483648", -2147483647 - 1},
                    NumberCase{"TooLarge", "2147483648", std::nullopt},
                    NumberCase{"TooSmall", "-2147483649", std::nullopt},
                    NumberCase{"ManyDigits", "99999999999999999999999", std::nullopt},
                    NumberCase{"Letters", "abc", std::nullopt},
                    NumberCase{"DigitsThenLetters", "12abc", std::nullopt},
                    NumberCase{"SignOnly", "-", std::nullopt},
                    NumberCase{"TwoSigns", "--1", std::nullopt},
                    NumberCase{"Decimal", "1.5", std::nullopt},
                    NumberCase{"Empty", "", std::nullopt}),
    [](const testing::TestParamInfo<NumberCase>& info) { return info.param.name; });

} // namespace
