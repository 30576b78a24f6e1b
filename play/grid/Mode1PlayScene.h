// Mode1::CPlayScene: the switch puzzle. The player drags a piece onto another and
// the two trade places; solved when every piece lies in its home cell.
// Main thread only.
#pragma once

#include "play/grid/GridDragScene.h"
#include "play/grid/Mode1PieceMgr.h"

namespace Mode1 {

class CPlayScene : public Grid::TDragScene<CPieceMgr> {
public:
    // The scene of the current choice (built by the scene manager through the
    // registry, SceneFactoryOf).
    explicit CPlayScene(CSceneCallBack* callback);

protected:
    void Rearrange() override { m_mgr->Random(); }
    // Any piece is taken. Let go over another piece (by the dragged piece's
    // centre), the two trade places: one move. Anywhere else the piece goes back.
    void Dropped(Piece* piece, const ve::Vec2& drop) override;
};

}  // namespace Mode1
