/*
 * Works on flat tables in cell order, so cell (col, row) is index row * cols + col throughout. The
 * two checks report faults as text: CheckPermutation starts with CheckCount and only then looks at
 * the values. NumberedSides derives frame lines by comparing a piece's number with those lying
 * around it. PayloadOf and ReadTable are inverses and must keep the same byte order. Nothing is
 * kept between calls.
 */
#include "play/grid/rules/GridRules.h"

namespace Grid {
namespace Rules {

std::string CheckCount(int n, int cells)
{
    if (n == cells) return std::string();
    return std::to_string(n) + " cells where the grid has " + std::to_string(cells);
}

std::string CheckPermutation(const SaveItemData* table, int n, int cells)
{
    std::string fault = CheckCount(n, cells);
    if (!fault.empty()) return fault;
    std::vector<bool> seen(static_cast<size_t>(n), false);
    // With the count right, n values in range and without a repeat must cover 0 .. n - 1, so a
    // missing piece needs no test of its own. {0, 2, 2} stops at cell 2, which repeats piece 2.
    // The range test comes first because v then indexes seen.
    for (int k = 0; k < n; ++k) {
        const SaveItemData v = table[k];
        if (v < 0 || v >= n) return "cell " + std::to_string(k) + " holds " + std::to_string(v) + ", no piece's number";
        if (seen[static_cast<size_t>(v)]) return "cell " + std::to_string(k) + " repeats piece " + std::to_string(v);
        seen[static_cast<size_t>(v)] = true;
    }
    return std::string();
}

Table Identity(int n)
{
    // A negative n gives an empty table; cast directly it would become a huge size.
    Table table(static_cast<size_t>(n < 0 ? 0 : n));
    for (size_t k = 0; k < table.size(); ++k) table[k] = static_cast<SaveItemData>(k);
    return table;
}

bool IsHome(const Table& numbers)
{
    for (size_t k = 0; k < numbers.size(); ++k)
        if (numbers[k] != static_cast<SaveItemData>(k)) return false;
    return true;
}

int NumberedSides(const Table& numbers, int rows, int cols, int col, int row, bool rowsFromTop)
{
    auto at = [&](int c, int r) { return numbers[static_cast<size_t>(r * cols + c)]; };
    // Numbers side by side in cell order belong together only within a picture row.
    auto sameRow = [cols](int a, int b) { return a >= 0 && b >= 0 && a / cols == b / cols; };
    // In a grid of 3 columns, piece 3 with piece 2 on its left keeps the line: the numbers follow
    // each other, but 2 / 3 is 0 and 3 / 3 is 1, so they come from different picture rows.
    const int n = at(col, row);
    const int towardLower = rowsFromTop ? kTop : kBottom;
    const int towardHigher = rowsFromTop ? kBottom : kTop;
    int sides = 0;
    if (col > 0 && !(at(col - 1, row) == n - 1 && sameRow(n - 1, n))) sides |= kLeft;
    if (col < cols - 1 && !(at(col + 1, row) == n + 1 && sameRow(n + 1, n))) sides |= kRight;
    // No row test is needed up and down, since n - cols is in the same picture column. For a piece
    // of the first picture row it is negative, which no cell of a permutation holds, so the line
    // stays.
    if (row > 0 && at(col, row - 1) != n - cols) sides |= towardLower;
    if (row < rows - 1 && at(col, row + 1) != n + cols) sides |= towardHigher;
    return sides;
}

void Exchange(Table& table, int a, int b) { std::swap(table[static_cast<size_t>(a)], table[static_cast<size_t>(b)]); }

std::vector<uint8_t> PayloadOf(const Table& table)
{
    std::vector<uint8_t> payload;
    payload.reserve(table.size() * 4);
    for (SaveItemData value : table) {
        // Shifting the unsigned value gives the same bytes on any machine: 270 becomes 14, 1, 0,
        // 0.
        const uint32_t v = static_cast<uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) payload.push_back(static_cast<uint8_t>(v >> shift));
    }
    return payload;
}

std::string ReadTable(const std::vector<uint8_t>& payload, int cells, Table& table)
{
    // The length is settled before table is touched; 9 cells need exactly 36 bytes.
    if (cells < 0 || payload.size() != static_cast<size_t>(cells) * 4)
        return std::to_string(payload.size()) + " bytes of table where " + std::to_string(cells) + " cells need " +
               std::to_string(cells * 4);
    table.assign(static_cast<size_t>(cells), 0);
    for (int k = 0; k < cells; ++k) {
        const uint8_t* b = &payload[static_cast<size_t>(k) * 4];
        // Each byte is widened to unsigned before its shift, as a top byte of 128 or more would
        // not fit a signed int after << 24.
        table[static_cast<size_t>(k)] =
            static_cast<SaveItemData>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                      static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
    }
    return std::string();
}

}  // namespace Rules
}  // namespace Grid
