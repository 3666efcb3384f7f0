// Problems of every kind (greatest total, forbidden pairs, unequal numbers) solved through the
// reduction to the square least-price problem, checked against references written here that
// work on the problem as it stands: every injection of the smaller side for small problems, and
// the Hungarian method on the rectangular table for large ones. Neither adds dummies, converts
// prices or uses a big M.

#include "blockingset.h"
#include "kindsteps.h"
#include "kindtext.h"
#include "otherpairing.h"
#include "reduction.h"
#include "steprecorder.h"
#include "steptext.h"
#include "testsupport.h"
#include "workedexample.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// A problem as the user states it: prices[i][j] for customer i and producer j.
struct KindProblem {
    ProblemKind kind;
    int prices[MAX_SIZE][MAX_SIZE] = {};

    bool Allowed(int i, int j) const { return !kind.forbidden[i][j]; }
    bool Greatest() const { return kind.sense == ProblemSense::GreatestTotal; }
};

std::string Describe(const KindProblem& p) {
    std::string text = std::to_string(p.kind.producers) + " producers, " +
                       std::to_string(p.kind.customers) + " customers, " +
                       (p.Greatest() ? "greatest" : "least") + " total; rows are customers:";
    for (int i = 0; i < p.kind.customers; ++i) {
        text += "\n ";
        for (int j = 0; j < p.kind.producers; ++j) {
            text += ' ';
            text += p.Allowed(i, j) ? std::to_string(p.prices[i][j]) : std::string("x");
        }
    }
    return text;
}

// The pairs of a pairing as a set of (customer, producer).
std::set<Cell> PairsOf(const KindProblem& p, const PairingResult& result) {
    std::set<Cell> pairs;
    for (int i = 0; i < p.kind.customers; ++i) {
        if (result.producerOf[i] >= 0) {
            pairs.insert({i, result.producerOf[i]});
        }
    }
    return pairs;
}

// Every optimal pairing by trying each injection of the smaller side into the larger; nullopt
// when every one needs a forbidden pair. For sides of at most 7.
struct BruteForceOptimum {
    std::int64_t total;
    std::set<std::set<Cell>> pairings;
};

std::optional<BruteForceOptimum> BruteForce(const KindProblem& p) {
    const int m = p.kind.producers;
    const int n = p.kind.customers;
    const bool byCustomer = n <= m; // the smaller side picks distinct partners in the larger
    const int small = std::min(m, n);
    const int large = std::max(m, n);
    std::vector<int> partner(static_cast<size_t>(large));
    std::iota(partner.begin(), partner.end(), 0);
    std::optional<BruteForceOptimum> best;
    // Each permutation's first `small` entries is an injection; later ones repeat it, which the
    // set absorbs.
    do {
        std::int64_t total = 0;
        std::set<Cell> pairs;
        bool allowed = true;
        for (int k = 0; k < small && allowed; ++k) {
            const int i = byCustomer ? k : partner[size_t(k)];
            const int j = byCustomer ? partner[size_t(k)] : k;
            allowed = p.Allowed(i, j);
            total += p.prices[i][j];
            pairs.insert({i, j});
        }
        if (!allowed) {
            continue;
        }
        const bool better = !best || (p.Greatest() ? total > best->total : total < best->total);
        if (better) {
            best = BruteForceOptimum{total, {}};
        }
        if (total == best->total) {
            best->pairings.insert(pairs);
        }
    } while (std::next_permutation(partner.begin(), partner.end()));
    return best;
}

// The optimal total by the Hungarian method on the rectangular table, rows the smaller side;
// forbidden pairs cost more than every allowed pairing together. nullopt when no pairing avoids
// them.
std::optional<std::int64_t> Hungarian(const KindProblem& p) {
    const int m = p.kind.producers;
    const int n = p.kind.customers;
    const bool rowsAreCustomers = n <= m;
    const int rows = std::min(m, n);
    const int cols = std::max(m, n);
    constexpr std::int64_t FORBIDDEN = std::int64_t(1) << 40;
    constexpr std::int64_t INF = std::numeric_limits<std::int64_t>::max() / 4;
    auto cost = [&](int r, int c) -> std::int64_t {
        const int i = rowsAreCustomers ? r : c;
        const int j = rowsAreCustomers ? c : r;
        if (!p.Allowed(i, j)) {
            return FORBIDDEN;
        }
        return p.Greatest() ? -std::int64_t(p.prices[i][j]) : p.prices[i][j];
    };
    // 1-based; column 0 holds the row being added.
    std::vector<std::int64_t> u(size_t(rows) + 1), v(size_t(cols) + 1);
    std::vector<int> rowOf(size_t(cols) + 1), way(size_t(cols) + 1);
    for (int r = 1; r <= rows; ++r) {
        rowOf[0] = r;
        int c0 = 0;
        std::vector<std::int64_t> minv(size_t(cols) + 1, INF);
        std::vector<bool> used(size_t(cols) + 1, false);
        do {
            used[size_t(c0)] = true;
            const int r0 = rowOf[size_t(c0)];
            std::int64_t delta = INF;
            int c1 = 0;
            for (int c = 1; c <= cols; ++c) {
                if (!used[size_t(c)]) {
                    const std::int64_t cur = cost(r0 - 1, c - 1) - u[size_t(r0)] - v[size_t(c)];
                    if (cur < minv[size_t(c)]) {
                        minv[size_t(c)] = cur;
                        way[size_t(c)] = c0;
                    }
                    if (minv[size_t(c)] < delta) {
                        delta = minv[size_t(c)];
                        c1 = c;
                    }
                }
            }
            for (int c = 0; c <= cols; ++c) {
                if (used[size_t(c)]) {
                    u[size_t(rowOf[size_t(c)])] += delta;
                    v[size_t(c)] -= delta;
                } else {
                    minv[size_t(c)] -= delta;
                }
            }
            c0 = c1;
        } while (rowOf[size_t(c0)] != 0);
        do {
            const int c1 = way[size_t(c0)];
            rowOf[size_t(c0)] = rowOf[size_t(c1)];
            c0 = c1;
        } while (c0 != 0);
    }
    std::int64_t total = 0;
    for (int c = 1; c <= cols; ++c) {
        if (rowOf[size_t(c)] != 0) {
            const std::int64_t price = cost(rowOf[size_t(c)] - 1, c - 1);
            if (price == FORBIDDEN) {
                return std::nullopt;
            }
            total += price;
        }
    }
    return p.Greatest() ? -total : total;
}

// A pairing of the problem itself: distinct partners, only allowed pairs, the smaller side
// paired whole, and the total its prices add up to.
testing::AssertionResult IsCompletePairing(const KindProblem& p, const PairingResult& result) {
    int pairs = 0;
    std::int64_t total = 0;
    for (int i = 0; i < p.kind.customers; ++i) {
        const int j = result.producerOf[i];
        if (j < 0) {
            continue;
        }
        if (j >= p.kind.producers || result.customerOf[j] != i) {
            return testing::AssertionFailure() << "customer " << i << " has producer " << j;
        }
        if (!p.Allowed(i, j)) {
            return testing::AssertionFailure() << "forbidden pair C" << i + 1 << "/P" << j + 1;
        }
        ++pairs;
        total += p.prices[i][j];
    }
    if (pairs != std::min(p.kind.producers, p.kind.customers)) {
        return testing::AssertionFailure() << pairs << " pairs";
    }
    if (total != result.total) {
        return testing::AssertionFailure()
               << "total " << result.total << ", prices add up to " << total;
    }
    return testing::AssertionSuccess();
}

// The members of the set are the smaller side's, and all their allowed partners are the
// partners, fewer than they.
testing::AssertionResult Blocks(const KindProblem& p, const BlockingSet& set) {
    std::set<int> partners;
    for (const int a : set.members) {
        const int count = set.ofCustomers ? p.kind.producers : p.kind.customers;
        for (int b = 0; b < count; ++b) {
            if (set.ofCustomers ? p.Allowed(a, b) : p.Allowed(b, a)) {
                partners.insert(b);
            }
        }
    }
    if (std::vector<int>(partners.begin(), partners.end()) != set.partners) {
        return testing::AssertionFailure() << "the partners listed are not the allowed ones";
    }
    if (set.partners.size() >= set.members.size()) {
        return testing::AssertionFailure() << "not fewer partners than members";
    }
    return testing::AssertionSuccess();
}

struct KindCase {
    const char* name;
    int producers;
    int customers;
    ProblemSense sense;
    std::vector<std::vector<int>> prices; // a row per customer
    std::vector<Cell> forbidden;          // (customer, producer)
    int expectedTotal;                    // of the problem's own prices; unused when blocked
    std::string blockedMessage;           // empty when some pairing avoids the forbidden pairs
    bool otherPairings;                   // more than one optimal pairing
};

// Names a failing row by its name instead of its bytes.
void PrintTo(const KindCase& c, std::ostream* out) {
    *out << c.name;
}

KindProblem MakeProblem(const KindCase& c) {
    KindProblem p;
    p.kind.producers = c.producers;
    p.kind.customers = c.customers;
    p.kind.sense = c.sense;
    for (int i = 0; i < c.customers; ++i) {
        for (int j = 0; j < c.producers; ++j) {
            p.prices[i][j] = c.prices[size_t(i)][size_t(j)];
        }
    }
    for (auto [i, j] : c.forbidden) {
        p.kind.forbidden[i][j] = true;
    }
    return p;
}

class KindCases : public testing::TestWithParam<KindCase> {};

TEST_P(KindCases, SolvedThroughTheReduction) {
    const KindCase& c = GetParam();
    const KindProblem p = MakeProblem(c);
    SCOPED_TRACE(Describe(p));
    const std::optional<BruteForceOptimum> reference = BruteForce(p);
    const std::optional<BlockingSet> blocking = FindBlockingSet(p.kind);
    ASSERT_EQ(reference.has_value(), !blocking.has_value());
    if (blocking) {
        EXPECT_TRUE(Blocks(p, *blocking));
        EXPECT_EQ(DescribeBlockingSet(*blocking), c.blockedMessage);
        // The big M makes the solve give a pairing with a forbidden pair exactly then.
        EXPECT_TRUE(SolveReduced(ReduceProblem(p.kind, p.prices)).usesForbidden);
        return;
    }
    ASSERT_TRUE(c.blockedMessage.empty());
    ASSERT_EQ(reference->total, c.expectedTotal);

    const Reduction r = ReduceProblem(p.kind, p.prices);
    const PairingResult result = SolveReduced(r);
    EXPECT_TRUE(IsCompletePairing(p, result));
    EXPECT_FALSE(result.usesForbidden);
    EXPECT_EQ(result.total, c.expectedTotal);
    EXPECT_TRUE(InvariantsHold(r.size));

    const std::optional<OtherPairing> other = FindOtherOptimalPairing(r);
    EXPECT_EQ(other.has_value(), c.otherPairings);
    EXPECT_EQ(reference->pairings.size() > 1, c.otherPairings);
    if (other) {
        EXPECT_TRUE(IsCompletePairing(p, other->result));
        EXPECT_EQ(other->result.total, result.total);
        EXPECT_NE(PairsOf(p, other->result), PairsOf(p, result));
    }
}

constexpr ProblemSense LEAST = ProblemSense::LeastTotal;
constexpr ProblemSense GREATEST = ProblemSense::GreatestTotal;

INSTANTIATE_TEST_SUITE_P(
    Table, KindCases,
    testing::Values(
        KindCase{"Maximise3x3",
                 3,
                 3,
                 GREATEST,
                 {{5, 8, 6}, {7, 3, 9}, {4, 6, 2}},
                 {},
                 8 + 9 + 4,
                 "",
                 false},
        KindCase{"Maximise5x5",
                 5,
                 5,
                 GREATEST,
                 {{9, 11, 14, 11, 7},
                  {6, 15, 13, 13, 10},
                  {12, 13, 6, 8, 8},
                  {11, 9, 10, 12, 9},
                  {7, 12, 14, 10, 14}},
                 {},
                 14 + 15 + 12 + 12 + 14,
                 "",
                 false},
        KindCase{"ThreeProducersFiveCustomers",
                 3,
                 5,
                 LEAST,
                 {{4, 9, 7}, {8, 3, 6}, {5, 7, 2}, {6, 4, 8}, {9, 6, 5}},
                 {},
                 4 + 3 + 2,
                 "",
                 false},
        KindCase{"FiveProducersThreeCustomers",
                 5,
                 3,
                 LEAST,
                 {{4, 8, 5, 6, 9}, {9, 3, 7, 4, 6}, {7, 6, 2, 8, 5}},
                 {},
                 4 + 3 + 2,
                 "",
                 false},
        KindCase{"ForbiddenPairsAvoided",
                 3,
                 3,
                 LEAST,
                 {{2, 5, 6}, {5, 8, 6}, {3, 8, 8}},
                 {{2, 0}, {0, 1}},
                 2 + 6 + 8,
                 "",
                 false},
        KindCase{"ProfitFourByFiveWithAForbiddenPair",
                 4,
                 5,
                 GREATEST,
                 {{7, 3, 5, 8}, {4, 9, 6, 2}, {8, 6, 7, 5}, {3, 5, 9, 6}, {6, 7, 4, 9}},
                 {{0, 3}},
                 9 + 8 + 9 + 9,
                 "",
                 false},
        KindCase{"CustomerWithoutAllowedProducer",
                 3,
                 3,
                 LEAST,
                 {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}},
                 {{1, 0}, {1, 1}, {1, 2}},
                 0,
                 "No pairing avoids the forbidden pairs: customer C2 has no allowed producer.",
                 false},
        KindCase{"TwoCustomersShareOneProducer",
                 3,
                 3,
                 LEAST,
                 {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}},
                 {{0, 1}, {0, 2}, {2, 1}, {2, 2}},
                 0,
                 "No pairing avoids the forbidden pairs: customers C1 and C3 may only be paired "
                 "with producer P1.",
                 false},
        KindCase{"ProducerWithoutAllowedCustomerWhenProducersAreFewer",
                 2,
                 4,
                 GREATEST,
                 {{1, 2}, {3, 4}, {5, 6}, {7, 8}},
                 {{0, 1}, {1, 1}, {2, 1}, {3, 1}},
                 0,
                 "No pairing avoids the forbidden pairs: producer P2 has no allowed customer.",
                 false},
        KindCase{"ACustomerBarredFromAllButOneOfManyProducers",
                 4,
                 2,
                 LEAST,
                 {{5, 5, 5, 1}, {5, 5, 5, 2}},
                 {{0, 0}, {0, 1}, {0, 2}},
                 1 + 5,
                 "",
                 true},
        KindCase{
            "AllPricesEqual", 4, 4, LEAST, std::vector(4, std::vector(4, 7)), {}, 4 * 7, "", true},
        KindCase{"AllProfitsEqualUnbalanced",
                 3,
                 5,
                 GREATEST,
                 std::vector(5, std::vector(3, 4)),
                 {},
                 3 * 4,
                 "",
                 true},
        KindCase{"UniqueOptimumOfTwo", 2, 2, LEAST, {{1, 2}, {2, 1}}, {}, 1 + 1, "", false},
        KindCase{"TwoPairingsOfEqualTotal", 2, 2, LEAST, {{1, 3}, {2, 4}}, {}, 1 + 4, "", true},
        KindCase{"OneByOne", 1, 1, GREATEST, {{5}}, {}, 5, "", false}),
    [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

// 20 customers and 13 producers with prices up to 99999 and forbidden cells: M is near
// 20 x 99999, and every potential and total of the solve must stay within 32 bits.
TEST(KindLarge, TwentyByThirteenWithLargePricesAndForbiddenCells) {
    std::mt19937 rng(2026);
    for (const ProblemSense sense : {LEAST, GREATEST}) {
        for (const bool customersMore : {true, false}) {
            KindProblem p;
            p.kind.customers = customersMore ? 20 : 13;
            p.kind.producers = customersMore ? 13 : 20;
            p.kind.sense = sense;
            std::uniform_int_distribution<int> price(90000, 99999);
            std::bernoulli_distribution forbid(0.3);
            for (int i = 0; i < p.kind.customers; ++i) {
                for (int j = 0; j < p.kind.producers; ++j) {
                    p.prices[i][j] = price(rng);
                    p.kind.forbidden[i][j] = forbid(rng);
                }
            }
            p.prices[0][0] = 1; // the widest spread: losses up to 99998 for greatest total
            p.kind.forbidden[0][0] = false;
            SCOPED_TRACE(Describe(p));
            const Reduction r = ReduceProblem(p.kind, p.prices);
            EXPECT_GT(r.bigM, 19 * 99998);
            ASSERT_FALSE(FindBlockingSet(p.kind));
            const PairingResult result = SolveReduced(r);
            EXPECT_TRUE(IsCompletePairing(p, result));
            EXPECT_EQ(std::optional<std::int64_t>(result.total), Hungarian(p));
            EXPECT_TRUE(InvariantsHold(r.size));
        }
    }
}

// A plain problem reduces to itself and its solve and steps are those of the plain solver.
TEST(KindPlain, ReducesToTheSameProblemAndSteps) {
    SetWorkedExamplePrices();
    const ProblemKind kind = PlainKind(3);
    EXPECT_TRUE(IsPlain(kind));
    const Reduction r = ReduceProblem(kind, PriceMatrix);
    EXPECT_EQ(r.size, 3);
    EXPECT_EQ(r.bigM, 0);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(r.price[i][j], PriceMatrix[i][j]);
        }
    }
    EXPECT_EQ(DescribeReduction(r), "");
    const std::vector<SolutionStep> plain = RecordStepsKeepingTableau(3);
    PairingResult result;
    const std::vector<SolutionStep> reduced = SolveReducedRecordingSteps(r, result);
    EXPECT_EQ(AllStepsText(reduced), AllStepsText(plain));
    EXPECT_EQ(result.total, 14);
    EXPECT_EQ(result.reducedTotal, 14);
    EXPECT_EQ(DescribeResult(r, result), "Least total 14.");
    // The final tableau has the free cell C2/P1 with evaluation 0, yet 14 is reached only by
    // C1/P2, C2/P3, C3/P1: a shift along its cycle moves 0.
    EXPECT_FALSE(FindOtherOptimalPairing(r));
}

// The reduction's tables: dummies at 0, losses against the largest profit, M on forbidden cells;
// and the solve leaves the user's prices in PriceMatrix.
TEST(KindReduction, TablesAndSentences) {
    KindProblem p;
    p.kind.producers = 3;
    p.kind.customers = 4;
    p.kind.sense = GREATEST;
    const int profits[4][3] = {{7, 3, 5}, {4, 9, 6}, {8, 6, 12}, {3, 5, 9}};
    for (int i = 0; i < 4; ++i) {
        std::copy(profits[i], profits[i] + 3, p.prices[i]);
    }
    p.kind.forbidden[1][2] = true;
    p.prices[1][2] = 50; // not read: the pair is forbidden
    std::copy(&p.prices[0][0], &p.prices[0][0] + MAX_SIZE * MAX_SIZE, &PriceMatrix[0][0]);

    const Reduction r = ReduceProblem(p.kind, PriceMatrix);
    EXPECT_EQ(r.size, 4);
    EXPECT_EQ(r.largestPrice, 12);
    EXPECT_EQ(r.bigM, 4 * (12 - 3) + 1); // the largest loss is 12 - 3
    const std::vector<int> reduced = {5, 9, 7, 0, 8, 3, r.bigM, 0, 4, 6, 0, 0, 9, 7, 3, 0};
    std::vector<int> table;
    for (int i = 0; i < 4; ++i) {
        table.insert(table.end(), r.price[i], r.price[i] + 4);
    }
    EXPECT_EQ(table, reduced);
    EXPECT_EQ(DescribeReduction(r),
              "The problem is reduced to a 4 x 4 least-price problem: the profits c become "
              "losses 12 − c against the largest profit 12; dummy producer P4 (none) is added "
              "with the price 0, and a customer paired with one is unserved; each forbidden pair "
              "gets the price M = 37, more than any pairing without one costs.");
    EXPECT_EQ(ProducerName(r, 3), "P4 (none)");
    EXPECT_EQ(CustomerName(r, 3), "C4");

    const PairingResult result = SolveReduced(r);
    EXPECT_EQ(PriceMatrix[1][2], 50);
    EXPECT_TRUE(IsCompletePairing(p, result));
    EXPECT_EQ(result.total, 7 + 9 + 12);
    EXPECT_EQ(result.reducedTotal, 3 * 12 - result.total);
    EXPECT_EQ(DescribeResult(r, result),
              "Greatest total 28 (total loss 8 in the reduced problem); customer C4 is unserved.");
    EXPECT_EQ(DescribePairs(r, result), "C1/P1, C2/P2, C3/P3");
}

TEST(KindText, OtherPairingAndIdleProducers) {
    KindProblem p;
    p.kind.producers = 4;
    p.kind.customers = 2;
    for (int j = 0; j < 4; ++j) {
        p.prices[0][j] = 3;
        p.prices[1][j] = j + 1;
    }
    const Reduction r = ReduceProblem(p.kind, p.prices);
    EXPECT_EQ(DescribeReduction(r),
              "The problem is reduced to a 4 x 4 least-price problem: dummy customers C3 and C4 "
              "(none) are added with the price 0, and a producer paired with one stays idle.");
    const PairingResult result = SolveReduced(r);
    EXPECT_EQ(result.total, 3 + 1);
    EXPECT_EQ(result.producerOf[1], 0);
    const std::optional<OtherPairing> other = FindOtherOptimalPairing(r);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->result.total, 4);
    EXPECT_EQ(other->result.producerOf[1], 0);
    EXPECT_NE(other->result.producerOf[0], result.producerOf[0]);
    std::vector<std::string> idle;
    for (int j = 1; j < 4; ++j) {
        if (j != result.producerOf[0]) {
            idle.push_back(std::string("P").append(std::to_string(j + 1)));
        }
    }
    EXPECT_EQ(DescribeResult(r, result),
              "Least total 4; producers " + idle[0] + " and " + idle[1] + " stay idle.");
    EXPECT_EQ(DescribeOtherPairing(r, *other).rfind("Other pairings reach the same total 4, "
                                                    "for example C1/P",
                                                    0),
              0u);
}

// Random problems of every kind and size up to 7 against the brute force (the optimum, whether
// a pairing exists, whether another optimal pairing exists), and larger ones up to 20 against
// the Hungarian method. Narrow price ranges bring ties and degenerate shifts.
TEST(KindRandom, AgreesWithTheReferences) {
    std::mt19937 rng(22);
    const int ranges[] = {1, 3, 99, 99999};
    const double forbidShares[] = {0.0, 0.15, 0.4, 0.7};
    for (int trial = 0; trial < 10000; ++trial) {
        const bool small = trial % 10 != 0;
        std::uniform_int_distribution<int> side(1, small ? 6 : MAX_SIZE);
        KindProblem p;
        p.kind.producers = side(rng);
        p.kind.customers = side(rng);
        p.kind.sense = trial % 2 == 0 ? LEAST : GREATEST;
        std::uniform_int_distribution<int> price(1, ranges[trial / 2 % 4]);
        std::bernoulli_distribution forbid(forbidShares[trial / 8 % 4]);
        for (int i = 0; i < p.kind.customers; ++i) {
            for (int j = 0; j < p.kind.producers; ++j) {
                p.prices[i][j] = price(rng);
                p.kind.forbidden[i][j] = forbid(rng);
            }
        }
        SCOPED_TRACE(Describe(p));

        const Reduction r = ReduceProblem(p.kind, p.prices);
        const std::optional<BlockingSet> blocking = FindBlockingSet(p.kind);
        const PairingResult result = SolveReduced(r);
        ASSERT_TRUE(InvariantsHold(r.size));
        ASSERT_EQ(result.usesForbidden, blocking.has_value());
        if (small) {
            const std::optional<BruteForceOptimum> reference = BruteForce(p);
            ASSERT_EQ(reference.has_value(), !blocking.has_value());
            if (reference) {
                ASSERT_EQ(result.total, reference->total);
                ASSERT_EQ(FindOtherOptimalPairing(r).has_value(), reference->pairings.size() > 1);
            }
        } else {
            const std::optional<std::int64_t> reference = Hungarian(p);
            ASSERT_EQ(reference.has_value(), !blocking.has_value());
            if (reference) {
                ASSERT_EQ(result.total, *reference);
            }
        }
        if (blocking) {
            ASSERT_TRUE(Blocks(p, *blocking));
            continue;
        }
        ASSERT_TRUE(IsCompletePairing(p, result));
        const int pairs = std::min(p.kind.producers, p.kind.customers);
        ASSERT_EQ(result.reducedTotal,
                  p.Greatest() ? pairs * r.largestPrice - result.total : result.total);
        if (const std::optional<OtherPairing> other = FindOtherOptimalPairing(r)) {
            ASSERT_TRUE(IsCompletePairing(p, other->result));
            ASSERT_EQ(other->result.total, result.total);
            ASSERT_NE(PairsOf(p, other->result), PairsOf(p, result));
        }
    }
}

// The copied steps of a problem of another kind write its tableau in its own terms: dummies
// named as on the screen, "M" for a forbidden pair, and for a greatest-total problem each
// pair's loss followed by its own profit in braces; the legend line says what these mean.
struct KindTextCase {
    const char* name;
    int producers;
    int customers;
    ProblemSense sense;
    std::vector<Cell> forbidden; // (customer, producer)
};

void PrintTo(const KindTextCase& c, std::ostream* out) {
    *out << c.name;
}

class KindStepText : public testing::TestWithParam<KindTextCase> {};

// The fields of the line of a step's tableau that starts with head, split at the tabs; empty when
// no line starts with it.
std::vector<std::string> FieldsOfLine(const std::string& step, const std::string& head) {
    std::vector<std::string> fields;
    const size_t start = step.find(std::string(1, '\n').append(head).append(1, '\t'));
    if (start == std::string::npos) {
        return fields;
    }
    const std::string line = step.substr(start + 1, step.find('\n', start + 1) - start - 1);
    size_t from = 0;
    for (size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', from)) {
        fields.push_back(line.substr(from, tab - from));
        from = tab + 1;
    }
    fields.push_back(line.substr(from));
    return fields;
}

TEST_P(KindStepText, WritesDummiesMAndOriginalPrices) {
    const KindTextCase& c = GetParam();
    KindProblem p;
    p.kind.producers = c.producers;
    p.kind.customers = c.customers;
    p.kind.sense = c.sense;
    for (const Cell& cell : c.forbidden) {
        p.kind.forbidden[cell.first][cell.second] = true;
    }
    int largest = 0; // of the allowed pairs
    for (int i = 0; i < c.customers; ++i) {
        for (int j = 0; j < c.producers; ++j) {
            p.prices[i][j] = 1 + (3 * i + 7 * j) % 10;
            largest = p.Allowed(i, j) ? std::max(largest, p.prices[i][j]) : largest;
        }
    }
    const Reduction r = ReduceProblem(p.kind, p.prices);
    const int n = r.size;
    PairingResult result;
    const std::vector<SolutionStep> steps = SolveReducedRecordingSteps(r, result);
    const std::string all = AllStepsText(steps, r);
    const bool greatest = c.sense == GREATEST;
    SCOPED_TRACE(all);

    const std::string legend = all.substr(0, all.find('\n'));
    EXPECT_EQ(legend.rfind(StepLegend(), 0), 0u);
    EXPECT_EQ(legend.find("{profit}") != std::string::npos, greatest);
    EXPECT_EQ(legend.find("M is the price " + std::to_string(r.bigM)) != std::string::npos,
              !c.forbidden.empty());
    EXPECT_EQ(legend.find("(none) marks a dummy") != std::string::npos, c.producers != c.customers);
    EXPECT_EQ(AllStepsTextOfKind(r, steps),
              DescribeReduction(r) + '\n' + all + '\n' + DescribeResult(r, result) + '\n');

    for (size_t k = 0; k < steps.size(); ++k) {
        const SolutionStep& step = steps[k];
        const std::string text =
            '\n' + StepText(step, static_cast<int>(k), static_cast<int>(steps.size()), r);
        EXPECT_NE(all.find(text), std::string::npos);
        // The head line: every customer by name, a dummy one with "(none)".
        std::vector<std::string> heads = {""};
        for (int i = 0; i < n; ++i) {
            heads.push_back(std::string("C")
                                .append(std::to_string(i + 1))
                                .append(i >= c.customers ? " (none)" : ""));
        }
        heads.emplace_back("v");
        EXPECT_EQ(FieldsOfLine(text, ""), heads);
        // A greatest-total problem's steps add up losses.
        EXPECT_EQ(FieldsOfLine(text, greatest ? "Total loss" : "Total").size(), 2u);
        for (int j = 0; j < n; ++j) {
            const std::string head = std::string("P")
                                         .append(std::to_string(j + 1))
                                         .append(j >= c.producers ? " (none)" : "");
            const std::vector<std::string> fields = FieldsOfLine(text, head);
            ASSERT_EQ(fields.size(), static_cast<size_t>(n + 2)) << head;
            for (int i = 0; i < n; ++i) {
                const std::string& field = fields[static_cast<size_t>(i + 1)];
                std::string price;
                if (i >= c.customers || j >= c.producers) {
                    price = std::to_string(DUMMY_PRICE);
                } else if (p.kind.forbidden[i][j]) {
                    price = "M";
                } else if (greatest) {
                    price = std::to_string(largest - p.prices[i][j]) + " {" +
                            std::to_string(p.prices[i][j]) + "}";
                } else {
                    price = std::to_string(p.prices[i][j]);
                }
                EXPECT_EQ(field.rfind(price + (step.basic[i][j] == 1 ? " [" : " ("), 0), 0u)
                    << head << ", column " << i + 1 << ": " << field;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KindStepText,
    testing::Values(KindTextCase{"Maximise3x3", 3, 3, GREATEST, {}},
                    KindTextCase{"ThreeProducersFiveCustomers", 3, 5, LEAST, {}},
                    KindTextCase{"FiveProducersThreeCustomers", 5, 3, LEAST, {}},
                    KindTextCase{"ForbiddenPairs", 3, 3, LEAST, {{0, 1}, {2, 0}}},
                    KindTextCase{"MaximiseUnbalancedForbidden", 4, 5, GREATEST, {{1, 2}}}),
    [](const testing::TestParamInfo<KindTextCase>& info) { return std::string(info.param.name); });

// A plain problem's text through its reduction is the plain text, byte for byte.
TEST(KindStepText, PlainProblemUnchanged) {
    SetWorkedExamplePrices();
    const Reduction r = ReduceProblem(PlainKind(3), PriceMatrix);
    const std::vector<SolutionStep> steps = RecordStepsKeepingTableau(3);
    EXPECT_EQ(StepLegend(r), StepLegend());
    EXPECT_EQ(AllStepsText(steps, r), AllStepsText(steps));
    for (size_t k = 0; k < steps.size(); ++k) {
        EXPECT_EQ(StepText(steps[k], static_cast<int>(k), 4, r),
                  StepText(steps[k], static_cast<int>(k), 4));
    }
    EXPECT_EQ(AllStepsTextOfKind(r, steps), AllStepsText(steps));
}

} // namespace
