/*
 * Runs the common life of a screen: the constructor builds background, menu and close item,
 * onEnter and onExit join and leave input dispatch, and ShowScene ends it. The close item and the
 * back key both lead to OnClose, which the derived class supplies. ShowScene sets m_leaving and
 * nothing resets it, so one screen object reports its end a single time. The add operations attach
 * and place a node first, then scale it if the flag and its parent call for it.
 */
#include "shell/CBaseScene.h"

#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "framework/files/Help.h"
#include "framework/platform/Globaldef.h"
#include "services/CAudio.h"
#include "shell/CSceneCallBack.h"
#include "ui/CLocalize.h"
#include "ui/CMenuItemFrame.h"
#include "ui/CTTFLabel.h"

CBaseScene::CBaseScene(CSceneCallBack* callback, const std::string& background, bool withCloseItem, bool touch,
                       bool fixRatio)
    : ve::Scene(), KeyCallback(), Korvo::CTouchTarget(this), m_callback(callback), m_touch(touch)
{
    init();
    // The fix-ratio flag is still off here, so the background and the menu fill
    // the design area unscaled.
    m_background = AddSprite(background, Globaldef::PosCenter(), nullptr, 0, true);
    m_menu = ve::Menu::create();
    m_menu->setPosition(ve::Vec2(0, 0));
    addChild(m_menu, kMenuZ);
    // Set before the close item is made, so that item is scaled although the menu holding it is
    // not.
    m_fixRatio = fixRatio;
    if (withCloseItem) {
        // The lambda runs on a later tap, when the derived object is complete. OnClose is pure
        // virtual here and must not be reached from this constructor.
        m_closeItem = AddMenuItem(
            kCloseFrame, [this](ve::Ref* sender) { OnCloseItem(sender); }, Globaldef::GetCloseItemPos());
    }
}

CBaseScene::~CBaseScene() = default;

void CBaseScene::onEnter()
{
    ve::Scene::onEnter();
    if (m_touch) JoinTouch();
    JoinKeyMgr();
}

void CBaseScene::onExit()
{
    ve::Scene::onExit();
    // Runs whether or not the scene joined, and again after ShowScene has already left through
    // UnRegTouch, so both leave calls must tolerate a repeat.
    LeaveTouch();
    LeaveKeyMgr();
}

bool CBaseScene::onTouchBegan(ve::Touch*, ve::Event*) { return false; }
void CBaseScene::onTouchMoved(ve::Touch*, ve::Event*) {}
void CBaseScene::onTouchEnded(ve::Touch*, ve::Event*) {}
void CBaseScene::onTouchCancelled(ve::Touch*, ve::Event*) {}

bool CBaseScene::onKeyDown(ve::KeyCode code)
{
    if (code != ve::KeyCode::BACK) return false;
    CAudio::Instance()->PlaySoundFx(CAudio::kClick);
    OnClose();
    return true;
}

bool CBaseScene::ScalesUnder(ve::Node* parent) const
{
    // Background and menu are unscaled, so their children need the scale themselves. A child of an
    // already scaled sprite inherits that scale: at 1.5 a second scaling would show it at 2.25.
    return m_fixRatio && (parent == nullptr || parent == this || parent == m_background || parent == m_menu);
}

ve::Sprite* CBaseScene::AddSprite(const std::string& name, const ve::Vec2& position, ve::Node* parent, int z, bool fix)
{
    if (name.empty()) return nullptr;
    ve::Sprite* sprite = Help::IsImageFile(name) ? ve::Sprite::create(Help::GetCryptFileName(name))
                                                 : ve::Sprite::createWithSpriteFrameName(name + ".png");
    if (sprite == nullptr) return nullptr;
    (parent != nullptr ? parent : this)->addChild(sprite, z);
    sprite->setPosition(position);
    if (fix && ScalesUnder(parent)) Help::FixRatio(sprite);
    return sprite;
}

CMenuItemFrame* CBaseScene::AddMenuItem(const std::string& frameName, const ve::MenuItem::Callback& callback,
                                        const ve::Vec2& position)
{
    CMenuItemFrame* item = CMenuItemFrame::Create(frameName, callback);
    // The overload does the null check, so a missing frame passes through and comes back as null.
    AddMenuItem(item, position);
    return item;
}

ve::MenuItem* CBaseScene::AddMenuItem(ve::MenuItem* item, const ve::Vec2& position)
{
    if (item == nullptr) return nullptr;
    (m_menu != nullptr ? static_cast<ve::Node*>(m_menu) : this)->addChild(item, 0);
    item->setPosition(position);
    if (m_fixRatio) Help::FixRatio(item);
    return item;
}

CTTFLabel* CBaseScene::AddTTFLabel(const std::string& text, int size, const ve::Vec2& position, ve::Node* parent)
{
    CTTFLabel* label =
        CTTFLabel::Create(text, size, ve::TextHAlignment::CENTER, CLocalize::Instance()->GetFontName(), 0);
    if (label == nullptr) return nullptr;
    (parent != nullptr ? parent : this)->addChild(label, 0);
    label->setPosition(position);
    if (ScalesUnder(parent)) Help::FixRatio(label);
    return label;
}

void CBaseScene::ShowScene(int sceneId, int argument)
{
    if (m_leaving) return;
    // Raised before the callback runs, so a ShowScene call made from inside OnSceneEnd returns at
    // once.
    m_leaving = true;
    UnRegTouch(false);
    if (m_menu != nullptr) m_menu->setVisible(false);
    if (m_callback != nullptr) m_callback->OnSceneEnd(this, sceneId, argument);
}

void CBaseScene::ShowSceneWithFullAD(int sceneId, int argument) { ShowScene(sceneId, argument); }

void CBaseScene::DoActionWithFullAD(const std::function<void()>& action)
{
    if (action) action();
}

void CBaseScene::UnRegTouch(bool forget)
{
    LeaveTouch();
    LeaveKeyMgr();
    // The flag governs touch alone: a later onEnter joins back-key dispatch again even after
    // forget.
    if (forget) m_touch = false;
}

void CBaseScene::OnCloseItem(ve::Ref*)
{
    // The back key has no such test; ShowScene takes the scene out of key dispatch instead.
    if (m_leaving) return;
    CAudio::Instance()->PlaySoundFx(CAudio::kClick);
    OnClose();
}
