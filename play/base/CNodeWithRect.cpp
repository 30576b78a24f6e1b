/*
 * Converts between a node's corner position and the centre of its rectangle, and keeps the
 * background sprite in step with the board node. Attach fixes the rectangle and the sprite's base
 * scales; the later moves and zooms build on both.
 */
#include "play/base/CNodeWithRect.h"

#include <algorithm>

#include "engine/scene/Sprite.h"
#include "framework/platform/CEnviroment.h"

namespace {

// Half the rectangle as scaled by the node: 800 x 600 at scale 0.5 gives (200, 150).
ve::Vec2 HalfExtent(const ve::Node* node, const ve::Rect& rect)
{
    return ve::Vec2(rect.size.width * 0.5f * node->getScaleX(), rect.size.height * 0.5f * node->getScaleY());
}

}  // namespace

ve::Vec2 CNodeWithRect::getPosition() const
{
    if (m_node == nullptr) return ve::Vec2(0.0f, 0.0f);
    return m_node->getPosition() + HalfExtent(m_node, m_rect);
}

void CNodeWithRect::setPosition(const ve::Vec2& centre)
{
    if (m_node != nullptr) m_node->setPosition(centre - HalfExtent(m_node, m_rect));
}

void CBoardNode::Attach(ve::Node* node, ve::Sprite* sprite, bool enlarge, bool rotate)
{
    ve::Size size;
    if (sprite != nullptr) {
        const ve::Rect& tex = sprite->getTextureRect();
        size = ve::Size(tex.size.width * sprite->getScaleX(), tex.size.height * sprite->getScaleY());
        if (enlarge && size.width > 0.0f && size.height > 0.0f) {
            const CEnviroment* env = CEnviroment::Instance();
            const float m = std::min(env->GetScaleX(), env->GetScaleY());
            // Example: 800 x 600 with m = 1 gives k = 200 / 600 + 1 = 1.333, so the shorter side
            // becomes 800 and the longer about 1067.
            const float k = 200.0f / m / std::min(size.width, size.height) + 1.0f;
            sprite->setScale(sprite->getScaleX() * k, sprite->getScaleY() * k);
            size = ve::Size(size.width * k, size.height * k);
        }
        // Taken before the turn, so they belong to the sprite's own axes, not to the swapped size.
        m_baseScaleX = sprite->getScaleX();
        m_baseScaleY = sprite->getScaleY();
        if (rotate && size.width > size.height + 100.0f) {
            std::swap(size.width, size.height);
            sprite->setRotation(90.0f);
            m_rotated = true;
        }
        m_rect = ve::Rect(tex.origin, size);
    }
    m_node = node;
    m_sprite = sprite;
}

void CBoardNode::setPosition(const ve::Vec2& centre)
{
    CNodeWithRect::setPosition(centre);
    if (m_sprite != nullptr) m_sprite->setPosition(centre);
}

void CBoardNode::setScale(float s)
{
    if (m_node == nullptr) return;
    // Read before scaling, because getPosition depends on the node's scale; setPosition below then
    // moves the corner so that this centre stays where it was.
    const ve::Vec2 centre = getPosition();
    m_node->setScale(s);
    if (m_sprite != nullptr) m_sprite->setScale(m_baseScaleX * s, m_baseScaleY * s);
    setPosition(centre);
}

void CBoardNode::setScaleX(float s) { ScaleAxis(true, s); }
void CBoardNode::setScaleY(float s) { ScaleAxis(false, s); }

void CBoardNode::ScaleAxis(bool xAxis, float s)
{
    if (m_node == nullptr) return;
    const ve::Vec2 centre = getPosition();
    if (xAxis)
        m_node->setScaleX(s);
    else
        m_node->setScaleY(s);
    if (m_sprite != nullptr) {
        // A turned background shows the board's X along its own Y.
        if (xAxis != m_rotated)
            m_sprite->setScaleX(m_baseScaleX * s);
        else
            m_sprite->setScaleY(m_baseScaleY * s);
    }
    setPosition(centre);
}

float CBoardNode::getScale() const { return m_node != nullptr ? m_node->getScale() : 1.0f; }
float CBoardNode::getScaleX() const { return m_node != nullptr ? m_node->getScaleX() : 1.0f; }
float CBoardNode::getScaleY() const { return m_node != nullptr ? m_node->getScaleY() : 1.0f; }
