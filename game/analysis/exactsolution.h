#pragma once

#include <gmpxx.h>

#include <vector>

// The exact solution of a two-person zero-sum matrix game: its value and an optimal mixed
// strategy of each player, as rationals.
//
// The game is solved as a linear program in exact rational arithmetic. With every payoff raised
// by s so that all of them are positive, the value w of the raised game is positive, and
//   maximise q1 + ... + qn subject to B q <= 1 (every row), q >= 0
// has the optimum 1/w. Then y = w q is an optimal strategy of player 2, and the optimal prices
// p of the rows (p B >= 1 in every column, p1 + ... + pm = 1/w) give player 1's x = w p. The
// value of the game as typed is w - s.
//
// Usage: ExactSolution s = SolveGameExactly({{2, -1}, {-1, 1}}); // s.value == 1/5

struct ExactSolution {
    mpq_class value;
    // Player 1's optimal mixed strategy over the rows: m probabilities that sum to 1.
    std::vector<mpq_class> rowStrategy;
    // Player 2's optimal mixed strategy over the columns: n probabilities that sum to 1.
    std::vector<mpq_class> columnStrategy;
};

// payoffs holds m >= 1 rows of n >= 1 entries each: what player 1 wins when he plays the row
// and player 2 the column. Any int payoffs; the arithmetic is exact throughout.
ExactSolution SolveGameExactly(const std::vector<std::vector<int>>& payoffs);
