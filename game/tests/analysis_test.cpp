#include "analysis.h"
#include "brownrobinson.h"
#include "dialogue.h"
#include "exactsolution.h"
#include "fictitiousplay.h"
#include "gamestate.h"
#include "iterationscsv.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Matrix = std::vector<std::vector<int>>;

// Enters typed as the dialogue does, shifted, and runs N iterations from firstRow as the
// program does: one play that keeps its figures, recorded in the tables.
FictitiousPlay PlayGame(const Matrix& typed, int firstRow, int iterations) {
    SetGame(typed);
    ShiftToNonNegative();
    g_iterationCount = iterations;
    FictitiousPlay play(firstRow, g_shift, true);
    RunBrownRobinson(play);
    return play;
}

std::string Analysis(const Matrix& typed, int firstRow, int iterations) {
    FictitiousPlay play = PlayGame(typed, firstRow, iterations);
    return AnalysisText("Ann", "Bob", play, SolveGameExactly(TypedGame(g_shift)));
}

const Matrix WORKED = {{1, -2, 3}, {-1, 2, 0}, {2, 1, -3}};

// The worked example played six times. The value 3/8: x = (7/20, 17/40, 9/40) wins 15/40 against
// each column (14 - 17 + 18, -28 + 34 + 9, 42 - 27 fortieths), and y = (3/8, 3/8, 1/4) pays
// 3/8 on each row. After iteration 6 the least B is 1 (of 1, 3, 3) and the greatest A is 4
// (of -1, 4, 4); the best lower bound 1/5 comes from iteration 5 (B 2, 1, 3), the best upper
// bound 2/3 from iteration 3 (A 2, 1, 0).
TEST(AnalysisText, WorkedExample) {
    const std::string text = Analysis(WORKED, 0, 6);
    const std::string expected = "\n\n ===== A N A L Y S I S ===="
                                 "\n\n The game as typed (rows: Ann, columns: Bob):"
                                 "\n       1  2  3"
                                 "\n    1  1 -2  3"
                                 "\n    2 -1  2  0"
                                 "\n    3  2  1 -3"
                                 "\n The iteration played every payoff raised by 3, so that none "
                                 "is negative."
                                 "\n\n Pure strategies: lower value max(i) min(j) GM = -1"
                                 "\n                  upper value min(j) max(i) GM = 2"
                                 "\n No saddle point: the value lies strictly between them."
                                 "\n\n The exact value of the game is 3/8 = 0.375000"
                                 "\n An optimal strategy for Ann: ( 7/20  17/40  9/40 )"
                                 "\n An optimal strategy for Bob: ( 3/8  3/8  1/4 )"
                                 "\n\n Brown-Robinson after N = 6 iterations:"
                                 "\n                                              figure"
                                 "          error"
                                 "\n   lower estimate (least B / N)             0.166667"
                                 "      -0.208333"
                                 "\n   upper estimate (greatest A / N)          0.666667"
                                 "       0.291667"
                                 "\n   best lower bound (k = 5)                 0.200000"
                                 "      -0.175000"
                                 "\n   best upper bound (k = 3)                 0.666667"
                                 "       0.291667"
                                 "\n   mean price                               0.391667"
                                 "       0.016667"
                                 "\n\n The value of the game lies between the best lower and the "
                                 "best upper bound"
                                 "\n found so far: 0.200000 <= value <= 0.666667."
                                 "\n\n Strategies played in N = 6 iterations:"
                                 "\n   Ann:"
                                 "\n      1:  2/6 = 0.333333"
                                 "\n      2:  3/6 = 0.500000"
                                 "\n      3:  1/6 = 0.166667"
                                 "\n   Bob:"
                                 "\n      1:  2/6 = 0.333333"
                                 "\n      2:  3/6 = 0.500000"
                                 "\n      3:  1/6 = 0.166667"
                                 "\n\n The same play continued:"
                                 "\n   iterations     best lower     best upper            gap"
                                 "     mean price";
    ASSERT_EQ(text.substr(0, expected.size()), expected);

    // Then one row each after 60, 600 and 6000 iterations, whose bounds bracket 0.375 and
    // close in.
    std::istringstream rows(text.substr(expected.size()));
    double previousGap = 1.0;
    for (const long long iterations : {60, 600, 6000}) {
        long long shown = 0;
        double lower = 0;
        double upper = 0;
        double gap = 0;
        double mean = 0;
        ASSERT_TRUE(rows >> shown >> lower >> upper >> gap >> mean);
        EXPECT_EQ(shown, iterations);
        EXPECT_LE(lower, 0.375);
        EXPECT_GE(upper, 0.375);
        EXPECT_NEAR(gap, upper - lower, 1e-6);
        EXPECT_LE(gap, previousGap);
        previousGap = gap;
    }
    std::string rest;
    EXPECT_FALSE(rows >> rest) << rest;
    EXPECT_EQ(text.back(), '\n');
}

struct PureCase {
    std::string name;
    Matrix typed;
    std::string lines; // the pure strategies' lines
};

void PrintTo(const PureCase& c, std::ostream* os) {
    *os << c.name;
}

class PureStrategies : public testing::TestWithParam<PureCase> {};

TEST_P(PureStrategies, LowerUpperAndSaddlePoints) {
    const std::string text = Analysis(GetParam().typed, 0, 3);
    EXPECT_NE(text.find(GetParam().lines), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Games, PureStrategies,
    testing::Values(PureCase{"SaddlePoint",
                             {{4, 2, 3}, {1, 0, 2}, {5, 1, 6}},
                             "lower value max(i) min(j) GM = 2\n"
                             "                  upper value min(j) max(i) GM = 2\n"
                             " Saddle point (row, column): (1, 2); the value of the game is 2.\n\n"
                             " The exact value of the game is 2 = 2.000000"},
                    PureCase{
                        "TwoSaddlePoints",
                        {{-1, -1}, {-3, -2}},
                        "GM = -1\n Saddle points (row, column): (1, 1) (1, 2); the value of the "
                        "game is -1."},
                    PureCase{"NoSaddlePoint",
                             {{2, -1}, {-1, 1}},
                             "lower value max(i) min(j) GM = -1\n"
                             "                  upper value min(j) max(i) GM = 1\n"
                             " No saddle point: the value lies strictly between them.\n\n"
                             " The exact value of the game is 1/5 = 0.200000"}),
    [](const testing::TestParamInfo<PureCase>& info) { return info.param.name; });

// The game as typed is shown whatever the shift, its columns as wide as the widest payoff.
TEST(AnalysisText, GameAsTypedWithoutShift) {
    const std::string text = Analysis({{1000000, 0}}, 0, 2);
    EXPECT_NE(text.find("\n            1       2"
                        "\n    1 1000000       0"
                        "\n The iteration played the payoffs as typed (no payoff is negative)."),
              std::string::npos)
        << text;
}

// A diagonal game is won by playing each strategy in inverse proportion to its payoff; with ten
// payoffs near 1,000,000 the fractions are too long for one line, so each strategy gets its own.
TEST(AnalysisText, LongStrategiesOneALine) {
    Matrix diagonal(10, std::vector<int>(10, 0));
    for (int i = 0; i < 10; ++i) {
        diagonal[static_cast<std::size_t>(i)][static_cast<std::size_t>(i)] = 999'991 + i;
    }
    const std::string text = Analysis(diagonal, 0, 5);
    for (const char* name : {"Ann", "Bob"}) {
        const std::size_t at = text.find("\n An optimal strategy for " + std::string(name) + ":\n");
        ASSERT_NE(at, std::string::npos) << text;
        std::istringstream lines(text.substr(at));
        std::string line;
        std::getline(lines, line);
        std::getline(lines, line);
        for (int s = 1; s <= 10; ++s) {
            ASSERT_TRUE(std::getline(lines, line));
            SCOPED_TRACE(line);
            // "      1: p/q = 0.100000": each share lies within 1e-5 of a tenth.
            int shown = 0;
            char colon = 0;
            std::string fraction;
            char equals = 0;
            double decimal = 0;
            ASSERT_TRUE(std::istringstream(line) >> shown >> colon >> fraction >> equals >>
                        decimal);
            EXPECT_EQ(shown, s);
            EXPECT_NEAR(mpq_class(fraction).get_d(), 0.1, 1e-5);
            EXPECT_NEAR(decimal, 0.1, 1e-5);
        }
    }
}

// Hand-checked against the worked example's table: the totals there less 3 k, the estimates
// least B / k and greatest A / k, and the mean price of the first k V* less 3.
TEST(IterationsCsv, WorkedExample) {
    EXPECT_EQ(IterationsCsv(PlayGame(WORKED, 0, 6)),
              "k,row,column,A1,A2,A3,B1,B2,B3,lower estimate,upper estimate,midpoint,best lower,"
              "best upper,mean price\n"
              "1,1,2,-2,2,1,1,-2,3,-2.000000,2.000000,0.000000,-2.000000,2.000000,0.000000\n"
              "2,2,1,-1,1,3,0,0,3,0.000000,1.500000,0.750000,0.000000,1.500000,0.375000\n"
              "3,3,3,2,1,0,2,1,0,0.000000,0.666667,0.333333,0.000000,0.666667,0.361111\n"
              "4,1,2,0,3,1,3,-1,3,-0.250000,0.750000,0.250000,0.000000,0.666667,0.333333\n"
              "5,2,2,-2,5,2,2,1,3,0.200000,1.000000,0.600000,0.200000,0.666667,0.386667\n"
              "6,2,1,-1,4,4,1,3,3,0.166667,0.666667,0.416667,0.200000,0.666667,0.391667\n");
}

// Every total and column of a 10 x 1 game with the largest payoffs; no negative zero. Shifted
// by 1,000,000 the midpoints are (0 + 2,000,000) / 2 and (2,000,000 + 4,000,000) / 4, so the
// mean price after 2 is 1,250,000 less the shift.
TEST(IterationsCsv, ColumnsFollowTheSizeOfTheGame) {
    Matrix typed(10, std::vector<int>{-1'000'000});
    typed[3][0] = 1'000'000;
    EXPECT_EQ(IterationsCsv(PlayGame(typed, 9, 2)),
              "k,row,column,A1,A2,A3,A4,A5,A6,A7,A8,A9,A10,B1,lower estimate,upper estimate,"
              "midpoint,best lower,best upper,mean price\n"
              "1,10,1,-1000000,-1000000,-1000000,1000000,-1000000,-1000000,-1000000,-1000000,"
              "-1000000,-1000000,-1000000,-1000000.000000,1000000.000000,0.000000,"
              "-1000000.000000,1000000.000000,0.000000\n"
              "2,4,1,-2000000,-2000000,-2000000,2000000,-2000000,-2000000,-2000000,-2000000,"
              "-2000000,-2000000,0,0.000000,1000000.000000,500000.000000,0.000000,"
              "1000000.000000,250000.000000\n");
}

} // namespace
