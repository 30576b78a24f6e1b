/*
 * Draws one sprite frame as up to nine textured quads. The factories funnel into
 * createWithSpriteFrame, which stores the insets and the frame and takes the frame's size as the
 * first content size. No grid is cached: draw works out the cuts from the current frame, insets
 * and content size on each call. Source cuts are in frame pixels with y down, destination cuts in
 * content space with y up, and Sprite::texelOf turns the source cuts into texel coordinates.
 */
#include "engine/scene/Scale9Sprite.h"

#include <algorithm>

#include "engine/io/SpriteFrame.h"
#include "engine/io/SpriteFrameCache.h"
#include "engine/io/Texture2D.h"
#include "engine/io/TextureCache.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

namespace ve {

Scale9Sprite::Scale9Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Scale9Sprite::~Scale9Sprite() { safeRelease(_frame); }

Scale9Sprite* Scale9Sprite::create(const std::string& fileName, const Rect& capInsets)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(fileName);
    if (!texture) return nullptr;
    const Rect whole(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh()));
    return createWithSpriteFrame(SpriteFrame::createWithTexture(texture, whole), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets)
{
    if (!frame || !frame->getTexture()) return nullptr;
    auto* sprite = new Scale9Sprite();
    sprite->_capInsets = capInsets;
    sprite->setSpriteFrame(frame);
    sprite->setContentSize(frame->getRect().size);
    sprite->autorelease();
    return sprite;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets)
{
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name), capInsets);
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame)
{
    // The comparison has to come before the assignment, which makes both pointers equal. Null
    // leaves the old frame in place.
    if (frame && frame != _frame) markChanged();
    if (frame) assignRetained(_frame, frame);
}

Size Scale9Sprite::getOriginalSize() const { return _frame ? _frame->getRect().size : Size(); }

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t)
{
    if (!_frame || !_frame->getTexture()) return;
    const Rect& rect = _frame->getRect();
    const float fw = rect.size.width, fh = rect.size.height;
    const Size& size = getContentSize();
    if (fw <= 0 || fh <= 0 || size.width <= 0 || size.height <= 0) return;
    const uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0) return;

    Rect caps = _capInsets;
    // One side without extent replaces the whole rectangle, its origin included. A 30 x 60 frame
    // then gets (10, 20, 10, 20), so columns of 10 and rows of 20.
    if (caps.size.width <= 0 || caps.size.height <= 0) caps = Rect(fw / 3, fh / 3, fw / 3, fh / 3);
    // Frame columns and rows (frame pixels, y down) and where they land (content, y up).
    const float left = std::clamp(caps.origin.x, 0.f, fw);
    // Limited to what the left cap leaves over, so the cuts in srcX never run backwards. Insets
    // reaching past the frame give a cap of 0: width 30 with a right inset edge at 50 yields -20,
    // clamped to 0.
    const float right = std::clamp(fw - caps.getMaxX(), 0.f, fw - left);
    const float top = std::clamp(caps.origin.y, 0.f, fh);
    const float bottom = std::clamp(fh - caps.getMaxY(), 0.f, fh - top);
    const float srcX[4] = {0, left, fw - right, fw};
    const float srcY[4] = {0, top, fh - bottom, fh};
    // Caps of 10 + 10 in a box 10 wide give kx = 0.5 and columns at 0, 5, 5, 10; the centre column
    // has no width and is skipped below.
    const float kx = left + right > size.width ? size.width / (left + right) : 1.f;
    const float ky = top + bottom > size.height ? size.height / (top + bottom) : 1.f;
    const float dstX[4] = {0, left * kx, size.width - right * kx, size.width};
    const float dstY[4] = {size.height, size.height - top * ky, bottom * ky, 0};  // rows from the top

    const Color4B tint(getDisplayedColor(), opacity);
    const bool rotated = _frame->isRotated();
    for (int row = 0; row < 3; ++row) {
        if (srcY[row + 1] <= srcY[row] || dstY[row] <= dstY[row + 1]) continue;
        for (int col = 0; col < 3; ++col) {
            if (srcX[col + 1] <= srcX[col] || dstX[col + 1] <= dstX[col]) continue;
            // Both arrays run bottom-left, bottom-right, top-right, top-left. Index row + 1 is the
            // lower edge in each, as srcY grows downwards while dstY falls.
            const Vec2 corners[4] = {
                nodeToWorld.apply(Vec2(dstX[col], dstY[row + 1])),
                nodeToWorld.apply(Vec2(dstX[col + 1], dstY[row + 1])),
                nodeToWorld.apply(Vec2(dstX[col + 1], dstY[row])),
                nodeToWorld.apply(Vec2(dstX[col], dstY[row])),
            };
            const Vec2 uv[4] = {
                Sprite::texelOf(rect, rotated, srcX[col], srcY[row + 1]),
                Sprite::texelOf(rect, rotated, srcX[col + 1], srcY[row + 1]),
                Sprite::texelOf(rect, rotated, srcX[col + 1], srcY[row]),
                Sprite::texelOf(rect, rotated, srcX[col], srcY[row]),
            };
            renderer.drawTexturedQuad(_frame->getTexture(), corners, uv, tint, false);
        }
    }
}

}  // namespace ve
