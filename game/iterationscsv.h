#pragma once

#include <string>

class FictitiousPlay;

// The iterations of a run as comma-separated values, one row per iteration k = 1..N after a
// header row: k, the row and the column played (counted from 1), the totals A1..Am of the rows
// and B1..Bn of the columns, the lower and the upper estimate, their midpoint, the best lower
// and upper bound so far and the mean price so far. Totals and estimates are on the payoffs as
// typed; the mean price so far is the report's mean price over iterations 1..k.
// Reads the totals from IterationTable and the figures from play's history: call after
// RunBrownRobinson(play) on a play that keeps its figures.
std::string IterationsCsv(const FictitiousPlay& play);
