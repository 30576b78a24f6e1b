#pragma once
// A solid RGBA rectangle, the visible area by default. Main thread only.

#include "engine/scene/Node.h"

namespace ve {

class LayerColor : public Node {
public:
    /** A layer the size of the visible area, colour rgb and opacity a; autoreleased. */
    static LayerColor* create(const Color4B& color);
    /** A layer of the given size; autoreleased. */
    static LayerColor* create(const Color4B& color, float width, float height);
    /** A transparent black layer the size of the visible area. */
    static LayerColor* create();

    /** Fills its content rectangle with its colour at its displayed opacity. */
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t parentOpacity) override;

protected:
    LayerColor() = default;
    bool initWithColor(const Color4B& color, float width, float height);
};

}  // namespace ve
