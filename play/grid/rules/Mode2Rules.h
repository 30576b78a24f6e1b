// Mode2::Rules: the slider puzzle's table rules over a numbered table (Grid::Rules)
// whose rows count from the top and whose number n - 1 is the gap, at home in the
// bottom-right cell: the solvable shuffle, the way home, the slide of one piece,
// grid neighbours, solvability and the save table's check. Pure functions: any thread.
#pragma once

#include <string>

#include "play/grid/rules/GridRules.h"

namespace Mode2 {
namespace Rules {

using Grid::Rules::RandomSource;
using Grid::Rules::Table;

// Four passes of neighbour exchanges of even count over every cell but the last,
// repeated while every piece is home. Each pass, for i from 0 to n - 3: d = n - 2 - i,
// one draw r, then (unless d is 1 and the pass's count is even, which ends the pass)
// the piece of cell i moves r % d + 1 cells forward (Right). Expects the gap in the
// last cell, which it never touches. Fewer than three cells: nothing is drawn.
void Shuffle(Table& numbers, const RandomSource& random);

// Every piece home: cell by cell, the piece that belongs there is fetched from a
// later cell by one exchange. Expects a permutation.
void Home(Table& numbers);

// The piece of cell start moves count cells forward in cell order; those between
// move back one cell each.
void Right(Table& numbers, int start, int count);

// Whether cells a and b of a grid of `cols` columns are grid neighbours.
bool IsNeighbor(int a, int b, int cols);

// The cell beside `cell` of a side x side grid toward a drag of (vx, vy) (the engine's
// y axis up): left or right when |vx| >= |vy|, else down or up; -1 off the board.
int SlideTarget(int cell, int vx, int vy, int side);

// Whether a permutation of 0 .. n - 1 (n = rows x cols, cells from the top-left, the
// gap as n - 1) can be solved by sliding: the parity of the permutation equals that
// of the gap's taxicab distance from the bottom-right cell.
bool IsSolvable(const Grid::SaveItemData* table, int rows, int cols);

// A save table of n values for a rows x cols grid of `cells` pieces: empty, or the
// first fault of a table that is not a permutation of the numbers or that no
// sliding can solve.
std::string CheckTable(const Grid::SaveItemData* table, int n, int cells, int rows, int cols);

}  // namespace Rules
}  // namespace Mode2
