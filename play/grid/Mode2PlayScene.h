// Mode2::CPlayScene: the slider puzzle. The bottom-right piece is missing; the
// player slides a piece next to the gap into it. When every piece is home the
// missing piece shows and completes the picture. With the game's extra parameter
// set, every piece shows its number. Main thread only.
#pragma once

#include "play/grid/GridPlayScene.h"
#include "play/grid/Mode2PieceMgr.h"

namespace Mode2 {

class CPlayScene : public Grid::TPlayScene<CPieceMgr> {
public:
    // The scene of the current choice (built by the scene manager through the
    // registry, Grid::MakeScene).
    explicit CPlayScene(CSceneCallBack* callback);

    // Takes a visible piece under the finger (the gap cannot be taken).
    bool onTouchBegan(ve::Touch* touch, ve::Event* event) override;
    void onTouchMoved(ve::Touch* touch, ve::Event* event) override;
    // The slide: the piece goes back, then into the neighbouring cell the drag points
    // to (from where the touch began to where the piece's centre was let go) when
    // that cell holds the gap: one move. The slide sound plays on every release.
    void onTouchEnded(ve::Touch* touch, ve::Event* event) override;
    void onTouchCancelled(ve::Touch* touch, ve::Event* event) override;

protected:
    void Rearrange() override { m_mgr->Reset(); }

private:
    // The cell next to `cell` the vector points to (horizontal when |x| >= |y|), or
    // -1 past the board's edge.
    int TargetCell(int cell, int vx, int vy) const;
};

}  // namespace Mode2
