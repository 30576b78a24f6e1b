// CBaseScene: the base of every screen but the company splash. It gives a screen
// its background, a menu for its items (z order 1000), an optional close item,
// the back key, touch registration and add operations in design coordinates,
// and owns the one way a screen ends: ShowScene, which leaves input dispatch and
// reports the next scene id to the scene callback exactly once.
// Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "framework/input/CKeyMgr.h"
#include "framework/input/CTouchTarget.h"

namespace ve {
class Menu;
class Sprite;
}  // namespace ve
class CMenuItemFrame;
class CSceneCallBack;
class CTTFLabel;

class CBaseScene : public ve::Scene, public KeyCallback, public Korvo::CTouchTarget {
public:
    static constexpr int kMenuZ = 1000;
    static constexpr const char* kCloseFrame = "exit";

    // callback: the scene manager (not owned); background: a picture file name
    // or a sprite-frame name (a missing one leaves the background null);
    // withCloseItem: adds the "exit" item at the close position; touch: join
    // touch dispatch on every enter; fixRatio: scale what the add operations
    // place by the layout scales.
    CBaseScene(CSceneCallBack* callback, const std::string& background, bool withCloseItem, bool touch, bool fixRatio);
    ~CBaseScene() override;

    // Joins touch dispatch (when the touch flag is set) and back-key dispatch
    // after the node's own enter work; onExit leaves both.
    void onEnter() override;
    void onExit() override;

    // What the close item and the back key do.
    virtual void OnClose() = 0;

    // The scene itself takes no touch; derived scenes override what they need.
    bool onTouchBegan(ve::Touch* touch, ve::Event* event) override;
    void onTouchMoved(ve::Touch* touch, ve::Event* event) override;
    void onTouchEnded(ve::Touch* touch, ve::Event* event) override;
    void onTouchCancelled(ve::Touch* touch, ve::Event* event) override;

    // The back key plays the click and calls OnClose (handled); other keys go
    // on to older receivers.
    bool onKeyDown(ve::KeyCode code) override;

    // A sprite of the picture file (read under its ".cpt" name) or of the frame
    // name + ".png", added to `parent` (the scene when null) with the z order at
    // the position; null for an empty name or a missing picture. With `fix`, the
    // fix-ratio flag and a parent that is null, the scene, the background or the
    // menu it is scaled by the layout scales.
    ve::Sprite* AddSprite(const std::string& name, const ve::Vec2& position, ve::Node* parent = nullptr, int z = 0,
                          bool fix = true);
    // A button of the frame name (CMenuItemFrame) added to the menu at the
    // position, scaled when the fix-ratio flag is set; null when the frame is
    // missing.
    CMenuItemFrame* AddMenuItem(const std::string& frameName, const ve::MenuItem::Callback& callback,
                                const ve::Vec2& position);
    // The same for an item made by the caller; null for a null item.
    ve::MenuItem* AddMenuItem(ve::MenuItem* item, const ve::Vec2& position);
    // A centred label in the language's font at the size, added to `parent` (the
    // scene when null) at the position; scaled like AddSprite. Null when the font
    // is missing.
    CTTFLabel* AddTTFLabel(const std::string& text, int size, const ve::Vec2& position, ve::Node* parent = nullptr);

    // Ends the scene once: leaves touch and back-key dispatch, hides the menu and
    // tells the scene callback. Later calls do nothing.
    void ShowScene(int sceneId, int argument = 0);
    // No full-screen ad is ever shown here: the same as ShowScene.
    void ShowSceneWithFullAD(int sceneId, int argument = 0);
    // Runs the action at once (there is no ad to wait for).
    void DoActionWithFullAD(const std::function<void()>& action);

    // Leaves touch and back-key dispatch; with forget the touch flag is cleared
    // too, so a later enter does not join touch dispatch again.
    void UnRegTouch(bool forget);

    ve::Sprite* GetBackground() const { return m_background; }
    ve::Menu* GetMenu() const { return m_menu; }
    CMenuItemFrame* GetCloseItem() const { return m_closeItem; }
    CSceneCallBack* GetSceneCallBack() const { return m_callback; }
    bool IsLeaving() const { return m_leaving; }
    bool IsFixRatio() const { return m_fixRatio; }

protected:
    // The click sound, then OnClose (nothing while leaving).
    void OnCloseItem(ve::Ref* sender);
    // Whether an item added under `parent` is scaled by the layout scales.
    bool ScalesUnder(ve::Node* parent) const;

private:
    bool m_leaving = false;
    CSceneCallBack* m_callback;
    ve::Menu* m_menu = nullptr;
    CMenuItemFrame* m_closeItem = nullptr;
    bool m_touch;
    bool m_fixRatio = false;
    ve::Sprite* m_background = nullptr;
};
