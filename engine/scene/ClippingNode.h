#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace ve {

/// A node that limits the drawing of itself and its children to a rectangle, through
/// the renderer's clip stack.
///
/// The clip rectangle is in the node's own space; without one set, it is the node's
/// content rectangle (0, 0, content size). The renderer clips to axis-aligned
/// rectangles, so a turned clipping node clips to the bounding box of its turned
/// rectangle. Main thread only.
class ClippingNode : public Node {
public:
    /// Clips to the content rectangle. Autoreleased.
    static ClippingNode* create();
    /// Clips to `clipRect` in the node's space. Autoreleased.
    static ClippingNode* create(const Rect& clipRect);

    void setClippingRect(const Rect& clipRect);
    /// Goes back to clipping to the content rectangle.
    void clearClippingRect()
    {
        if (_hasClipRect) markChanged();
        _hasClipRect = false;
    }
    /// The rectangle clipped to now (in the node's space).
    Rect getClippingRect() const;
    /// Switched off, the node draws like a plain node.
    void setClippingEnabled(bool enabled)
    {
        if (enabled != _enabled) markChanged();
        _enabled = enabled;
    }
    bool isClippingEnabled() const { return _enabled; }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity) override;

protected:
    ClippingNode() = default;

private:
    Rect _clipRect;
    bool _hasClipRect = false;
    bool _enabled = true;
};

}  // namespace ve
