// CPause: the pause board, a dimmed, modal board over the play scene. While it
// is in the scene graph it takes every touch that reaches it and every key (the
// back key closes it); entering calls the scene's on-pause function, leaving
// its on-resume function. The play scene fills it (CPlaySceneBase::OnPause).
//
// Main thread only.
#pragma once

#include <functional>
#include <string>

#include "framework/input/CKeyMgr.h"
#include "framework/input/CTouchTarget.h"
#include "ui/CMenuBoard.h"

namespace ve {
class LayerColor;
}

class CMenuItemFrame;

class CPause : public CMenuBoard, public KeyCallback, public Korvo::CTouchTarget {
public:
    using Function = std::function<void()>;

    static constexpr int kZOrder = 1001;

    // A board (engine-owned) that has already added itself to the parent at z
    // 1001, above a grey layer of the dim alpha over the whole screen (none for
    // alpha 0), with one item of the frame name at the design centre that
    // closes it. With fixRatio the board takes the layout scales. Without a
    // parent nothing is added.
    static CPause* Create(const std::string& itemName, ve::Node* parent, const Function& onPause,
                          const Function& onResume, bool fixRatio, int dimAlpha);
    CPause(const std::string& itemName, ve::Node* parent, const Function& onPause, const Function& onResume,
           bool fixRatio, int dimAlpha);
    ~CPause() override;

    // Takes the dim layer and the board off the parent; nothing without one.
    void Close();
    // The close item's callback.
    void OnClose(ve::Ref* sender);

    // The item made from the frame name (null when its frame is missing).
    CMenuItemFrame* GetCloseItem() const { return m_closeItem; }
    ve::LayerColor* GetDimLayer() const { return m_dim; }

    void onEnter() override;
    void onExit() override;
    // The back key closes the board; every key is consumed.
    bool onKeyDown(ve::KeyCode code) override;
    // Every touch that reaches the board ends there.
    bool onTouchBegan(ve::Touch* touch, ve::Event* event) override;

private:
    ve::Node* m_parent;
    int m_dimAlpha;
    ve::LayerColor* m_dim = nullptr;  // a child of the parent
    Function m_onPause;
    Function m_onResume;
    CMenuItemFrame* m_closeItem = nullptr;
};
