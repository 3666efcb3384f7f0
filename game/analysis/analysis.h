#pragma once

#include "exactsolution.h"
#include "fictitiousplay.h"

#include <string>
#include <vector>

// The analysis of a game after its run: what the report's mean price estimates, exactly, and
// how close the Brown-Robinson estimates come. A function of the game's tables, free of input
// and output.

// The payoffs in use as the user typed them: GameMatrix less shift, m rows of n.
std::vector<std::vector<int>> TypedGame(int shift);

// The analysis section: the game as typed and the shift, the pure strategies' lower and upper
// values with any saddle points, the exact value and optimal strategies, the Brown-Robinson
// estimates after N iterations with their errors and a sentence of what the best bounds
// guarantee, all frequencies, and the best bounds after 10 N, 100 N and 1000 N iterations of
// the same play, which it plays on to 1000 N. Call after RunBrownRobinson(play).
std::string AnalysisText(const char* name1, const char* name2, FictitiousPlay& play,
                         const ExactSolution& exact);
