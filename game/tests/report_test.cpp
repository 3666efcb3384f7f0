#include "brownrobinson.h"
#include "gamestate.h"
#include "report.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct PriceCase {
    std::string name;
    float meanPrice;
    int integerPrice;
};

void PrintTo(const PriceCase& c, std::ostream* os) {
    *os << c.name;
}

class IntegerPriceCases : public testing::TestWithParam<PriceCase> {};

TEST_P(IntegerPriceCases, RoundsUpFromTheOddThresholdAndTruncatesNegatives) {
    EXPECT_EQ(IntegerPrice(GetParam().meanPrice), GetParam().integerPrice);
}

INSTANTIATE_TEST_SUITE_P(MeanPrices, IntegerPriceCases,
                         testing::Values(PriceCase{"AboveThreshold", 2.45f, 3},
                                         PriceCase{"BelowThreshold", 2.444444f, 2},
                                         // The stored float 2.44444442 lies above 0.4444444.
                                         PriceCase{"NearestFloatToTheThreshold", 2.4444444f, 3},
                                         PriceCase{"WorkedExample", 0.39166665f, 0},
                                         PriceCase{"Whole", 3.0f, 3}, PriceCase{"Half", 0.5f, 1},
                                         PriceCase{"NegativeTruncated", -1.7f, -1},
                                         PriceCase{"NegativeSmallFraction", -5.364583f, -5},
                                         PriceCase{"NegativeBelowOne", -0.3f, 0}),
                         [](const testing::TestParamInfo<PriceCase>& info) {
                             return info.param.name;
                         });

// Puts the stored vStar values of iterations 1.. into the table and sets N.
void SetVStars(const std::vector<float>& values) {
    ClearGame();
    g_iterationCount = static_cast<int>(values.size());
    for (std::size_t k = 0; k < values.size(); ++k) {
        IterationTable[k + 1].vStar = values[k];
    }
}

const std::vector<float> WORKED_EXAMPLE_V_STARS = {3.0f,  3.75f, 3.3333335f,
                                                   3.25f, 3.6f,  3.4166667f};

TEST(MeanPrice, WorkedExampleIsTakenBackByTheShift) {
    SetVStars(WORKED_EXAMPLE_V_STARS);
    // The average is stored as float (3.3916667) before 3 is taken off; taking it off the
    // double average would give 0.39166668.
    EXPECT_EQ(MeanPrice(3), 0.39166665f);
}

TEST(MeanPrice, WithoutShiftIsThePlainAverage) {
    SetVStars({1.0f, 2.0f, 4.0f});
    EXPECT_EQ(MeanPrice(0), 2.3333333f);
}

TEST(MeanPrice, SumIsKeptInDouble) {
    // In float, 16777216 + 1 + 1 stays 16777216.
    SetVStars({16777216.0f, 1.0f, 1.0f});
    EXPECT_EQ(MeanPrice(0), 5592406.0f);
}

TEST(ResultsText, WorkedExample) {
    SetVStars(WORKED_EXAMPLE_V_STARS);
    g_rowCount = 3;
    g_columnCount = 3;
    const int frequency[] = {2, 3, 1};
    for (int s = 0; s < 3; ++s) {
        RowFrequency[s] = frequency[s];
        ColumnFrequency[s] = frequency[s];
    }
    EXPECT_EQ(ResultsText("Ann", "Bob", 3), "\n\n\n ===== R E S U L T S ===="
                                            "\n\n\n The mean price of the game is: 0.391667 -> 0 "
                                            "\n\n The optimal mixed strategy for Ann is :"
                                            "\n S'[Ann] = (  2/6   3/6   1/6   ) ;"
                                            "\n\n The optimal mixed strategy for Bob is : "
                                            "\n S'[Bob] = (  2/6   3/6   1/6   ) ;");
}

TEST(ResultsText, FractionsFollowEachPlayersStrategiesUnreduced) {
    SetVStars({2.5f, 2.5f, 2.5f, 2.5f});
    g_rowCount = 2;
    g_columnCount = 4;
    RowFrequency[0] = 2;
    RowFrequency[1] = 2;
    ColumnFrequency[2] = 4;
    EXPECT_EQ(ResultsText("Rows", "Columns", 0),
              "\n\n\n ===== R E S U L T S ===="
              "\n\n\n The mean price of the game is: 2.500000 -> 3 "
              "\n\n The optimal mixed strategy for Rows is :"
              "\n S'[Rows] = (  2/4   2/4   ) ;"
              "\n\n The optimal mixed strategy for Columns is : "
              "\n S'[Columns] = (  0/4   0/4   4/4   0/4   ) ;");
}

const std::string TABLE_HEAD = "\n   _________________________________________________________"
                               "\n  |     |   |                 |   |                |        |"
                               "\n  |  k  | i |  B1   B2   B3   | j |  A1   A2   A3  |   V*   |"
                               "\n  |_____|___|_________________|___|________________|________|";
const std::string TABLE_FOOT = "\n  |_____|___|_________________|___|________________|________|\n";

struct TableCase {
    std::string name;
    int iterations;
    std::vector<IterationEntry> entries; // iterations 1, 2, ...
    int rows;
    std::string body; // what stands between the head and the foot
};

void PrintTo(const TableCase& c, std::ostream* os) {
    *os << c.name;
}

class IterationTableCases : public testing::TestWithParam<TableCase> {};

TEST_P(IterationTableCases, PrintsTheHeadTheRowsAndTheFoot) {
    const TableCase& c = GetParam();
    ClearGame();
    g_iterationCount = c.iterations;
    for (std::size_t k = 0; k < c.entries.size(); ++k) {
        IterationTable[k + 1] = c.entries[k];
    }
    EXPECT_EQ(IterationTableText(c.rows), TABLE_HEAD + c.body + TABLE_FOOT);
}

const std::vector<IterationEntry> WORKED_EXAMPLE_ENTRIES = {
    {0, {4, 1, 6}, 1, {1, 5, 4}, 3.0f},           {1, {6, 6, 9}, 0, {5, 7, 9}, 3.75f},
    {2, {11, 10, 9}, 2, {11, 10, 9}, 3.3333335f}, {0, {15, 11, 15}, 1, {12, 15, 13}, 3.25f},
    {1, {17, 16, 18}, 1, {13, 20, 17}, 3.6f},     {1, {19, 21, 21}, 0, {17, 22, 22}, 3.4166667f},
};

INSTANTIATE_TEST_SUITE_P(
    Tables, IterationTableCases,
    testing::Values(TableCase{"WorkedExample", 6, WORKED_EXAMPLE_ENTRIES, 6,
                              "\n  |  1  | 1 |    4    1    6  | 2 |    1    5    4 |  3.00  |"
                              "\n  |  2  | 2 |    6    6    9  | 1 |    5    7    9 |  3.75  |"
                              "\n  |  3  | 3 |   11   10    9  | 3 |   11   10    9 |  3.33  |"
                              "\n  |  4  | 1 |   15   11   15  | 2 |   12   15   13 |  3.25  |"
                              "\n  |  5  | 2 |   17   16   18  | 2 |   13   20   17 |  3.60  |"
                              "\n  |  6  | 2 |   19   21   21  | 1 |   17   22   22 |  3.42  |"},
                    TableCase{"FewerRowsThanIterations", 6, WORKED_EXAMPLE_ENTRIES, 2,
                              "\n  |  1  | 1 |    4    1    6  | 2 |    1    5    4 |  3.00  |"
                              "\n  |  2  | 2 |    6    6    9  | 1 |    5    7    9 |  3.75  |"},
                    TableCase{"RowsAfterTheLastIterationAreUntouched",
                              1,
                              {{1, {2, 3, 0}, 0, {1, 2, 0}, 2.0f}},
                              3,
                              "\n  |  1  | 2 |    2    3    0  | 1 |    1    2    0 |  2.00  |"
                              "\n  |  2  | 1 |    0    0    0  | 1 |    0    0    0 |  0.00  |"
                              "\n  |  3  | 1 |    0    0    0  | 1 |    0    0    0 |  0.00  |"},
                    TableCase{"NoRowsForZero", 6, WORKED_EXAMPLE_ENTRIES, 0, ""},
                    TableCase{"NoRowsForNegative", 6, WORKED_EXAMPLE_ENTRIES, -4, ""},
                    // One row and two columns: the missing totals show as 0.
                    TableCase{"FewerThanThreeStrategies",
                              1,
                              {{0, {5, 7}, 0, {5}, 6.0f}},
                              1,
                              "\n  |  1  | 1 |    5    7    0  | 1 |    5    0    0 |  6.00  |"},
                    // Only the first three strategies of each player are shown.
                    TableCase{"MoreThanThreeStrategies",
                              1,
                              {{4, {1, 2, 3, 4, 5}, 3, {6, 7, 8, 9, 10}, 5.5f}},
                              1,
                              "\n  |  1  | 5 |    1    2    3  | 4 |    6    7    8 |  5.50  |"},
                    // V* has no width: 10.00 and 100.00 widen their rows, and so do long totals.
                    TableCase{
                        "WideValues",
                        2,
                        {{0, {12, 1234, 0}, 1, {10, 99999, 5}, 10.0f},
                         {9, {-1, 100, 7}, 9, {0, 1, -12}, 123.456f}},
                        2,
                        "\n  |  1  | 1 |   12  1234    0  | 2 |   10  99999    5 |  10.00  |"
                        "\n  |  2  | 10 |   -1  100    7  | 10 |    0    1  -12 |  123.46  |"}),
    [](const testing::TestParamInfo<TableCase>& info) { return info.param.name; });

TEST(IterationTableText, RowsAbove99ShowThe99ThatExist) {
    ClearGame();
    g_iterationCount = 99;
    IterationTable[99] = {2, {7, 8, 9}, 1, {4, 5, 6}, 6.5f};
    const std::string text = IterationTableText(150);
    const std::string last = "\n  | 99  | 3 |    7    8    9  | 2 |    4    5    6 |  6.50  |";
    ASSERT_GE(text.size(), last.size() + TABLE_FOOT.size());
    EXPECT_EQ(text.substr(text.size() - last.size() - TABLE_FOOT.size()), last + TABLE_FOOT);
    EXPECT_EQ(IterationTableText(150), IterationTableText(99));
}

} // namespace
