#pragma once

#include <vector>

// Sets every table and count of the game back to zero, as they are when the program starts.
void ClearGame();

// Clears the game, then puts rows into GameMatrix and sets m and n from them.
void SetGame(const std::vector<std::vector<int>>& rows);
