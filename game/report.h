#pragma once

#include <string>

// The report of a run of RunBrownRobinson: the mean price of the game, the mixed strategies and,
// on request, the table of iterations. The texts are functions of the game's tables.

// A positive mean price is rounded up from a fractional part above this on, not from 0.5.
inline constexpr double ROUND_UP_FRACTION = 0.4444444;

// The average of vStar over iterations 1..N, taken back by shift to the payoffs as typed.
// The sum is kept in double, the average and the result are stored as float. 0 - shift when no
// iteration ran.
float MeanPrice(int shift);

// meanPrice truncated toward zero, plus 1 when its fractional part exceeds ROUND_UP_FRACTION.
int IntegerPrice(float meanPrice);

// The results heading, the mean price line and both players' mixed strategies.
std::string ResultsText(const char* name1, const char* name2, int shift);

// The table header, the rows of iterations 1..rows (at most the 99 that exist) and the closing
// line.
std::string IterationTableText(int rows);

void PrintIterationTable(int rows);

// Prints the results, asks how many rows of the table to show, prints them, prints appendix
// (nothing unless asked for) and waits for a last key. false when the input ends before the
// number of rows is read.
bool ReportResults(const char* name1, const char* name2, int shift,
                   const std::string& appendix = {});
