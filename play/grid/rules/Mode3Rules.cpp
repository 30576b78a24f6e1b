/*
 * Turns, tests and frames pieces by their angle alone, as no piece changes cell in this table.
 * Upright is exactly 0, so whatever changes an angle must bring it back below 360.
 */
#include "play/grid/rules/Mode3Rules.h"

namespace Mode3 {
namespace Rules {

using Grid::Rules::kAllSides;
using Grid::Rules::kBottom;
using Grid::Rules::kLeft;
using Grid::Rules::kRight;
using Grid::Rules::kTop;

void Shuffle(Table& angles, const RandomSource& random)
{
    if (angles.empty()) return;
    do {
        // The step is 90, 180 or 270 and never 0, so each pass changes every cell. From 270 with a
        // remainder of 2, 540 % 360 gives 180.
        for (Grid::SaveItemData& angle : angles) angle = (angle + 90 * (random() % 3) + 90) % 360;
    } while (IsUpright(angles));
}

int Turned(int angle) { return (angle + 90) % 360; }

bool IsUpright(const Table& angles)
{
    for (Grid::SaveItemData angle : angles)
        if (angle != 0) return false;
    return true;
}

int Sides(const Table& angles, int rows, int cols, int col, int row)
{
    auto upright = [&](int c, int r) { return angles[static_cast<size_t>(r * cols + c)] == 0; };
    // A line goes only where both pieces are upright, so two touching cells agree about their
    // common side.
    int sides = kAllSides;
    if (upright(col, row)) {
        if (col > 0 && upright(col - 1, row)) sides &= ~kLeft;
        if (col < cols - 1 && upright(col + 1, row)) sides &= ~kRight;
        if (row > 0 && upright(col, row - 1)) sides &= ~kBottom;
        if (row < rows - 1 && upright(col, row + 1)) sides &= ~kTop;
    }
    return sides;
}

std::string CheckTable(const Grid::SaveItemData* table, int n, int cells)
{
    std::string fault = Grid::Rules::CheckCount(n, cells);
    if (!fault.empty()) return fault;
    // 360 is refused as well: IsUpright would not take it for upright.
    for (int k = 0; k < n; ++k)
        if (table[k] != 0 && table[k] != 90 && table[k] != 180 && table[k] != 270)
            return "cell " + std::to_string(k) + " holds the angle " + std::to_string(table[k]);
    return std::string();
}

}  // namespace Rules
}  // namespace Mode3
