// Mode1::CPlayScene: the switch puzzle. The player drags a piece onto another and
// the two trade places; solved when every piece lies in its home cell.
// Main thread only.
#pragma once

#include "play/grid/GridPlayScene.h"
#include "play/grid/Mode1PieceMgr.h"

namespace Mode1 {

class CPlayScene : public Grid::TPlayScene<CPieceMgr> {
public:
    // The scene of the current choice (built by the scene manager through the
    // registry, Grid::MakeScene).
    explicit CPlayScene(CSceneCallBack* callback);

    // Takes the piece under the finger; it follows the finger above the others.
    bool onTouchBegan(ve::Touch* touch, ve::Event* event) override;
    void onTouchMoved(ve::Touch* touch, ve::Event* event) override;
    // Let go over another piece (by the dragged piece's centre), the two trade
    // places: one move. Anywhere else the piece goes back.
    void onTouchEnded(ve::Touch* touch, ve::Event* event) override;
    void onTouchCancelled(ve::Touch* touch, ve::Event* event) override;

protected:
    void Rearrange() override { m_mgr->Random(); }
};

}  // namespace Mode1
