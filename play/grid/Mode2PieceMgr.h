// Mode2::CPieceMgr: the slider puzzle's grid. Rows count from the top (row 0 is the
// top row). The piece numbered cells - 1, at home in the bottom-right cell, is the
// gap: its sprite stays hidden until the puzzle is solved, while its record moves
// like any other. The shuffle keeps the puzzle solvable. Main thread only.
#pragma once

#include <string>

#include "play/grid/GridPieceMgr.h"
#include "play/grid/rules/Mode2Rules.h"
#include "ui/CTTFLabel.h"

namespace Mode2 {

using SaveItemData = Grid::SaveItemData;

struct Piece : Grid::NumberedPiece {
    CTTFLabel* numberLabel = nullptr;  // number + 1, child of the sprite; null without a font

    void TradeWith(Piece& other)
    {
        NumberedPiece::TradeWith(other);
        std::swap(numberLabel, other.numberLabel);
    }
};

class CPieceMgr : public Grid::TNumberedPieceMgr<Piece> {
public:
    // Cuts the picture as Mode1::CPieceMgr does (rows from the top), hides the gap,
    // then Random. The shuffles draw from `random` (rand() when none is given).
    CPieceMgr(CNodeWithRect* frameNode, int zOrder, const std::string& picturePath, int w, int h, int rows, int cols,
              Grid::Rules::RandomSource random = nullptr);

    // Four passes of neighbour exchanges of even count over every cell but the last,
    // repeated while the grid is solved (Mode2::Rules::Shuffle); frame lines updated.
    // Expects the gap in the last cell (as after the cut and after Reset), which it
    // never touches.
    void Random();
    // Every piece home and the gap in the last cell, then Random.
    void Reset();
    // CheckFrame, then whether every piece is home; when so, the gap's piece shows
    // and every number label hides.
    bool Win();
    // Arranges the pieces as the table, rows from the top, the gap as cells - 1. A
    // table of another size, one that is not a permutation of the numbers, or one
    // that no sliding can solve, changes nothing and gives false.
    bool Load(const SaveItemData* table, int n);
    // The piece of cell start moves count cells forward in cell order; those between
    // move back one cell each.
    void Right(int start, int count);
    // Whether the two records' cells are grid neighbours.
    bool IsNeighbor(const Piece* a, const Piece* b) const;
    // Shows or hides the number labels of every cell but the last.
    void ShowSeqNo(bool show);
    // Whether the record is the gap.
    bool IsGap(const Piece* piece) const { return piece->number == GetCount() - 1; }

    // Whether a table that is a permutation of 0 .. n - 1 (cells from the top-left,
    // the gap as n - 1) can be solved by sliding: its parity equals that of the gap's
    // taxicab distance from the bottom-right cell.
    static bool IsSolvable(const SaveItemData* table, int rows, int cols)
    {
        return Rules::IsSolvable(table, rows, cols);
    }
};

}  // namespace Mode2
