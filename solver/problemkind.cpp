#include "problemkind.h"

ProblemKind PlainKind(int n) {
    ProblemKind kind;
    kind.producers = n;
    kind.customers = n;
    return kind;
}

bool HasForbiddenPair(const ProblemKind& kind) {
    for (int i = 0; i < kind.customers; ++i) {
        for (int j = 0; j < kind.producers; ++j) {
            if (kind.forbidden[i][j]) {
                return true;
            }
        }
    }
    return false;
}

bool IsPlain(const ProblemKind& kind) {
    return kind.producers == kind.customers && kind.sense == ProblemSense::LeastTotal &&
           !HasForbiddenPair(kind);
}

bool operator==(const ProblemKind& a, const ProblemKind& b) {
    if (a.producers != b.producers || a.customers != b.customers || a.sense != b.sense) {
        return false;
    }
    for (int i = 0; i < a.customers; ++i) {
        for (int j = 0; j < a.producers; ++j) {
            if (a.forbidden[i][j] != b.forbidden[i][j]) {
                return false;
            }
        }
    }
    return true;
}
