/*
 * Builds menu buttons from sprite frames that share a base name, and switch items whose picture
 * follows a state number. Creation runs through Init, which finds the pictures, records the normal
 * one's size in m_rect and hands them to the engine item; text, extra nodes and GetRect then go by
 * that size. A switch item keeps its base name to look up the frame of a new state, and a group
 * drives its items through Switch.
 */
#include "ui/CMenuItemFrame.h"

#include "engine/core/Actions.h"
#include "engine/core/Animation.h"
#include "engine/io/SpriteFrame.h"
#include "engine/io/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "framework/files/Help.h"
#include "ui/CLocalize.h"
#include "ui/UiLink.h"

namespace {
constexpr int kMaxStates = 3;
}

// ---- CMenuItemFrame ----------------------------------------------------------------------

CMenuItemFrame* CMenuItemFrame::Create(const std::string& baseName, const Callback& callback)
{
    auto* item = new CMenuItemFrame(baseName, callback, kMaxStates);
    // A constructor cannot return Init's result, so a null normal picture is the sign of failure.
    // The item is then released at once and the caller gets null.
    if (item->m_normal == nullptr) {
        item->release();
        return nullptr;
    }
    item->autorelease();
    return item;
}

CMenuItemFrame* CMenuItemFrame::Create(const std::string& baseName, const std::string& text, const Callback& callback)
{
    auto* item = new CMenuItemFrame(baseName, text, callback, kMaxStates);
    if (item->m_normal == nullptr) {
        item->release();
        return nullptr;
    }
    item->autorelease();
    return item;
}

CMenuItemFrame::CMenuItemFrame(const std::string& baseName, const Callback& callback, int stateCount)
{
    Init(baseName, callback, stateCount);
}

CMenuItemFrame::CMenuItemFrame(const std::string& baseName, const std::string& text, const Callback& callback,
                               int stateCount)
{
    if (Init(baseName, callback, stateCount)) SetText(text);
}

CMenuItemFrame::~CMenuItemFrame() = default;

bool CMenuItemFrame::Init(const std::string& baseName, const Callback& callback, int stateCount)
{
    m_normal = m_selected = m_disabled = nullptr;
    if (Help::IsImageFile(baseName)) {
        m_normal = ve::Sprite::create(Help::GetCryptFileName(baseName));
    } else {
        ve::SpriteFrameCache* cache = ve::SpriteFrameCache::getInstance();
        ve::Sprite** slots[kMaxStates] = {&m_normal, &m_selected, &m_disabled};
        // The cap keeps slots[i - 1] inside the array. A count of 0 or less skips the loop, so
        // there is no normal picture and Init fails.
        const int count = stateCount < kMaxStates ? stateCount : kMaxStates;
        for (int i = 1; i <= count; ++i) {
            // Base name ok with a count of 3 asks for ok1.png, ok2.png and ok3.png; only the first
            // falls back, to ok.png. A missing second or third frame leaves its pointer null.
            ve::SpriteFrame* frame = cache->getSpriteFrameByName(baseName + std::to_string(i) + ".png");
            if (frame == nullptr && i == 1) frame = cache->getSpriteFrameByName(baseName + ".png");
            if (frame != nullptr) *slots[i - 1] = ve::Sprite::createWithSpriteFrame(frame);
        }
    }
    if (m_normal == nullptr) {
        m_selected = m_disabled = nullptr;
        return false;
    }
    // Measured once: SetDisplayFile, SetAnimation and Switch put in other frames without changing
    // this size, so layout keeps following the first picture.
    m_rect = m_normal->getTextureRect();
    return initWithNormalSprite(m_normal, m_selected, m_disabled, callback);
}

void CMenuItemFrame::SetText(const std::string& text)
{
    // The label is made on the first call and reused later. An item 60 high gets a font size of
    // 30.
    if (m_extra == nullptr) {
        const ve::TTFConfig config(CLocalize::Instance()->GetFontName(), m_rect.size.height / 2.0f);
        ve::Label* label = ve::Label::createWithTTF(config, text, ve::TextHAlignment::CENTER, 0.0f);
        if (label == nullptr) return;  // no font: the item keeps its pictures only
        SetNode(label);
    }
    if (auto* label = dynamic_cast<ve::Label*>(m_extra)) label->setString(text);
}

void CMenuItemFrame::SetNode(ve::Node* node)
{
    if (m_extra != nullptr) removeChild(m_extra, true);
    m_extra = node;
    if (node == nullptr) return;
    addChild(node);
    node->setPosition(m_rect.size.width / 2.0f, m_rect.size.height / 2.0f);
}

ve::Rect CMenuItemFrame::GetRect() const
{
    // The position is taken as the centre and scale is not applied: at (200, 100) a 100 by 40
    // picture gives the origin (150, 80).
    const ve::Vec2& p = getPosition();
    return ve::Rect(p.x - m_rect.size.width / 2.0f, p.y - m_rect.size.height / 2.0f, m_rect.size.width,
                    m_rect.size.height);
}

void CMenuItemFrame::SetAnimation(const std::string& frameName, float delay)
{
    if (m_normal == nullptr) return;
    const std::vector<ve::SpriteFrame*> frames = ui_link::GetFrames(frameName);
    if (frames.empty()) return;
    ve::Animation* animation = ve::Animation::createWithSpriteFrames(frames, delay, 1);
    ve::Animate* animate = ve::Animate::create(animation);
    if (animate == nullptr) return;
    m_normal->runAction(ve::RepeatForever::create(animate));
}

void CMenuItemFrame::SetDisplayFile(const std::string& frameName)
{
    if (m_normal == nullptr) return;
    if (ve::SpriteFrame* frame = ui_link::GetFrame(frameName)) m_normal->setSpriteFrame(frame);
}

// The node is not kept in m_extra, so a later SetNode leaves it in place.
void CMenuItemFrame::AddNode(ve::Node* node, const ve::Vec2& position)
{
    if (node == nullptr) return;
    addChild(node);
    node->setPosition(position);
}

ve::Sprite* CMenuItemFrame::AddSprite(const std::string& name, const ve::Vec2& position)
{
    ve::Sprite* sprite =
        Help::IsImageFile(name) ? ve::Sprite::create(name) : ve::Sprite::createWithSpriteFrameName(name + ".png");
    if (sprite == nullptr) return nullptr;
    AddNode(sprite, position);
    return sprite;
}

void CMenuItemFrame::Fade(float duration)
{
    if (m_normal == nullptr) return;
    m_normal->runAction(ve::RepeatForever::create(
        ve::Sequence::createWithTwoActions(ve::FadeOut::create(duration), ve::FadeIn::create(duration))));
}

// ---- CSwitchMenuItem ---------------------------------------------------------------------

CSwitchMenuItem* CSwitchMenuItem::Create(const std::string& baseName, const Callback& callback)
{
    auto* item = new CSwitchMenuItem(baseName, callback);
    item->autorelease();
    return item;
}

CSwitchMenuItem::CSwitchMenuItem(const std::string& baseName, const Callback& callback) : m_baseName(baseName)
{
    // For base name snd, Init gets snd1 and a count of 1, so it tries snd11.png and then snd1.png.
    // If both are missing, Init returns before the engine item receives the callback, which is why
    // it is set separately below.
    Init(baseName + "1", callback, 1);
    // Without pictures the item still taps.
    if (m_normal == nullptr) setCallback(callback);
}

void CSwitchMenuItem::Switch(int index, bool lock)
{
    // A new item is already at 0, so Switch(0, true) on it returns here without touching the
    // enabled flag.
    if (index == m_index) return;
    m_index = index;
    if (m_normal != nullptr) {
        if (ve::SpriteFrame* frame = ui_link::GetFrame(m_baseName + std::to_string(index + 1))) {
            m_normal->setSpriteFrame(frame);
        }
    }
    if (lock) setEnabled(index == 0);
}

// ---- CGroupSwitchMeniItems ---------------------------------------------------------------

void CGroupSwitchMeniItems::AddItem(CSwitchMenuItem* item)
{
    if (item == nullptr) return;
    m_items.push_back(item);
    // Later items are added as they are, so they should still be in state 0.
    if (m_selection == -1) {
        item->Switch(1, true);
        m_selection = 0;
    }
}

void CGroupSwitchMeniItems::SetCurSel(int selection)
{
    if (selection < 0 || selection >= static_cast<int>(m_items.size()) || selection == m_selection) return;
    // The old item is enabled again before the new one is locked against taps.
    if (m_selection >= 0) m_items[static_cast<size_t>(m_selection)]->Switch(0, true);
    m_items[static_cast<size_t>(selection)]->Switch(1, true);
    m_selection = selection;
}
