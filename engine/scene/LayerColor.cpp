/*
 * Fills a node's content rectangle with one colour, drawn as a four-corner polygon. Creation
 * splits the RGBA value into the node's own colour and opacity, and draw() reads the displayed
 * values back, so no separate copy is kept.
 */
#include "engine/scene/LayerColor.h"

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"

namespace ve {

LayerColor* LayerColor::create(const Color4B& color)
{
    // Read once: a later change of the visible area does not resize the layer.
    Size s = Director::getInstance()->getVisibleSize();
    return create(color, s.width, s.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    LayerColor* layer = new LayerColor();
    layer->initWithColor(color, width, height);
    layer->autorelease();
    return layer;
}

LayerColor* LayerColor::create() { return create(Color4B::TRANSPARENT_BLACK); }

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t)
{
    const Size& s = getContentSize();
    if (s.width <= 0.f || s.height <= 0.f) return;
    Color3B c = getDisplayedColor();
    // Opacity 0 to 255 becomes alpha 0 to 1 here, so 51 gives 0.2.
    Color4F fill(c, getDisplayedOpacity() / 255.f);
    Vec2 corners[4] = {nodeToWorld.apply(Vec2(0, 0)), nodeToWorld.apply(Vec2(s.width, 0)),
                       nodeToWorld.apply(Vec2(s.width, s.height)), nodeToWorld.apply(Vec2(0, s.height))};
    renderer.drawPolygon(corners, 4, fill, 0.f, fill);
}

}  // namespace ve
