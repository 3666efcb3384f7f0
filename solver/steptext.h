#pragma once

// A recorded step as text (UTF-8), for the steps window and its copy.

#include "steprecorder.h"

struct Reduction;

#include <string>
#include <vector>

// The name of cell [row][col] as the user sees it, "C<row + 1>/P<col + 1>".
std::string CellName(int row, int col);

// One line that says what happens at the step, such as
// "Cell C2/P3 enters with evaluation 2; θ = 1; C3/P3 leaves; total 18 → 16", or at the last
// step "No free cell has a positive evaluation: the pairing is optimal, total 14".
std::string DescribeStep(const SolutionStep& step);

// For a step whose shift moves nothing (θ = 0), "degenerate step: θ = 0, the total stays";
// empty for any other step.
std::string DescribeDegenerate(const SolutionStep& step);

// One sentence on the staircase start, step 0: why its cells are basic and what its pairing
// costs, with the step's own prices, such as "Staircase start: each customer Ck is paired with
// producer Pk (allocation 1), so the pairing costs the prices on the diagonal, 2 + 8 + 8 = 18;
// the cells Ck+1/Pk beside them are basic with allocation 0, so that the 2n − 1 = 5 basic cells
// link every customer and producer in one chain, which fixes the potentials."
std::string DescribeStart(const SolutionStep& step);

// Step index (0 for the staircase start) of count as plain text: "Step k of K", the tableau with a
// tab between columns (customers as columns, producers as rows; each cell its price, then
// "[allocation]" for a basic cell or "(evaluation)" for a free one, then "+" or "-" on the
// cycle), the v of each producer at the end of its row, the u of each customer in a last row,
// the total, for step 0 the line of DescribeStart, and the line of DescribeStep. Every line ends
// with a line feed.
std::string StepText(const SolutionStep& step, int index, int count);

// StepText of a step of r's reduced problem (reduction.h): the heads name dummies as
// CustomerName and ProducerName do ("C4 (none)"), a forbidden pair's price is "M", and in a
// greatest-total problem each price of a pair that is not a dummy's is followed by the pair's own
// profit in braces, "3 {9}", and the total is the "Total loss" (StepTotalLabel). For a plain
// problem exactly StepText.
std::string StepText(const SolutionStep& step, int index, int count, const Reduction& r);

// The cycle of a step with its signs, such as "Cycle: C2/P3 +, C2/P2 −, C3/P2 +, C3/P3 −"; the
// entering cell comes first. Empty for the last step, which has no cycle.
std::string DescribeCycle(const SolutionStep& step);

// The line that says what the marks of StepText mean. No line feed.
std::string StepLegend();

// StepLegend, followed for r's reduced problem by what its prices in braces, "M" and "(none)"
// mean where it has them. For a plain problem exactly StepLegend.
std::string StepLegend(const Reduction& r);

// Every step as StepText writes it, after a first line with StepLegend, each step preceded by an
// empty line.
std::string AllStepsText(const std::vector<SolutionStep>& steps);

// AllStepsText of the steps of r's reduced problem: StepLegend(r), then each step as
// StepText(step, index, count, r) writes it. For a plain problem exactly AllStepsText.
std::string AllStepsText(const std::vector<SolutionStep>& steps, const Reduction& r);
