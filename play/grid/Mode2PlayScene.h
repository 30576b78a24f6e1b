// Mode2::CPlayScene: the slider puzzle. The bottom-right piece is missing; the
// player slides a piece next to the gap into it. When every piece is home the
// missing piece shows and completes the picture. With the game's extra parameter
// set, every piece shows its number. Main thread only.
#pragma once

#include "play/grid/GridDragScene.h"
#include "play/grid/Mode2PieceMgr.h"

namespace Mode2 {

class CPlayScene : public Grid::TDragScene<CPieceMgr> {
public:
    // The scene of the current choice (built by the scene manager through the
    // registry, SceneFactoryOf).
    explicit CPlayScene(CSceneCallBack* callback);

protected:
    void Rearrange() override { m_mgr->Reset(); }
    // A visible piece is taken (the gap cannot be).
    bool Takes(const Piece* piece) const override { return piece->sprite->isVisible(); }
    // The slide: the piece goes back, then into the neighbouring cell the drag points
    // to (from where the touch began to where the piece's centre was let go) when
    // that cell holds the gap: one move. The slide sound plays on every release.
    void Dropped(Piece* piece, const ve::Vec2& drop) override;

private:
    // The cell next to `cell` the vector points to (horizontal when |x| >= |y|), or
    // -1 past the board's edge.
    int TargetCell(int cell, int vx, int vy) const;
};

}  // namespace Mode2
