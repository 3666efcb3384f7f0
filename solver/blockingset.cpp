#include "blockingset.h"

#include <algorithm>
#include <utility>

namespace {

// The allowed pairs seen from one side: allowed(a, b) for member a of the side and partner b.
class SideView {
public:
    SideView(const ProblemKind& kind, bool ofCustomers)
        : m_kind(kind), m_ofCustomers(ofCustomers) {}

    int Members() const { return m_ofCustomers ? m_kind.customers : m_kind.producers; }
    int Partners() const { return m_ofCustomers ? m_kind.producers : m_kind.customers; }
    bool Allowed(int a, int b) const {
        return m_ofCustomers ? !m_kind.forbidden[a][b] : !m_kind.forbidden[b][a];
    }

private:
    const ProblemKind& m_kind;
    bool m_ofCustomers;
};

// Kuhn's augmenting path from member a; memberOf[b] is the member paired with partner b or -1.
bool Augment(const SideView& side, int a, std::vector<int>& memberOf, std::vector<bool>& seen) {
    for (int b = 0; b < side.Partners(); ++b) {
        if (side.Allowed(a, b) && !seen[size_t(b)]) {
            seen[size_t(b)] = true;
            if (memberOf[size_t(b)] < 0 || Augment(side, memberOf[size_t(b)], memberOf, seen)) {
                memberOf[size_t(b)] = a;
                return true;
            }
        }
    }
    return false;
}

// The smallest blocking set of members of one side, or nullopt when every member of it can be
// paired at once.
std::optional<BlockingSet> BlockingSetOfSide(const ProblemKind& kind, bool ofCustomers) {
    const SideView side(kind, ofCustomers);
    std::vector<int> memberOf(size_t(side.Partners()), -1);
    std::vector<int> unpaired;
    for (int a = 0; a < side.Members(); ++a) {
        std::vector<bool> seen(size_t(side.Partners()), false);
        if (!Augment(side, a, memberOf, seen)) {
            unpaired.push_back(a);
        }
    }

    std::optional<BlockingSet> best;
    for (const int start : unpaired) {
        // The members and partners that alternating paths reach from an unpaired member: every
        // reached partner is paired (else the path would augment), and its member is reached, so
        // the members outnumber their partners by exactly one.
        std::vector<bool> memberReached(size_t(side.Members()), false);
        std::vector<bool> partnerReached(size_t(side.Partners()), false);
        std::vector<int> queue = {start};
        memberReached[size_t(start)] = true;
        for (size_t k = 0; k < queue.size(); ++k) {
            for (int b = 0; b < side.Partners(); ++b) {
                if (side.Allowed(queue[k], b) && !partnerReached[size_t(b)]) {
                    partnerReached[size_t(b)] = true;
                    const int next = memberOf[size_t(b)];
                    if (!memberReached[size_t(next)]) {
                        memberReached[size_t(next)] = true;
                        queue.push_back(next);
                    }
                }
            }
        }
        BlockingSet set{ofCustomers, {}, {}};
        for (int a = 0; a < side.Members(); ++a) {
            if (memberReached[size_t(a)]) {
                set.members.push_back(a);
            }
        }
        for (int b = 0; b < side.Partners(); ++b) {
            if (partnerReached[size_t(b)]) {
                set.partners.push_back(b);
            }
        }
        if (!best || set.members.size() < best->members.size()) {
            best = std::move(set);
        }
    }
    return best;
}

} // namespace

std::optional<BlockingSet> FindBlockingSet(const ProblemKind& kind) {
    // The smaller side must be paired whole; with equal numbers either side shows the block.
    std::optional<BlockingSet> customers;
    std::optional<BlockingSet> producers;
    if (kind.customers <= kind.producers) {
        customers = BlockingSetOfSide(kind, true);
    }
    if (kind.producers <= kind.customers) {
        producers = BlockingSetOfSide(kind, false);
    }
    if (customers && producers) {
        return producers->members.size() < customers->members.size() ? producers : customers;
    }
    return customers ? customers : producers;
}
