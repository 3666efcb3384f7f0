#include "randomprices.h"

#include <cstdlib>

void DrawRandomPrices(int (&prices)[MAX_SIZE][MAX_SIZE], int n, int maxPrice) {
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            prices[i][j] = std::rand() % maxPrice + 1;
        }
    }
}
