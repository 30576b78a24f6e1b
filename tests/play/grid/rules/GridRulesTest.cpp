// The table rules the grid puzzles share: the save table's checks and their texts,
// the frame sides of numbered tables, and the save payload's bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "play/grid/rules/GridRules.h"

namespace {

using Grid::Rules::Table;

std::vector<int> SidesOf(const Table& numbers, int side, bool rowsFromTop)
{
    std::vector<int> masks;
    for (int row = 0; row < side; ++row)
        for (int col = 0; col < side; ++col)
            masks.push_back(Grid::Rules::NumberedSides(numbers, side, side, col, row, rowsFromTop));
    return masks;
}

TEST(GridRules, PermutationCheckNamesTheFirstFault)
{
    struct {
        Table table;
        int cells;
        const char* fault;
    } cases[] = {
        {{0, 1, 2, 3, 4, 5, 6, 7, 8}, 9, ""},
        {{8, 7, 6, 5, 4, 3, 2, 1, 0}, 9, ""},
        {{0, 1, 2, 3, 4, 5, 6, 7}, 9, "8 cells where the grid has 9"},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8}, 0, "9 cells where the grid has 0"},
        {{0, 1, 2, 3, 4, 5, 6, 7, 9}, 9, "cell 8 holds 9, no piece's number"},
        {{-1, 1, 2, 3, 4, 5, 6, 7, 8}, 9, "cell 0 holds -1, no piece's number"},
        {{0, 1, 1, 3, 4, 5, 6, 7, 7}, 9, "cell 2 repeats piece 1"},
        {{0, 1, 1, 3, 4, 5, 6, 7, 9}, 9, "cell 2 repeats piece 1"},  // the first of two faults
    };
    for (const auto& c : cases)
        EXPECT_EQ(Grid::Rules::CheckPermutation(c.table.data(), static_cast<int>(c.table.size()), c.cells), c.fault)
            << "cells " << c.cells << ", table of " << c.table.size();
}

TEST(GridRules, HomeIsEveryCellHoldingItsOwnNumber)
{
    EXPECT_TRUE(Grid::Rules::IsHome(Grid::Rules::Identity(9)));
    EXPECT_TRUE(Grid::Rules::IsHome(Table{})) << "a grid without pieces counts as solved";
    Table table = Grid::Rules::Identity(9);
    Grid::Rules::Exchange(table, 2, 7);
    EXPECT_EQ(table, (Table{0, 1, 7, 3, 4, 5, 6, 2, 8}));
    EXPECT_FALSE(Grid::Rules::IsHome(table));
}

// Side 3, solved, then cells 0 and 1 exchanged. Rows from the bottom: row - 1 is the
// bottom side; from the top: the top side. The outer edge has no line.
TEST(GridRules, NumberedSidesFollowTheNeighboursAfterAnExchange)
{
    Table table = Grid::Rules::Identity(9);
    EXPECT_EQ(SidesOf(table, 3, false), std::vector<int>(9, 0)) << "the solved picture shows no line";
    EXPECT_EQ(SidesOf(table, 3, true), std::vector<int>(9, 0));
    Grid::Rules::Exchange(table, 0, 1);
    EXPECT_EQ(SidesOf(table, 3, false), (std::vector<int>{6, 7, 1, 8, 8, 0, 0, 0, 0})) << "rows from the bottom";
    EXPECT_EQ(SidesOf(table, 3, true), (std::vector<int>{12, 13, 1, 2, 2, 0, 0, 0, 0})) << "rows from the top";
}

// Pieces 5 and 6 of a side-4 grid belong side by side: no line between them wherever
// they lie; 3 and 4 are in different picture rows: always a line.
TEST(GridRules, PiecesThatBelongTogetherShowNoLineWhereverTheyLie)
{
    Table table = Grid::Rules::Identity(16);
    Grid::Rules::Exchange(table, 0, 5);   // 5 in cell 0
    Grid::Rules::Exchange(table, 1, 6);   // 6 in cell 1
    Grid::Rules::Exchange(table, 9, 3);   // 3 in cell 9
    Grid::Rules::Exchange(table, 10, 4);  // 4 in cell 10
    for (bool fromTop : {false, true}) {
        const std::vector<int> sides = SidesOf(table, 4, fromTop);
        SCOPED_TRACE(fromTop ? "rows from the top" : "rows from the bottom");
        EXPECT_EQ(sides[0] & Grid::Rules::kRight, 0);
        EXPECT_EQ(sides[1] & Grid::Rules::kLeft, 0);
        EXPECT_NE(sides[9] & Grid::Rules::kRight, 0);
        EXPECT_NE(sides[10] & Grid::Rules::kLeft, 0);
    }
}

// Each value as four little-endian bytes, negative ones too; a payload of another
// length is no table and leaves the one given untouched.
TEST(GridRules, PayloadRoundTripAndWrongLengths)
{
    const Table table = {0, 1, 270, -1, 0x01020304};
    const std::vector<uint8_t> payload = Grid::Rules::PayloadOf(table);
    ASSERT_EQ(payload.size(), 20u);
    EXPECT_EQ(std::vector<uint8_t>(payload.begin() + 8, payload.begin() + 20),
              (std::vector<uint8_t>{14, 1, 0, 0, 255, 255, 255, 255, 4, 3, 2, 1}));
    Table back;
    EXPECT_EQ(Grid::Rules::ReadTable(payload, 5, back), "");
    EXPECT_EQ(back, table);
    struct {
        size_t bytes;
        int cells;
        const char* fault;
    } cases[] = {
        {19, 5, "19 bytes of table where 5 cells need 20"},
        {21, 5, "21 bytes of table where 5 cells need 20"},
        {0, 9, "0 bytes of table where 9 cells need 36"},
        {0, -1, "0 bytes of table where -1 cells need -4"},
    };
    for (const auto& c : cases) {
        Table kept = {7};
        EXPECT_EQ(Grid::Rules::ReadTable(std::vector<uint8_t>(c.bytes, 0), c.cells, kept), c.fault);
        EXPECT_EQ(kept, Table{7}) << "a refused payload writes nothing";
    }
}

}  // namespace
