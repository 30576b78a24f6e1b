// Grid::Rules: the table rules the switch, slider and rotation puzzles share, over
// plain numbers. A table holds one value a cell in cell order (k = row x cols + col):
// the number of the piece lying in cell k (modes 1 and 2, the piece's home cell) or
// its turn in degrees (mode 3). Validators return the text of the first fault, empty
// when there is none; the caller logs it. Shuffles draw from a RandomSource in the
// order the managers always drew from rand(). Pure functions: any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Grid {

// One cell's value in a save table: a piece number or an angle.
using SaveItemData = int32_t;

namespace Rules {

using Table = std::vector<SaveItemData>;

// One draw of a non-negative int, as the C library's rand() gives.
using RandomSource = std::function<int()>;

// The frame side bits (those of the pieces' frame lines).
constexpr int kLeft = 1;
constexpr int kTop = 2;
constexpr int kRight = 4;
constexpr int kBottom = 8;
constexpr int kAllSides = kLeft | kTop | kRight | kBottom;

// n values for a grid of `cells`: empty when they match, else the fault.
std::string CheckCount(int n, int cells);

// A numbered table of n values for a grid of `cells` must be a permutation of
// 0 .. cells - 1: empty, or the first fault (a wrong count, a value that is no
// piece's number, a repeated piece).
std::string CheckPermutation(const SaveItemData* table, int n, int cells);

// 0, 1, .. n - 1: every piece home.
Table Identity(int n);
// Every cell holds its own number (an empty table counts as solved).
bool IsHome(const Table& numbers);

// The side mask of cell (col, row) of a numbered rows x cols table: a side gets a
// line when the cell there lies on the board and does not hold the piece that
// belongs next to this one; the outer edge never gets one. rowsFromTop tells which
// side faces row - 1 (the bottom when rows count from the bottom, else the top).
int NumberedSides(const Table& numbers, int rows, int cols, int col, int row, bool rowsFromTop);

// Cells a and b trade their values.
void Exchange(Table& table, int a, int b);

// The save payload of a table: each value as 4 little-endian bytes.
std::vector<uint8_t> PayloadOf(const Table& table);
// The table of a payload of exactly `cells` values into `table`: empty, or the
// fault of a payload of another length (then `table` is left as it was).
std::string ReadTable(const std::vector<uint8_t>& payload, int cells, Table& table);

}  // namespace Rules
}  // namespace Grid
