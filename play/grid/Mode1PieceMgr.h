// Mode1::CPieceMgr: the switch puzzle's grid. Pieces carry their home cell's number
// and trade places two at a time; rows count from the bottom of the picture (row 0
// is the bottom row). Main thread only.
#pragma once

#include <string>

#include "play/grid/GridPieceMgr.h"
#include "play/grid/rules/Mode1Rules.h"

namespace Mode1 {

using SaveItemData = Grid::SaveItemData;

struct Piece : Grid::NumberedPiece {};

class CPieceMgr : public Grid::TNumberedPieceMgr<Piece> {
public:
    // Cuts w x h of the picture into rows x cols sprites in the frame node's engine
    // node (none: sprites kept out of any scene), centred in its rectangle; then Random.
    // A picture that does not load leaves no pieces. The shuffles draw from `random`
    // (rand() when none is given).
    CPieceMgr(CNodeWithRect* frameNode, int zOrder, const std::string& picturePath, int w, int h, int rows, int cols,
              Grid::Rules::RandomSource random = nullptr);

    // Random exchanges until some piece lies away from home (Mode1::Rules::Shuffle);
    // frame lines updated.
    void Random();
    // CheckFrame, then whether every piece is home.
    bool Win();
    // Arranges the pieces as the table (one number a cell). A table of another size,
    // or one that is not a permutation of the numbers, changes nothing and gives
    // false. Frame lines are left to CheckFrame.
    bool Load(const SaveItemData* table, int n);
};

}  // namespace Mode1
