/*
 * Shuffles by free exchanges, since any permutation is a valid position here, and leaves the check
 * to the shared permutation test.
 */
#include "play/grid/rules/Mode1Rules.h"

namespace Mode1 {
namespace Rules {

void Shuffle(Table& numbers, const RandomSource& random)
{
    const int n = static_cast<int>(numbers.size());
    if (n < 2) return;
    // The exchanges can cancel out; a pass that ends with every piece home is followed by another.
    do {
        for (int i = 0; i < n; ++i) {
            const int a = random() % n;
            const int b = random() % n;
            if (a != b) Grid::Rules::Exchange(numbers, a, b);
        }
    } while (Grid::Rules::IsHome(numbers));
}

std::string CheckTable(const Grid::SaveItemData* table, int n, int cells)
{
    return Grid::Rules::CheckPermutation(table, n, cells);
}

}  // namespace Rules
}  // namespace Mode1
