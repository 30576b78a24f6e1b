/*
 * Keeps a prepared quad, four content-space corners with matching texel coordinates, which draw
 * only has to transform and submit. Sprites made from a texture or a frame pass through
 * setSpriteFrame, which retains both objects and hands the rectangle, rotation and original size
 * to setTextureRect. Setters that alter the geometry end in updateQuad, the one place where the
 * quad is rebuilt. The texture pointer and the grayscale flag are not part of the quad, so
 * setTexture and setGrayscale compare and mark those themselves.
 */
#include "engine/scene/Sprite.h"

#include <algorithm>

#include "engine/io/SpriteFrame.h"
#include "engine/io/SpriteFrameCache.h"
#include "engine/io/Texture2D.h"
#include "engine/io/TextureCache.h"
#include "engine/render/Renderer.h"

namespace ve {

namespace {
// Finishes a two-step creation: the init call runs as the argument, then a failed object loses the
// reference it got from new and null is returned, while a good one goes to the autorelease pool.
template <class T>
T* autoreleased(T* object, bool ok)
{
    if (!ok) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}
}  // namespace

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Sprite::~Sprite()
{
    safeRelease(_texture);
    safeRelease(_spriteFrame);
}

Sprite* Sprite::create()
{
    auto* sprite = new Sprite();
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::create(const std::string& fileName)
{
    return createWithTexture(TextureCache::getInstance()->addImage(fileName));
}

Sprite* Sprite::create(const std::string& fileName, const Rect& rect)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(fileName);
    return texture ? createWithTexture(texture, rect) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    if (!texture) return nullptr;
    return createWithTexture(texture, Rect(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh())));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    if (!texture) return nullptr;
    auto* sprite = new Sprite();
    return autoreleased(sprite, sprite->initWithTexture(texture, rect, rotated));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame) return nullptr;
    auto* sprite = new Sprite();
    return autoreleased(sprite, sprite->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name)
{
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    if (!texture) return false;
    // Wrapping the rectangle in a frame with no offset and no trimmed border lets textures and
    // frames share one path.
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, rect, rotated, Vec2(0, 0), rect.size);
    return initWithSpriteFrame(frame);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame || !frame->getTexture()) return false;
    setSpriteFrame(frame);
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    if (!frame) return;
    assignRetained(_spriteFrame, frame);
    assignRetained(_texture, frame->getTexture());
    // Must be stored before setTextureRect, whose updateQuad call reads it.
    _frameOffset = frame->getOffset();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

bool Sprite::setSpriteFrame(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const
{
    // Compares what is shown now rather than the _spriteFrame pointer, so a later setTexture or
    // setTextureRect counts, and an equal but distinct frame object matches too.
    return frame && frame->getTexture() == _texture && frame->getRect() == _rect && frame->isRotated() == _rectRotated;
}

void Sprite::setTexture(Texture2D* texture)
{
    // Noted before the assignment below overwrites the old pointer.
    const bool hadTexture = _texture != nullptr;
    if (texture != _texture) markChanged();
    assignRetained(_texture, texture);
    if (!hadTexture && texture) {
        setTextureRect(Rect(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh())));
    } else {
        updateQuad();
    }
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize)
{
    _rect = rect;
    _rectRotated = rotated;
    // The qualified call skips this class's own override, which would rebuild the quad one extra
    // time.
    Node::setContentSize(untrimmedSize);
    updateQuad();
}

void Sprite::setContentSize(const Size& size)
{
    Node::setContentSize(size);
    updateQuad();
}

void Sprite::setFlippedX(bool flipped)
{
    if (_flippedX == flipped) return;
    _flippedX = flipped;
    updateQuad();
}

void Sprite::setFlippedY(bool flipped)
{
    if (_flippedY == flipped) return;
    _flippedY = flipped;
    updateQuad();
}

// For a 30 x 20 picture stored rotated at (100, 50), the block is 20 wide and 30 high: the
// picture's top-left (0, 0) maps to (120, 50), its top-right (30, 0) to (120, 80) and its
// bottom-left (0, 20) to (100, 50). The rectangle's size is always that of the upright picture.
Vec2 Sprite::texelOf(const Rect& rect, bool rotated, float fx, float fy)
{
    // A rotated picture is stored turned a quarter turn clockwise: its top row runs
    // down the right-hand column of the stored block.
    if (rotated) return Vec2(rect.origin.x + rect.size.height - fy, rect.origin.y + fx);
    return Vec2(rect.origin.x + fx, rect.origin.y + fy);
}

void Sprite::setGrayscale(bool grayscale)
{
    if (grayscale != _grayscale) markChanged();
    _grayscale = grayscale;
}

void Sprite::updateQuad()
{
    const Size& content = getContentSize();
    const float w = _rect.size.width, h = _rect.size.height;
    // Content 100 wide, picture 60 wide and offset 5 give x0 = 20 + 5 = 25 and x1 = 85.
    float x0 = (content.width - w) * 0.5f + _frameOffset.x;
    float y0 = (content.height - h) * 0.5f + _frameOffset.y;
    float x1 = x0 + w, y1 = y0 + h;
    // Flipping mirrors the picture about the centre of the content.
    if (_flippedX) {
        // Continuing those numbers, a = 15 and b = 75, so x0 = 75 and x1 = 15. The corners swap
        // sides while the texel coordinates stay, which mirrors the picture and its offset
        // together.
        const float a = content.width - x1, b = content.width - x0;
        x0 = b;  // the picture's left edge now lies on the right
        x1 = a;
    }
    if (_flippedY) {
        const float a = content.height - y1, b = content.height - y0;
        y0 = b;
        y1 = a;
    }
    const Vec2 quad[4] = {Vec2(x0, y0), Vec2(x1, y0), Vec2(x1, y1), Vec2(x0, y1)};  // from the picture's bottom-left
    // The picture's bottom edge is at fy = h, since texelOf counts downwards from the top.
    const Vec2 uv[4] = {texelOf(_rect, _rectRotated, 0, h), texelOf(_rect, _rectRotated, w, h),
                        texelOf(_rect, _rectRotated, w, 0), texelOf(_rect, _rectRotated, 0, 0)};
    // Every change of frame, rectangle, size or flip ends here; the same
    // picture shown again changes nothing on screen.
    if (!std::equal(quad, quad + 4, _quad) || !std::equal(uv, uv + 4, _uv)) markChanged();
    // A flip leaves x0 greater than x1, or y0 greater than y1, so the smaller value is the true
    // left or bottom edge.
    _quadOrigin = Vec2(std::min(x0, x1), std::min(y0, y1));
    std::copy(quad, quad + 4, _quad);
    std::copy(uv, uv + 4, _uv);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t)
{
    if (!_texture || _rect.size.width <= 0.f || _rect.size.height <= 0.f) return;
    const uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0) return;
    Vec2 world[4];
    for (int i = 0; i < 4; ++i) world[i] = nodeToWorld.apply(_quad[i]);
    renderer.drawTexturedQuad(_texture, world, _uv, Color4B(getDisplayedColor(), opacity), _grayscale);
}

}  // namespace ve
