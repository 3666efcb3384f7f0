#pragma once

// A problem's kind, its reduction and its result as text (UTF-8), in the problem's own terms,
// beside the step texts of steptext.h.

#include "blockingset.h"
#include "otherpairing.h"
#include "reduction.h"

#include <string>

// The name of row i of a reduced problem: "C3", or for a dummy customer "C4 (none)".
std::string CustomerName(const Reduction& r, int i);

// The name of column j of a reduced problem: "P3", or for a dummy producer "P4 (none)".
std::string ProducerName(const Reduction& r, int j);

// Why no pairing avoids the forbidden pairs, such as "No pairing avoids the forbidden pairs:
// customer C2 has no allowed producer." or "No pairing avoids the forbidden pairs: customers C1,
// C2 and C3 may only be paired with producers P1 and P2."
std::string DescribeBlockingSet(const BlockingSet& set);

// What the reduction did, in one sentence, such as "The problem is reduced to a 5 x 5
// least-price problem: the profits c become losses 12 − c against the largest profit 12;
// dummy producers P4 and P5 (none) are added with the price 0, and a customer paired with one is
// unserved; each forbidden pair gets the price M = 61, more than any pairing without one
// costs." Empty for a plain problem, which is solved as it stands.
std::string DescribeReduction(const Reduction& r);

// The result in the problem's own terms, such as "Greatest total 40 (total loss 8 in the reduced
// problem); customer C5 is unserved." or "Least total 14." for a plain problem.
std::string DescribeResult(const Reduction& r, const PairingResult& result);

// What a step's total is: "Total loss" in a greatest-total problem, whose steps add up the
// losses of the reduced problem, and "Total" otherwise.
std::string StepTotalLabel(const Reduction& r);

// The pairs of a result, such as "C1/P2, C2/P3, C3/P1"; unserved customers are left out.
std::string DescribePairs(const Reduction& r, const PairingResult& result);

// "Other pairings reach the same total 14, for example C1/P3, C2/P2, C3/P1."
std::string DescribeOtherPairing(const Reduction& r, const OtherPairing& other);
