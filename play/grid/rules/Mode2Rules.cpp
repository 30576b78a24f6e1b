/*
 * Keeps slider tables solvable and tests whether a given one is. Shuffle and Right build only even
 * permutations with the gap left in place, which is the condition IsSolvable computes for a gap at
 * home. CheckTable runs its tests in a fixed order, because IsSolvable uses the table's values as
 * indices.
 */
#include "play/grid/rules/Mode2Rules.h"

#include <cstdlib>
#include <vector>

namespace Mode2 {
namespace Rules {

void Shuffle(Table& numbers, const RandomSource& random)
{
    const int n = static_cast<int>(numbers.size());
    if (n < 3) return;
    do {
        for (int pass = 0; pass < 4; ++pass) {
            int total = 0;
            for (int i = 0; i <= n - 3; ++i) {
                // d is the number of cells the piece can still move without reaching the last
                // cell. With n = 9 and i = 0, d is 7, so the farthest target is cell 7 and the gap
                // in cell 8 stays put.
                const int d = n - 2 - i;
                const int r = random();
                // The last single exchange is made only to make the pass even.
                if (d == 1 && total % 2 == 0) break;
                const int c = r % d + 1;
                Right(numbers, i, c);
                // Right makes c neighbour exchanges, so total carries the parity of the pass. At d
                // == 1, c can only be 1, which turns an odd total even.
                total += c;
            }
        }
    } while (Grid::Rules::IsHome(numbers));
}

void Home(Table& numbers)
{
    const int n = static_cast<int>(numbers.size());
    // Cells before k are already right, so the search starts after k. Once all the others are home
    // the last cell must be too.
    for (int k = 0; k + 1 < n; ++k) {
        if (numbers[static_cast<size_t>(k)] == k) continue;
        for (int other = k + 1; other < n; ++other)
            if (numbers[static_cast<size_t>(other)] == k) {
                Grid::Rules::Exchange(numbers, k, other);
                break;
            }
    }
}

void Right(Table& numbers, int start, int count)
{
    for (int k = start; k < start + count; ++k) Grid::Rules::Exchange(numbers, k, k + 1);
}

bool IsNeighbor(int a, int b, int cols)
{
    const int d = b - a;
    if (d == cols || d == -cols) return true;
    // Cells one apart may still lie in different rows: with 3 columns, 2 and 3 are no neighbours,
    // because 3 % 3 is 0. The right-hand cell of the two must not be in column 0.
    if (d == -1) return a % cols != 0;
    if (d == 1) return b % cols != 0;
    return false;
}

int SlideTarget(int cell, int vx, int vy, int side)
{
    // A tie goes to the horizontal, and a drag of (0, 0) counts as left.
    if (std::abs(vx) >= std::abs(vy)) {
        if (vx <= 0) return cell % side == 0 ? -1 : cell - 1;
        return cell % side == side - 1 ? -1 : cell + 1;
    }
    // The engine's y axis points up and rows count from the top.
    if (vy <= 0) return cell + side >= side * side ? -1 : cell + side;
    return cell - side < 0 ? -1 : cell - side;
}

bool IsSolvable(const Grid::SaveItemData* table, int rows, int cols)
{
    const int n = rows * cols;
    // Parity of the permutation from its cycles: n - cycles transpositions.
    std::vector<bool> visited(static_cast<size_t>(n), false);
    int cycles = 0;
    int gapCell = -1;
    for (int k = 0; k < n; ++k) {
        if (table[k] == n - 1) gapCell = k;
        if (visited[static_cast<size_t>(k)]) continue;
        ++cycles;
        // Follows each value as the next index, so the table must already be known to be a
        // permutation.
        for (int j = k; !visited[static_cast<size_t>(j)]; j = table[j]) visited[static_cast<size_t>(j)] = true;
    }
    if (gapCell < 0) return false;
    const int distance = (cols - 1 - gapCell % cols) + (rows - 1 - gapCell / cols);
    // A slide is one exchange and moves the gap one cell, so both parities flip together and stay
    // equal. In a 2 x 2 grid, {1, 0, 2, 3} has 3 cycles: 4 - 3 is odd, the gap's distance is 0,
    // and the result is false.
    return (n - cycles) % 2 == distance % 2;
}

std::string CheckTable(const Grid::SaveItemData* table, int n, int cells, int rows, int cols)
{
    std::string fault = Grid::Rules::CheckPermutation(table, n, cells);
    if (!fault.empty()) return fault;
    // The parity reads rows x cols values: a grid without its pieces has none to read.
    fault = Grid::Rules::CheckCount(n, rows * cols);
    if (!fault.empty()) return fault;
    if (!IsSolvable(table, rows, cols)) return "the arrangement cannot be solved by sliding";
    return std::string();
}

}  // namespace Rules
}  // namespace Mode2
