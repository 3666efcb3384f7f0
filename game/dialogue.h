#pragma once

#include "console.h"

// The console dialogue that sets up one game: names, numbers of strategies, payoffs, the shift
// that removes negative payoffs, player 1's first strategy and the number of iterations.

// Payoffs are asked within this range, so that 99 iterations of the shifted matrix stay within
// the int range of the totals.
inline constexpr int MIN_PAYOFF = -1'000'000;
inline constexpr int MAX_PAYOFF = 1'000'000;

// The magnitude of the most negative payoff entered, 0 when none is negative.
extern int g_shift;
// The 0-based row that player 1 plays in iteration 1.
extern int g_firstRow;

// When a payoff in use is negative, sets g_shift to the magnitude of the most negative one and
// adds it to every payoff in use, so that the smallest becomes 0. Otherwise changes nothing.
void ShiftToNonNegative();

// The row of the largest payoff in use; among equal payoffs the first met row by row wins.
int LargestPayoffRow();

// Asks whether player 1 opens with a strategy of the user's choice and sets g_firstRow: the
// strategy typed after 'Y', LargestPayoffRow() after 'N'. false when the input ends first.
bool ChooseFirstStrategy(const char* name1);

// Runs the whole dialogue and fills the names, the counts, GameMatrix (shifted), g_shift and
// g_firstRow. false when the input ends before the dialogue is complete.
bool ReadGame(char (&name1)[NAME_SIZE], char (&name2)[NAME_SIZE]);
