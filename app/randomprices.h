#pragma once

#include "assignment.h"

// The random prices of Randomize prices, drawn with the C library's generator: customer by
// customer (i outer), producer by producer (j inner), each price rand() % maxPrice + 1, so from 1
// to maxPrice. Only the n x n region is written. The caller seeds the generator with srand: the
// view with the time, the command line with the seed it is given, so that the same seed draws
// the same prices again.
inline constexpr int RANDOM_MAX_PRICE = 99;

// Precondition: 1 <= n <= MAX_SIZE, 1 <= maxPrice <= MAX_PRICE (problemfile.h).
void DrawRandomPrices(int (&prices)[MAX_SIZE][MAX_SIZE], int n, int maxPrice = RANDOM_MAX_PRICE);
