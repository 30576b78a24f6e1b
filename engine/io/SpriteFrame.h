#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace ve {

class Texture2D;

/// A picture inside a texture: the rectangle it occupies, whether it is stored turned,
/// and where the (possibly trimmed) picture sits in its original, untrimmed size.
///
/// - rect: in texture pixels, origin top-left, y down. Its width and height are the
///   frame's own (unrotated) size; a rotated frame is stored turned 90 degrees
///   clockwise, so it covers rect.size.height x rect.size.width texels in the texture.
/// - offset: of the trimmed picture's centre from the centre of the original size,
///   in pixels, y up.
/// - originalSize: the untrimmed size (the size a sprite showing the frame takes).
///
/// Reference-counted; holds one reference to its texture. Main thread only.
class SpriteFrame : public Ref {
public:
    /// A frame showing `rect` of the texture, unrotated, untrimmed (offset 0, original
    /// size = rect size). Autoreleased; null when texture is null.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    /// A frame with every property given. Autoreleased; null when texture is null.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                          const Size& originalSize);
    /// A frame of the texture the texture cache loads for `fileName`; null when the
    /// picture cannot be loaded.
    static SpriteFrame* create(const std::string& fileName, const Rect& rect);

    ~SpriteFrame() override;

    Texture2D* getTexture() const { return _texture; }
    void setTexture(Texture2D* texture);
    const Rect& getRect() const { return _rect; }
    void setRect(const Rect& rect) { _rect = rect; }
    bool isRotated() const { return _rotated; }
    void setRotated(bool rotated) { _rotated = rotated; }
    const Vec2& getOffset() const { return _offset; }
    void setOffset(const Vec2& offset) { _offset = offset; }
    const Size& getOriginalSize() const { return _originalSize; }
    void setOriginalSize(const Size& size) { _originalSize = size; }

    /// A new autoreleased frame with the same properties and texture.
    SpriteFrame* clone() const;

private:
    SpriteFrame() = default;

    Texture2D* _texture = nullptr;
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
};

}  // namespace ve
