// Mode3::CPlayScene: the rotation puzzle. Pieces stay in their cells; each touch on
// a piece turns it a quarter turn clockwise, once, when the finger goes down.
// Solved when every piece stands upright. Main thread only.
#pragma once

#include "play/grid/GridPlayScene.h"
#include "play/grid/Mode3PieceMgr.h"

namespace Mode3 {

class CPlayScene : public Grid::TPlayScene<CPieceMgr> {
public:
    // The scene of the current choice (built by the scene manager through the
    // registry, Grid::MakeScene).
    explicit CPlayScene(CSceneCallBack* callback);

    // The turn: one move; the scene holds the touch until it ends.
    bool onTouchBegan(ve::Touch* touch, ve::Event* event) override;
    // Moving and lifting the finger do nothing more.
    void onTouchMoved(ve::Touch* touch, ve::Event* event) override;
    void onTouchEnded(ve::Touch* touch, ve::Event* event) override;
    void onTouchCancelled(ve::Touch* touch, ve::Event* event) override;

protected:
    void Rearrange() override { m_mgr->Random(); }
};

}  // namespace Mode3
