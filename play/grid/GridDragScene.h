// Grid::TDragScene: the grid scenes whose pieces are dragged, the switch and
// slider puzzles. A touch takes the piece under it when Takes(piece) allows;
// the piece follows the finger above the others, goes back to its place when
// let go (or when the touch is cancelled), and then Dropped(piece, drop) makes
// the mode's move. Touches not taken go to the play scene base. Main thread only.
#pragma once

#include "play/grid/GridPlayScene.h"

namespace Grid {

template <class Mgr>
class TDragScene : public TPlayScene<Mgr> {
public:
    using Piece = typename Mgr::Piece;

    bool onTouchBegan(ve::Touch* touch, ve::Event* event) override
    {
        return this->BeginDrag(touch, event, [this](const Piece* piece) { return Takes(piece); });
    }
    void onTouchMoved(ve::Touch* touch, ve::Event* event) override { this->MoveDrag(touch, event); }
    void onTouchEnded(ve::Touch* touch, ve::Event* event) override
    {
        this->EndDrag(touch, event, [this](Piece* piece, const ve::Vec2& drop) { Dropped(piece, drop); });
    }
    void onTouchCancelled(ve::Touch* touch, ve::Event* event) override { this->CancelDrag(touch, event); }

protected:
    using TPlayScene<Mgr>::TPlayScene;

    // Whether the piece under a new touch may be taken (every piece by default).
    virtual bool Takes(const Piece*) const { return true; }
    // The dragged piece was let go with its centre at `drop` (design units of the
    // frame node); it stands back at its place.
    virtual void Dropped(Piece* piece, const ve::Vec2& drop) = 0;
};

}  // namespace Grid
