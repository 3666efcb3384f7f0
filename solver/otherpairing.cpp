#include "otherpairing.h"

#include "solveobserver.h"

#include <cstdint>

namespace {

// Closed path of tight cells through a free cell [i][j] of the problem, found as a path in the
// graph whose nodes are rows 0..n-1 and columns n..2n-1: row -> column along a tight cell
// outside the pairing, column -> row along the pair of the column.
class TightGraph {
public:
    TightGraph(const Reduction& r, const Potentials& p) : m_n(r.size) {
        const Tableau& t = AssignmentTableau;
        for (int i = 0; i < m_n; ++i) {
            for (int j = 0; j < m_n; ++j) {
                if (t.cells[i][j].allocation == 1) {
                    m_edges[m_n + j] |= Bit(i);
                } else if (p.evaluation[i][j] == 0 && !IsForbiddenCell(r, i, j)) {
                    m_edges[i] |= Bit(m_n + j);
                }
            }
        }
        // Reachability by Warshall's closure over at most 40 nodes.
        for (int a = 0; a < 2 * m_n; ++a) {
            m_reach[a] = m_edges[a];
        }
        for (int k = 0; k < 2 * m_n; ++k) {
            for (int a = 0; a < 2 * m_n; ++a) {
                if ((m_reach[a] & Bit(k)) != 0) {
                    m_reach[a] |= m_reach[k];
                }
            }
        }
    }

    // True when [i][j] is a tight cell outside the pairing that closes such a path.
    bool Closes(int i, int j) const {
        return (m_edges[i] & Bit(m_n + j)) != 0 && (m_reach[m_n + j] & Bit(i)) != 0;
    }

    // The path through [i][j], entering cell first, listed like a basis cycle: path[1] in its
    // row, the last entry in its column. Precondition: Closes(i, j).
    std::vector<CycleEntry> Path(int i, int j) const {
        // Breadth-first from column j back to row i; previous[node] is the node before it.
        int previous[2 * MAX_SIZE];
        for (int& node : previous) {
            node = -1;
        }
        int queue[2 * MAX_SIZE];
        int head = 0;
        int tail = 0;
        queue[tail++] = m_n + j;
        previous[m_n + j] = m_n + j;
        while (previous[i] < 0) {
            const int a = queue[head++];
            for (int b = 0; b < 2 * m_n; ++b) {
                if ((m_edges[a] & Bit(b)) != 0 && previous[b] < 0) {
                    previous[b] = a;
                    queue[tail++] = b;
                }
            }
        }
        // Walking back from row i gives the cells in the order row i's pair first.
        std::vector<CycleEntry> path = {{i, j, 0}};
        for (int node = i; node != m_n + j;) {
            const int before = previous[node];
            const bool rowNode = node < m_n;
            const int row = rowNode ? node : before;
            const int col = rowNode ? before - m_n : node - m_n;
            path.push_back({row, col, rowNode ? 1 : 0});
            node = before;
        }
        return path;
    }

private:
    static std::uint64_t Bit(int node) { return std::uint64_t(1) << node; }

    int m_n;
    std::uint64_t m_edges[2 * MAX_SIZE] = {};
    std::uint64_t m_reach[2 * MAX_SIZE] = {};
};

// Tries the shift along the basis cycle of free cell [i][j]: when it moves 1 the tableau holds
// the other pairing afterwards and the cycle list its path.
bool ShiftMovesOne(int n, int i, int j) {
    Tableau& t = AssignmentTableau;
    t.enterRow = i;
    t.enterCol = j;
    if (!FindCycle(n)) {
        return false;
    }
    ShiftResult shift;
    ShiftAlongCycle(shift);
    return shift.theta == 1;
}

} // namespace

std::optional<OtherPairing> FindOtherOptimalPairing(const Reduction& r) {
    const Tableau saved = AssignmentTableau;
    const int n = r.size;
    const ReducedPricesInPlace prices(r);
    Potentials p;
    ComputePotentials(n, p);

    std::optional<OtherPairing> other;
    // Only a free cell of the problem itself changes what the user sees.
    for (int i = 0; i < r.kind.customers && !other; ++i) {
        for (int j = 0; j < r.kind.producers && !other; ++j) {
            if (saved.cells[i][j].basic != 0 || p.evaluation[i][j] != 0 ||
                IsForbiddenCell(r, i, j)) {
                continue;
            }
            if (ShiftMovesOne(n, i, j)) {
                const Tableau& t = AssignmentTableau;
                other = OtherPairing{true, {t.cycle, t.cycle + t.cycleLength}, MapSolution(r, t)};
            }
            AssignmentTableau = saved;
        }
    }
    if (!other) {
        const TightGraph graph(r, p);
        for (int i = 0; i < r.kind.customers && !other; ++i) {
            for (int j = 0; j < r.kind.producers && !other; ++j) {
                if (!IsForbiddenCell(r, i, j) && graph.Closes(i, j)) {
                    Tableau shifted = saved;
                    other = OtherPairing{false, graph.Path(i, j), {}};
                    for (const CycleEntry& e : other->path) {
                        shifted.cells[e.row][e.col].allocation = e.minus == 1 ? 0 : 1;
                    }
                    other->result = MapSolution(r, shifted);
                }
            }
        }
    }
    AssignmentTableau = saved;
    return other;
}
