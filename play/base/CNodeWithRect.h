// CNodeWithRect: addresses an engine node by the centre of a rectangle instead
// of by its lower-left corner. CBoardNode: the play board, a plain node that
// carries frame and pieces, moved and scaled together with the background
// sprite (a separate child of the scene) so that dragging or zooming the board
// drags and zooms the background with it.
//
// Plain objects (not engine nodes); their owner deletes them. Neither retains
// what it wraps. Every operation tolerates a missing node: positions read
// (0, 0), scales 1, setters do nothing (CBoardNode::setPosition still moves
// the sprite). Main thread only.
#pragma once

#include "engine/base/Geometry.h"

namespace ve {
class Node;
class Sprite;
}  // namespace ve

class CNodeWithRect {
public:
    CNodeWithRect() = default;
    CNodeWithRect(ve::Node* node, const ve::Rect& rect) : m_node(node), m_rect(rect) {}
    virtual ~CNodeWithRect() = default;

    // The rectangle's centre in the parent's space: node position + half the
    // rectangle size times the node's scales.
    virtual ve::Vec2 getPosition() const;
    // Puts the node so that the rectangle's centre lies at `centre`.
    virtual void setPosition(const ve::Vec2& centre);

    ve::Node* GetNode() const { return m_node; }
    void SetNode(ve::Node* node) { m_node = node; }
    // Size: the node's extent at scale 1; origin: free for the owner's use.
    const ve::Rect& GetRect() const { return m_rect; }
    void SetRect(const ve::Rect& rect) { m_rect = rect; }

protected:
    ve::Node* m_node = nullptr;
    ve::Rect m_rect;
};

class CBoardNode : public CNodeWithRect {
public:
    CBoardNode() = default;

    // Makes the board of a plain node and the background sprite. The sprite's
    // size (texture rectangle times its scales) is, with `enlarge`, grown by
    // 200 / min(layout scales) units on its shorter side, a margin in which the
    // board can be dragged without showing the background's edge; the scales
    // then are the base scales. With `rotate`, a sprite more than 100 units
    // wider than high turns by 90 degrees. The rectangle becomes the sprite's
    // texture origin with the (turned) size.
    void Attach(ve::Node* node, ve::Sprite* sprite, bool enlarge, bool rotate);

    // Places the node as CNodeWithRect does and the sprite's centre at `centre`.
    void setPosition(const ve::Vec2& centre) override;
    // Scale the node and the sprite (base scale times s; a turned sprite takes
    // the X scale on its Y axis and back), keeping the centre.
    void setScale(float s);
    void setScaleX(float s);
    void setScaleY(float s);
    float getScale() const;
    float getScaleX() const;
    float getScaleY() const;

    ve::Sprite* GetSprite() const { return m_sprite; }
    bool IsRotated() const { return m_rotated; }
    float GetBaseScaleX() const { return m_baseScaleX; }
    float GetBaseScaleY() const { return m_baseScaleY; }

private:
    // setScaleX (xAxis) or setScaleY.
    void ScaleAxis(bool xAxis, float s);

    ve::Sprite* m_sprite = nullptr;
    float m_baseScaleX = 1.0f;
    float m_baseScaleY = 1.0f;
    bool m_rotated = false;
};
