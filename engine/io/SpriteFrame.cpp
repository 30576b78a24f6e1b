/*
 * Builds autoreleased frames that share a texture: the other factories and clone all end in the
 * five-argument createWithTexture, while setTexture and the destructor keep the texture's
 * reference count balanced.
 */
#include "engine/io/SpriteFrame.h"

#include "engine/io/Texture2D.h"
#include "engine/io/TextureCache.h"

namespace ve {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect)
{
    return createWithTexture(texture, rect, false, Vec2(0, 0), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize)
{
    if (!texture) return nullptr;
    auto* frame = new SpriteFrame();
    // Not a plain assignment: the destructor releases the texture, so it must be retained here.
    frame->setTexture(texture);
    frame->_rect = rect;
    frame->_rotated = rotated;
    frame->_offset = offset;
    frame->_originalSize = originalSize;
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::create(const std::string& fileName, const Rect& rect)
{
    // A null texture needs no check here, as it comes back as a null frame.
    return createWithTexture(TextureCache::getInstance()->addImage(fileName), rect);
}

SpriteFrame::~SpriteFrame()
{
    if (_texture) _texture->release();
}

void SpriteFrame::setTexture(Texture2D* texture)
{
    if (texture == _texture) return;
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
}

// Returns null if setTexture(nullptr) has cleared the texture.
SpriteFrame* SpriteFrame::clone() const { return createWithTexture(_texture, _rect, _rotated, _offset, _originalSize); }

}  // namespace ve
