#include "kindtext.h"

#include <vector>

namespace {

// "C3" or "P3" for index 2. Built by appending: GCC 12 warns falsely on a one-letter literal
// joined to a string with operator+.
std::string Name(char letter, int index) {
    std::string name(1, letter);
    name += std::to_string(index + 1);
    return name;
}

// "A", "A and B", "A, B and C".
std::string JoinNames(const std::vector<std::string>& names) {
    std::string text;
    for (size_t k = 0; k < names.size(); ++k) {
        if (k > 0) {
            text += k + 1 == names.size() ? " and " : ", ";
        }
        text += names[k];
    }
    return text;
}

// "customer C2" or "customers C1 and C2" (letter 'C'), likewise for producers.
std::string Group(const std::vector<int>& indices, bool customers) {
    std::vector<std::string> names;
    for (const int k : indices) {
        names.push_back(Name(customers ? 'C' : 'P', k));
    }
    std::string text = customers ? "customer" : "producer";
    if (indices.size() != 1) {
        text += 's';
    }
    return text + ' ' + JoinNames(names);
}

} // namespace

std::string CustomerName(const Reduction& r, int i) {
    const std::string name = Name('C', i);
    return i >= r.kind.customers ? name + " (none)" : name;
}

std::string ProducerName(const Reduction& r, int j) {
    const std::string name = Name('P', j);
    return j >= r.kind.producers ? name + " (none)" : name;
}

std::string DescribeBlockingSet(const BlockingSet& set) {
    std::string text =
        "No pairing avoids the forbidden pairs: " + Group(set.members, set.ofCustomers);
    if (set.partners.empty()) {
        text += set.members.size() == 1 ? " has" : " have";
        text += set.ofCustomers ? " no allowed producer." : " no allowed customer.";
        return text;
    }
    return text + " may only be paired with " + Group(set.partners, !set.ofCustomers) + '.';
}

std::string DescribeReduction(const Reduction& r) {
    const ProblemKind& kind = r.kind;
    std::vector<std::string> parts;
    if (kind.sense == ProblemSense::GreatestTotal) {
        const std::string largest = std::to_string(r.largestPrice);
        parts.push_back("the profits c become losses " + largest +
                        " − c against the largest profit " + largest);
    }
    if (kind.producers != kind.customers) {
        const bool producers = kind.producers < kind.customers;
        std::vector<std::string> names;
        for (int k = producers ? kind.producers : kind.customers; k < r.size; ++k) {
            names.push_back(Name(producers ? 'P' : 'C', k));
        }
        std::string part = std::string(producers ? "dummy producer" : "dummy customer") +
                           (names.size() == 1 ? " " : "s ") + JoinNames(names) + " (none) " +
                           (names.size() == 1 ? "is" : "are") + " added with the price " +
                           std::to_string(DUMMY_PRICE);
        part += producers ? ", and a customer paired with one is unserved"
                          : ", and a producer paired with one stays idle";
        parts.push_back(part);
    }
    if (r.bigM != 0) {
        parts.push_back("each forbidden pair gets the price M = " + std::to_string(r.bigM) +
                        ", more than any pairing without one costs");
    }
    if (parts.empty()) {
        return {};
    }
    std::string text = "The problem is reduced to a " + std::to_string(r.size) + " x " +
                       std::to_string(r.size) + " least-price problem: ";
    for (size_t k = 0; k < parts.size(); ++k) {
        if (k > 0) {
            text += "; ";
        }
        text += parts[k];
    }
    return text + '.';
}

std::string DescribeResult(const Reduction& r, const PairingResult& result) {
    const bool greatest = r.kind.sense == ProblemSense::GreatestTotal;
    std::string text = greatest ? "Greatest total " : "Least total ";
    text += std::to_string(result.total);
    if (result.reducedTotal != result.total) {
        text += greatest ? " (total loss " : " (total ";
        text += std::to_string(result.reducedTotal) + " in the reduced problem)";
    }
    std::vector<int> unserved;
    for (int i = 0; i < r.kind.customers; ++i) {
        if (result.producerOf[i] < 0) {
            unserved.push_back(i);
        }
    }
    std::vector<int> idle;
    for (int j = 0; j < r.kind.producers; ++j) {
        if (result.customerOf[j] < 0) {
            idle.push_back(j);
        }
    }
    if (!unserved.empty()) {
        text +=
            "; " + Group(unserved, true) + (unserved.size() == 1 ? " is" : " are") + " unserved";
    }
    if (!idle.empty()) {
        text += "; " + Group(idle, false) + (idle.size() == 1 ? " stays" : " stay") + " idle";
    }
    return text + '.';
}

std::string StepTotalLabel(const Reduction& r) {
    return r.kind.sense == ProblemSense::GreatestTotal ? "Total loss" : "Total";
}

std::string DescribePairs(const Reduction& r, const PairingResult& result) {
    std::vector<std::string> pairs;
    for (int i = 0; i < r.kind.customers; ++i) {
        if (result.producerOf[i] >= 0) {
            pairs.push_back(Name('C', i) + '/' + Name('P', result.producerOf[i]));
        }
    }
    std::string text;
    for (size_t k = 0; k < pairs.size(); ++k) {
        text += k > 0 ? ", " + pairs[k] : pairs[k];
    }
    return text;
}

std::string DescribeOtherPairing(const Reduction& r, const OtherPairing& other) {
    return "Other pairings reach the same total " + std::to_string(other.result.total) +
           ", for example " + DescribePairs(r, other.result) + '.';
}
