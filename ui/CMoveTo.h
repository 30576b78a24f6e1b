// CMoveTo and CMoveBy: the engine's moves with a window. While the target moves,
// the texture of a given sprite is cropped so that only the part of it inside a
// fixed window stays visible, and that part stays where it was on the screen; a
// picture thus slides into or out of a frame without a clipping node.
//
// The window's origin is its centre, as an offset from the position the target has
// when the action starts; its size is the window's width and height. The sprite is
// treated as unscaled, unrotated and centred on the target (usually it is the target
// itself or a child centred on it). The caller keeps the sprite alive while the
// action runs. Main thread only.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/core/Actions.h"

namespace ve {
class Sprite;
}

class CMoveTo : public ve::MoveTo {
public:
    // An autoreleased move to a destination (never null). A null sprite makes it a
    // plain move.
    static CMoveTo* create(float duration, const ve::Vec2& destination, ve::Sprite* sprite, const ve::Rect& window);

    // The engine's initialisation, then Init(sprite, window); nothing is set when
    // the engine's part fails.
    bool initWithDuration(float duration, const ve::Vec2& destination, ve::Sprite* sprite, const ve::Rect& window);
    // Sets the sprite, the window and the clipping flag (on when the window is at
    // least 0.1 wide and high) without touching the move.
    void Init(ve::Sprite* sprite, const ve::Rect& window);

    // Applies the crop for the target's current position without moving it.
    void Update();
    // Takes the frame rectangle again from the sprite's current frame and applies the
    // crop (after the sprite changed its frame).
    void FixSpriteRect();
    // Gives the sprite back its full picture and centred anchor; the action goes on.
    void Stop();

    ve::Sprite* GetSprite() const { return m_sprite; }
    const ve::Rect& GetViewRect() const { return m_window; }
    bool IsClipping() const { return m_clipping; }

    CMoveTo* clone() const override;
    void startWithTarget(ve::Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    CMoveTo() = default;
    // Crops the sprite for a displacement of the target from its start position.
    void Clip(float dx, float dy);
    // The target's displacement since the start, each coordinate cut toward zero.
    ve::Vec2 Displacement() const;
    void CopyWindowTo(CMoveTo* other) const;

    ve::Rect m_window;
    ve::Sprite* m_sprite = nullptr;  // not owned
    ve::Rect m_frameRect;
    bool m_hasFrameRect = false;  // the frame rectangle was taken
    bool m_clipping = false;
};

class CMoveBy : public CMoveTo {
public:
    // An autoreleased move by a displacement (never null).
    static CMoveBy* create(float duration, const ve::Vec2& displacement, ve::Sprite* sprite, const ve::Rect& window);

    bool initWithDuration(float duration, const ve::Vec2& displacement, ve::Sprite* sprite, const ve::Rect& window);

    CMoveBy* clone() const override;
    // The engine's plain move by the opposite displacement (no window).
    ve::MoveTo* reverse() const override;

protected:
    CMoveBy() = default;
};
