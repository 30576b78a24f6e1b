/*
 * Moves a target while cropping a sprite's texture to a fixed window. startWithTarget saves the
 * sprite's full frame rectangle; each update lets the engine move the target, reads how far it is
 * from its start and passes that to Clip, which cuts afresh from the saved rectangle. Stop undoes
 * the crop, and stop calls it when the action is stopped.
 */
#include "ui/CMoveTo.h"

#include "engine/io/SpriteFrame.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr float kMinWindow = 0.1f;
}

CMoveTo* CMoveTo::create(float duration, const ve::Vec2& destination, ve::Sprite* sprite, const ve::Rect& window)
{
    auto* action = new CMoveTo();
    action->initWithDuration(duration, destination, sprite, window);
    action->autorelease();
    return action;
}

bool CMoveTo::initWithDuration(float duration, const ve::Vec2& destination, ve::Sprite* sprite, const ve::Rect& window)
{
    if (!ve::MoveTo::initWithDuration(duration, destination)) return false;
    Init(sprite, window);
    return true;
}

void CMoveTo::Init(ve::Sprite* sprite, const ve::Rect& window)
{
    m_sprite = sprite;
    m_window = window;
    m_clipping = window.size.width >= kMinWindow && window.size.height >= kMinWindow;
}

// The saved frame rectangle is not copied; the clone takes its own when it starts.
void CMoveTo::CopyWindowTo(CMoveTo* other) const { other->Init(m_sprite, m_window); }

CMoveTo* CMoveTo::clone() const
{
    auto* copy = new CMoveTo();
    // A relative move is copied by its displacement, an absolute one by its end point. The
    // qualified call is needed because the four-argument initWithDuration hides the engine's.
    if (isRelative()) {
        copy->initWithDisplacement(_duration, _delta);
    } else {
        copy->ve::MoveTo::initWithDuration(_duration, _endPosition);
    }
    CopyWindowTo(copy);
    copy->autorelease();
    return copy;
}

ve::Vec2 CMoveTo::Displacement() const
{
    if (_target == nullptr) return ve::Vec2(0.0f, 0.0f);
    const ve::Vec2 d = _target->getPosition() - _startPosition;
    // The casts drop fractions: 12.7 becomes 12 and -3.9 becomes -3.
    return ve::Vec2(static_cast<float>(static_cast<int>(d.x)), static_cast<float>(static_cast<int>(d.y)));
}

void CMoveTo::startWithTarget(ve::Node* target)
{
    ve::MoveTo::startWithTarget(target);
    if (m_sprite != nullptr && m_sprite->getSpriteFrame() != nullptr) {
        // Saved before Clip overwrites the sprite's texture rectangle, so that later cuts do not
        // add up.
        m_frameRect = m_sprite->getSpriteFrame()->getRect();
        m_hasFrameRect = true;
        Clip(0.0f, 0.0f);
    }
}

void CMoveTo::update(float t)
{
    ve::MoveTo::update(t);
    if (m_sprite != nullptr && m_clipping) {
        const ve::Vec2 d = Displacement();
        Clip(d.x, d.y);
    }
}

void CMoveTo::Update()
{
    if (m_sprite != nullptr && m_clipping) {
        const ve::Vec2 d = Displacement();
        Clip(d.x, d.y);
    }
}

void CMoveTo::FixSpriteRect()
{
    if (m_sprite == nullptr || m_sprite->getSpriteFrame() == nullptr) return;
    m_frameRect = m_sprite->getSpriteFrame()->getRect();
    m_hasFrameRect = true;
    const ve::Vec2 d = Displacement();
    Clip(d.x, d.y);
}

void CMoveTo::Clip(float dx, float dy)
{
    if (!m_clipping || m_sprite == nullptr || !m_hasFrameRect) return;
    ve::SpriteFrame* frame = m_sprite->getSpriteFrame();
    if (frame == nullptr) return;

    const ve::Rect& r = m_frameRect;
    ve::Rect t = r;
    const float hw = r.size.width / 2.0f;
    const float hh = r.size.height / 2.0f;
    const float wx = m_window.origin.x;
    const float wy = m_window.origin.y;
    const float ww = m_window.size.width;
    const float wh = m_window.size.height;
    float ax = 0.0f;
    float ay = 0.0f;

    // Each of the four values is how far the sprite reaches past one window edge. For a sprite 100
    // wide, a window 80 wide centred at 0 and dx 30, left is -20, so nothing is cut there; right
    // is 40, so the width drops to 60 and ax becomes 20.
    const float left = (wx - ww / 2.0f) - (dx - hw);
    if (left > 0.0f) {
        t.origin.x += left;
        t.size.width -= left;
        ax -= left / 2.0f;
    }
    // Texture rectangles grow downward from their origin: a bottom cut only shortens.
    const float bottom = (wy - wh / 2.0f) - (dy - hh);
    if (bottom > 0.0f) {
        t.size.height -= bottom;
        ay -= bottom / 2.0f;
    }
    const float right = (dx + hw) - (wx + ww / 2.0f);
    if (right > 0.0f) {
        t.size.width -= right;
        ax += right / 2.0f;
    }
    const float top = (dy + hh) - (wy + wh / 2.0f);
    if (top > 0.0f) {
        t.origin.y += top;
        t.size.height -= top;
        ay += top / 2.0f;
    }
    // A sprite wholly outside is cut by more than its size: dx 100 in the same case makes the
    // width -10, which becomes 0.
    if (t.size.width < 0.0f) t.size.width = 0.0f;
    if (t.size.height < 0.0f) t.size.height = 0.0f;

    // The full size goes along because the anchor below is a fraction of the whole picture: the ax
    // of 20 gives 20 / 100 + 0.5 = 0.7.
    m_sprite->setTextureRect(t, frame->isRotated(), r.size);
    // The anchor shift puts the smaller, centred picture back where its texels were.
    if (t.size.width > 0.0f && t.size.height > 0.0f && r.size.width > 0.0f && r.size.height > 0.0f) {
        m_sprite->setAnchorPoint(ve::Vec2(ax / r.size.width + 0.5f, ay / r.size.height + 0.5f));
    }
}

void CMoveTo::Stop()
{
    if (m_sprite == nullptr) return;
    // m_sprite and m_clipping stay set, so an action that is still running crops again at its next
    // update.
    m_sprite->setAnchorPoint(ve::Vec2(0.5f, 0.5f));
    ve::SpriteFrame* frame = m_sprite->getSpriteFrame();
    if (frame != nullptr && m_hasFrameRect) {
        m_sprite->setTextureRect(m_frameRect, frame->isRotated(), m_frameRect.size);
    }
}

void CMoveTo::stop()
{
    ve::MoveTo::stop();
    Stop();
}

// ---- CMoveBy -----------------------------------------------------------------------------

CMoveBy* CMoveBy::create(float duration, const ve::Vec2& displacement, ve::Sprite* sprite, const ve::Rect& window)
{
    auto* action = new CMoveBy();
    action->initWithDuration(duration, displacement, sprite, window);
    action->autorelease();
    return action;
}

bool CMoveBy::initWithDuration(float duration, const ve::Vec2& displacement, ve::Sprite* sprite, const ve::Rect& window)
{
    // The vector is a displacement here; the inherited initWithDuration would read it as a
    // destination.
    if (!initWithDisplacement(duration, displacement)) return false;
    Init(sprite, window);
    return true;
}

CMoveBy* CMoveBy::clone() const
{
    auto* copy = new CMoveBy();
    copy->initWithDisplacement(_duration, _delta);
    CopyWindowTo(copy);
    copy->autorelease();
    return copy;
}

// The reverse holds no sprite and does no cropping; (30, -10) turns into (-30, 10).
ve::MoveTo* CMoveBy::reverse() const { return ve::MoveBy::create(_duration, -_delta); }
