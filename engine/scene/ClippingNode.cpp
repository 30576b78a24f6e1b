/*
 * Wraps the plain node traversal in a renderer clip: the rectangle is taken to world space and
 * pushed, the base visit runs, and the clip is popped. Changes to the rectangle mark the node as
 * changed.
 */
#include "engine/scene/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace ve {

ClippingNode* ClippingNode::create()
{
    auto* node = new ClippingNode();
    node->autorelease();
    return node;
}

ClippingNode* ClippingNode::create(const Rect& clipRect)
{
    ClippingNode* node = create();
    node->setClippingRect(clipRect);
    return node;
}

void ClippingNode::setClippingRect(const Rect& clipRect)
{
    // Compared before the assignment below; a first rectangle counts as a change whatever its
    // value.
    if (!_hasClipRect || clipRect != _clipRect) markChanged();
    _clipRect = clipRect;
    _hasClipRect = true;
}

Rect ClippingNode::getClippingRect() const { return _hasClipRect ? _clipRect : Rect(Vec2(0, 0), getContentSize()); }

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity)
{
    if (!isVisible() || !_enabled) {
        Node::visit(renderer, parentToWorld, parentOpacity);
        return;
    }
    const AffineTransform toWorld = AffineTransform::concat(getNodeToParentTransform(), parentToWorld);
    renderer.pushClip(toWorld.apply(getClippingRect()));
    Node::visit(renderer, parentToWorld, parentOpacity);
    // Must match the push above, or the clip would stay on for nodes visited later.
    renderer.popClip();
}

}  // namespace ve
