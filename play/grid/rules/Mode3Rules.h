// Mode3::Rules: the rotation puzzle's table rules over a table of turns (0, 90, 180
// or 270 degrees clockwise a cell, 0 upright; rows count from the bottom): the
// shuffle, a quarter turn, the solved test, frame sides and the save table's check.
// Pure functions: any thread.
#pragma once

#include <string>

#include "play/grid/rules/GridRules.h"

namespace Mode3 {
namespace Rules {

using Grid::Rules::RandomSource;
using Grid::Rules::Table;

// Passes turning every cell in cell order by 90 x (r % 3) + 90 degrees (one draw a
// cell), until some cell is not upright. An empty table: nothing is drawn.
void Shuffle(Table& angles, const RandomSource& random);

// The angle a quarter turn clockwise further.
int Turned(int angle);

// Every cell upright (an empty table counts as solved).
bool IsUpright(const Table& angles);

// The side mask of cell (col, row): a turned piece gets all four sides; an upright
// one loses each side toward an upright neighbour on the board, so the outer edge
// keeps its line.
int Sides(const Table& angles, int rows, int cols, int col, int row);

// A save table of n values for a grid of `cells`: empty, or the first fault (a
// wrong count, any value but 0, 90, 180 and 270).
std::string CheckTable(const Grid::SaveItemData* table, int n, int cells);

}  // namespace Rules
}  // namespace Mode3
