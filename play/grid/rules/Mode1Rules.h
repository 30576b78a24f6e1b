// Mode1::Rules: the switch puzzle's table rules over a numbered table (Grid::Rules):
// its shuffle and its save table's check. Pure functions: any thread.
#pragma once

#include <string>

#include "play/grid/rules/GridRules.h"

namespace Mode1 {
namespace Rules {

using Grid::Rules::RandomSource;
using Grid::Rules::Table;

// Passes of numbers.size() exchanges of two drawn cells (a = r % n, then b = r % n;
// none when they are the same) until some piece lies away from home. Fewer than two
// cells: nothing happens and nothing is drawn.
void Shuffle(Table& numbers, const RandomSource& random);

// A save table of n values for a grid of `cells`: empty, or the first fault of a
// table that is not a permutation of the pieces' numbers.
std::string CheckTable(const Grid::SaveItemData* table, int n, int cells);

}  // namespace Rules
}  // namespace Mode1
