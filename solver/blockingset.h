#pragma once

// Whether some complete pairing avoids every forbidden pair, and if none does, why.
//
// A complete pairing pairs every member of the smaller side (every customer when there are no
// more customers than producers, every producer when there are fewer producers) with an allowed
// partner. By Hall's theorem it exists unless some members of that side have fewer allowed
// partners, all together, than there are of them: a blocking set. The set is read off a maximum
// matching of the allowed pairs as the members that alternating paths reach from an unpaired
// member; of those, the smallest is given.

#include "problemkind.h"

#include <optional>
#include <vector>

struct BlockingSet {
    bool ofCustomers;          // members are customers and partners producers, or the reverse
    std::vector<int> members;  // indices, increasing
    std::vector<int> partners; // every allowed partner of the members, increasing; fewer of them
};

// nullopt when some complete pairing avoids every forbidden pair.
std::optional<BlockingSet> FindBlockingSet(const ProblemKind& kind);
