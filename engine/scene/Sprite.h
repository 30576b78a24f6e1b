#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace ve {

class SpriteFrame;
class Texture2D;

/// A node that shows a rectangle of a texture (usually a sprite frame of a sheet),
/// with the node's transform, colour and opacity, optionally flipped or in grayscale.
///
/// Texture rectangles are in texture pixels, origin top-left, y down. The content size
/// is the untrimmed size; the (possibly smaller) texture rectangle is drawn centred in
/// it, moved by the frame's offset. Anchor point (0.5, 0.5) by default. Holds one
/// reference to its texture and to its sprite frame. Main thread only.
class Sprite : public Node {
public:
    /// An empty sprite (no texture, draws nothing). Autoreleased, like all factories.
    static Sprite* create();
    /// The whole picture of a file (through the texture cache); null when it does not load.
    static Sprite* create(const std::string& fileName);
    /// A rectangle of a file's picture; null when it does not load.
    static Sprite* create(const std::string& fileName, const Rect& rect);
    /// The whole texture; null for a null texture.
    static Sprite* createWithTexture(Texture2D* texture);
    /// A rectangle of the texture (stored turned clockwise when rotated); null for null.
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    /// The frame; null for null.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    /// The frame of that name in the sprite-frame cache; null when there is none.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    bool initWithSpriteFrame(SpriteFrame* frame);

    /// Shows the frame: its texture, rectangle, rotation, offset and original size.
    /// Null is ignored.
    virtual void setSpriteFrame(SpriteFrame* frame);
    /// Shows the frame of that name from the sprite-frame cache; false (and nothing
    /// changes) when there is none.
    bool setSpriteFrame(const std::string& name);
    /// The frame last shown (for sprites made from a texture, a frame of that texture
    /// and rectangle). setTextureRect does not change it.
    SpriteFrame* getSpriteFrame() const { return _spriteFrame; }
    /// Whether the sprite shows exactly this frame's texture, rectangle and rotation.
    bool isFrameDisplayed(SpriteFrame* frame) const;

    /// Changes the texture, keeping the rectangle (a sprite without a texture before
    /// takes the whole texture).
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }

    /// Shows `rect` of the texture, unrotated, and makes it the untrimmed size.
    void setTextureRect(const Rect& rect);
    /// Shows `rect` (turned when rotated) centred in `untrimmedSize`, which becomes the
    /// content size. The frame's offset stays.
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }
    const Vec2& getOffsetPosition() const { return _quadOrigin; }

    /// Mirrors the picture left-right / top-bottom within the content size.
    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }

    /// Draws the luminance of the texels instead of their colour (tint still applies).
    void setGrayscale(bool grayscale);
    bool isGrayscale() const { return _grayscale; }

    /// The picture stays centred in the new size (it is not stretched).
    void setContentSize(const Size& size) override;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t parentOpacity) override;

    void setDisplayFrameForAnimation(SpriteFrame* frame) override { setSpriteFrame(frame); }
    SpriteFrame* getDisplayFrameForAnimation() const override { return _spriteFrame; }

    /// The texel coordinate of a point of the rectangle's own (unrotated) picture,
    /// (fx, fy) from its top-left, y down, for a rectangle stored turned or not.
    static Vec2 texelOf(const Rect& rect, bool rotated, float fx, float fy);

protected:
    Sprite();
    ~Sprite() override;

private:
    void updateQuad();

    Texture2D* _texture = nullptr;
    SpriteFrame* _spriteFrame = nullptr;
    Rect _rect;
    bool _rectRotated = false;
    Vec2 _frameOffset;  // of the picture's centre from the untrimmed centre, y up
    Vec2 _quadOrigin;   // bottom-left of the drawn picture in content space
    bool _flippedX = false;
    bool _flippedY = false;
    bool _grayscale = false;
    Vec2 _quad[4];  // bl, br, tr, tl in content space
    Vec2 _uv[4];    // matching texel coordinates
};

}  // namespace ve
