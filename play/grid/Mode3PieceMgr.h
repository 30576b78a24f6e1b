// Mode3::CPieceMgr: the rotation puzzle's grid. Pieces never leave their cells; each
// carries its turn (0, 90, 180 or 270 degrees clockwise, 0 upright) and its sprite's
// rotation always equals it. Rows count from the bottom. Main thread only.
#pragma once

#include <string>

#include "play/grid/GridPieceMgr.h"
#include "play/grid/rules/Mode3Rules.h"

namespace Mode3 {

using SaveItemData = Grid::SaveItemData;

struct Piece {
    int angle = 0;
    ve::Sprite* sprite = nullptr;  // retained by the manager while it lives
    CFrame* frame = nullptr;       // child of the sprite
};

class CPieceMgr : public Grid::TPieceMgr<Piece> {
public:
    // Cuts the picture as Mode1::CPieceMgr does, every piece upright, then Random.
    // The shuffles draw from `random` (rand() when none is given).
    CPieceMgr(CNodeWithRect* frameNode, int zOrder, const std::string& picturePath, int w, int h, int rows, int cols,
              Grid::Rules::RandomSource random = nullptr);

    // Turns every piece by 90, 180 or 270 degrees, repeated until some piece is not
    // upright (Mode3::Rules::Shuffle); frame lines updated.
    void Random();
    // Turns the piece of the cell a quarter turn clockwise.
    void Turn(int cell);
    // Every piece upright (a manager without pieces counts as solved).
    bool IsSolved() const;
    // CheckFrame, then IsSolved.
    bool Win();
    // SetFrame for every cell, rows in the outer loop.
    void CheckFrame();
    // A turned piece gets all four sides; an upright one loses each side toward an
    // upright neighbour on the board, so the outer edge keeps its line.
    void SetFrame(int col, int row);
    // table[k] = the angle of the piece in cell k; false (nothing written) when n is
    // not the number of pieces.
    bool Save(SaveItemData* table, int n) const;
    // Turns each piece to the table's angle. A table of another size, or one holding
    // any value but 0, 90, 180 and 270, changes nothing and gives false.
    bool Load(const SaveItemData* table, int n);

private:
    void SetAngle(Piece& piece, int angle);
    // The turns of the grid now, in cell order.
    Rules::Table Angles() const;
};

}  // namespace Mode3
