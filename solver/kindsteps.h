#pragma once

// The recorded steps of a reduced problem (reduction.h) read in the problem's own terms: the
// pairing of the last step, and the text of all steps with the reduction and the result.

#include "reduction.h"
#include "steprecorder.h"

#include <string>
#include <vector>

// The pairing of the last step in the problem's own terms. Precondition: steps are the recorded
// solve of r's reduced prices, at least one.
PairingResult ResultOfSteps(const Reduction& r, const std::vector<SolutionStep>& steps);

// AllStepsText(steps, r) (steptext.h) of the steps of r: for a problem that is not plain, after a
// first line with the sentence of DescribeReduction and followed by an empty line and the line of
// DescribeResult, which gives the total in the problem's own terms. For a plain problem exactly
// AllStepsText.
std::string AllStepsTextOfKind(const Reduction& r, const std::vector<SolutionStep>& steps);
