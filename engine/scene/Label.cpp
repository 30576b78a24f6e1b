/*
 * Turns a string into quads along one of two paths chosen by mode_. For TrueType text, a change of
 * geometry goes through relayout(), which lays out at once but only marks the bitmap stale;
 * rasterizing waits for draw() or getTextPixels(), and the texture upload waits for draw().
 * Char-map text has no bitmap: draw() issues a quad per mapped byte straight from the picture. Two
 * flags carry the postponed work: pixelsDirty_ means pixels_ lags behind the layout or colours,
 * textureDirty_ means texture_ lags behind pixels_.
 */
#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/io/FileUtils.h"
#include "engine/io/Texture2D.h"
#include "engine/io/TextureCache.h"
#include "engine/render/Renderer.h"

namespace ve {

namespace {

// Null when the file name resolves to no path. The reader passed to FontFace::get() captures
// locals by reference, so it may only be called before this function returns.
std::shared_ptr<FontFace> openFace(const std::string& fontFile, float size)
{
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(fontFile);
    if (path.empty()) return nullptr;
    return FontFace::get(path, size,
                         [&](std::vector<unsigned char>& bytes) { return files->getContents(path, bytes); });
}

}  // namespace

Label* Label::create()
{
    auto* label = new Label();
    label->autorelease();
    return label;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    auto* label = new Label(hAlignment, vAlignment);
    // The box goes in before the font because setTTFConfig() lays out at once. With an empty text
    // that is the only layout, since setString() returns early when the text is unchanged.
    label->dimensions_ = Size(std::max(0.0f, dimensions.width), std::max(0.0f, dimensions.height));
    if (!label->setTTFConfig(TTFConfig(fontFile, fontSize))) {
        // Plain delete fits here because the label has not been handed to the autorelease pool
        // yet.
        delete label;
        return nullptr;
    }
    label->setString(text);
    label->autorelease();
    return label;
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlignment,
                            float maxLineWidth)
{
    auto* label = new Label(hAlignment, TextVAlignment::TOP);
    if (!label->setTTFConfig(config)) {
        delete label;
        return nullptr;
    }
    // Written straight to the field: the setString() below lays out again for a non-empty text and
    // picks the limit up.
    label->maxLineWidth_ = std::max(0.0f, maxLineWidth);
    label->setString(text);
    label->autorelease();
    return label;
}

Label* Label::createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startChar)
{
    auto* label = new Label();
    if (!label->initWithCharMap(charMapFile, itemWidth, itemHeight, startChar)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

Label::Label(TextHAlignment hAlignment, TextVAlignment vAlignment) : hAlignment_(hAlignment), vAlignment_(vAlignment)
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Label::~Label()
{
    // The refill callback captures this label, and the texture can outlive it if something else
    // retains it. Clearing the callback first keeps a later refill from reaching a destroyed
    // label.
    if (texture_) {
        texture_->setRefill(nullptr);
        texture_->release();
    }
    if (charMap_) charMap_->release();
}

bool Label::setTTFConfig(const TTFConfig& config)
{
    // The face is opened into a local before any member changes, so a failure leaves the label as
    // it was, char map included.
    auto face = openFace(config.fontFilePath, config.fontSize);
    if (!face) return false;
    face_ = std::move(face);
    ttfConfig_ = config;
    // The width also serves as layout padding in relayout(), so a negative value must not get
    // through.
    ttfConfig_.outlineSize = std::max(0, config.outlineSize);
    mode_ = Mode::TrueType;
    if (charMap_) {
        charMap_->release();
        charMap_ = nullptr;
    }
    relayout();
    return true;
}

bool Label::initWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startChar)
{
    mode_ = Mode::CharMap;
    face_.reset();
    itemWidth_ = std::max(0, itemWidth);
    itemHeight_ = std::max(0, itemHeight);
    startChar_ = startChar;
    if (charMap_) {
        charMap_->release();
        charMap_ = nullptr;
    }
    // charMap_ is set only when both cell sizes are positive. draw() relies on this: it divides by
    // the sizes after checking nothing but the picture.
    bool ok = itemWidth > 0 && itemHeight > 0;
    if (ok) {
        charMap_ = TextureCache::getInstance()->addImage(charMapFile);
        if (charMap_) charMap_->retain();
        ok = charMap_ != nullptr;
    }
    relayout();
    return ok;
}

void Label::setString(const std::string& text)
{
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setTextColor(const Color4B& color)
{
    if (color == textColor_) return;
    textColor_ = color;
    // Colours are baked into the bitmap but do not affect the layout, so only the pixels go stale.
    pixelsDirty_ = true;
    markChanged();
}

void Label::enableOutline(const Color4B& color, int outlineSize)
{
    outlineSize = std::max(0, outlineSize);
    // Colour and width are handled apart because a new colour needs only new pixels, while a new
    // width changes the padding and so the layout and content size.
    const bool widthChanged = outlineSize != ttfConfig_.outlineSize;
    if (!(color == outlineColor_)) {
        outlineColor_ = color;
        pixelsDirty_ = true;
        markChanged();
    }
    if (widthChanged) {
        ttfConfig_.outlineSize = outlineSize;
        relayout();
    }
}

void Label::setMaxLineWidth(float width)
{
    width = std::max(0.0f, width);
    if (width == maxLineWidth_) return;
    maxLineWidth_ = width;
    relayout();
}

void Label::setDimensions(float width, float height)
{
    Size d(std::max(0.0f, width), std::max(0.0f, height));
    if (d.width == dimensions_.width && d.height == dimensions_.height) return;
    dimensions_ = d;
    relayout();
}

void Label::setAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, vAlignment_); }

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    if (hAlignment == hAlignment_ && vAlignment == vAlignment_) return;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    relayout();
}

float Label::getLineHeight() const
{
    if (mode_ == Mode::TrueType && face_) return static_cast<float>(face_->lineHeight());
    if (mode_ == Mode::CharMap) return static_cast<float>(itemHeight_);
    return 0.0f;
}

int Label::getStringNumLines() const
{
    if (mode_ == Mode::TrueType) return layout_.lineCount();
    return text_.empty() ? 0 : 1;
}

// Updates the content size immediately, so callers can position the label right after a setter
// without waiting for a draw.
void Label::relayout()
{
    pixelsDirty_ = true;
    markChanged();
    if (mode_ == Mode::TrueType && face_) {
        TextLayoutParams params;
        params.maxLineWidth = maxLineWidth_;
        params.boxWidth = dimensions_.width;
        params.boxHeight = dimensions_.height;
        params.hAlign = hAlignment_;
        params.vAlign = vAlignment_;
        params.padding = ttfConfig_.outlineSize;
        layout_.layout(*face_, text_, params);
        setContentSize(Size(layout_.width(), layout_.height()));
    } else if (mode_ == Mode::CharMap) {
        // Counts bytes, not characters: "Score" in 10 x 16 cells measures 50 x 16, and a character
        // of two UTF-8 bytes takes two cells.
        setContentSize(Size(static_cast<float>(itemWidth_) * static_cast<float>(text_.size()),
                            text_.empty() ? 0.0f : static_cast<float>(itemHeight_)));
    } else {
        setContentSize(Size(0, 0));
    }
}

// The reference is to the label's own buffer, which the next rasterization overwrites. The size
// pointers may be null.
const std::vector<uint8_t>& Label::getTextPixels(int* width, int* height)
{
    if (mode_ != Mode::TrueType || !face_) {
        pixels_.clear();
        pixelsWidth_ = pixelsHeight_ = 0;
    } else if (pixelsDirty_) {
        const uint8_t fill[4] = {textColor_.r, textColor_.g, textColor_.b, textColor_.a};
        const uint8_t edge[4] = {outlineColor_.r, outlineColor_.g, outlineColor_.b, outlineColor_.a};
        layout_.rasterize(*face_, fill, edge, ttfConfig_.outlineSize, pixels_, pixelsWidth_, pixelsHeight_);
        pixelsDirty_ = false;
        // A pixel query outside draw() uses up pixelsDirty_. Without this second flag the next
        // updateTexture() would find clean pixels and keep showing the old texture.
        textureDirty_ = true;
    }
    if (width) *width = pixelsWidth_;
    if (height) *height = pixelsHeight_;
    return pixels_;
}

void Label::updateTexture()
{
    getTextPixels(nullptr, nullptr);
    if (!textureDirty_) return;
    // Cleared before the size check, so an empty bitmap is not retried on each draw. The texture
    // then keeps its old contents, and draw() skips it because the pixel size is zero.
    textureDirty_ = false;
    if (pixelsWidth_ <= 0 || pixelsHeight_ <= 0) return;
    if (!texture_) {
        texture_ = Texture2D::create();
        texture_->retain();
        // The texture keeps no pixels: the label fills it again from its own after a context loss.
        texture_->setRefill([this](Texture2D& t) {
            if (!pixels_.empty())
                t.initWithData(pixels_.data(), pixels_.size(), PixelFormat::RGBA8888, pixelsWidth_, pixelsHeight_);
        });
    }
    // Refilling the same texture keeps it valid for anything still showing it.
    texture_->initWithData(pixels_.data(), pixels_.size(), PixelFormat::RGBA8888, pixelsWidth_, pixelsHeight_);
}

// The text colour is not part of this; it is already in the pixels, and the renderer receives this
// tint on top.
Color4B Label::tint() const { return Color4B(getDisplayedColor(), getDisplayedOpacity()); }

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t)
{
    if (text_.empty()) return;
    const Color4B color = tint();
    // Leaving before updateTexture() means an invisible label does no rendering work; the dirty
    // flags stay set until it shows.
    if (color.a == 0) return;
    if (mode_ == Mode::TrueType) {
        updateTexture();
        if (!texture_ || pixelsWidth_ <= 0 || pixelsHeight_ <= 0) return;
        const float w = static_cast<float>(pixelsWidth_), h = static_cast<float>(pixelsHeight_);
        // The box is drawn from the top: a bitmap cut at the size cap loses its bottom.
        const float top = getContentSize().height;
        // With a content height of 300 and a bitmap of 256 rows, the quad spans y 44 to 300. When
        // the two heights match it starts at 0.
        const Vec2 corners[4] = {nodeToWorld.apply(Vec2(0, top - h)), nodeToWorld.apply(Vec2(w, top - h)),
                                 nodeToWorld.apply(Vec2(w, top)), nodeToWorld.apply(Vec2(0, top))};
        // Texture coordinates are in pixels with row 0 at the top, while node y grows upwards, so
        // the bottom corners take v = h.
        const Vec2 uv[4] = {Vec2(0, h), Vec2(w, h), Vec2(w, 0), Vec2(0, 0)};
        renderer.drawTexturedQuad(texture_, corners, uv, color, false);
        return;
    }
    if (mode_ != Mode::CharMap || !charMap_) return;
    // Integer division drops partial cells: a picture 100 pixels wide with 16-pixel cells has 6
    // columns. A picture smaller than one cell gives zero cells, so the range check in the loop
    // skips each byte before the modulo by columns.
    const int columns = charMap_->getPixelsWide() / itemWidth_;
    const int rows = charMap_->getPixelsHigh() / itemHeight_;
    const long cells = static_cast<long>(columns) * rows;
    const float iw = static_cast<float>(itemWidth_), ih = static_cast<float>(itemHeight_);
    for (size_t i = 0; i < text_.size(); ++i) {
        // Without the unsigned cast, bytes from 128 up would turn negative where char is signed
        // and miss their cells.
        const long cell = static_cast<long>(static_cast<unsigned char>(text_[i])) - startChar_;
        if (cell < 0 || cell >= cells) continue;
        // With startChar 32 and 16 columns, 'A' (65) is cell 33, so column 1 and row 2; for 8 x 16
        // cells that is u = 8, v = 32.
        const float u = static_cast<float>(cell % columns) * iw;
        const float v = static_cast<float>(cell / columns) * ih;
        const float x = static_cast<float>(i) * iw;
        const Vec2 corners[4] = {nodeToWorld.apply(Vec2(x, 0)), nodeToWorld.apply(Vec2(x + iw, 0)),
                                 nodeToWorld.apply(Vec2(x + iw, ih)), nodeToWorld.apply(Vec2(x, ih))};
        const Vec2 uv[4] = {Vec2(u, v + ih), Vec2(u + iw, v + ih), Vec2(u + iw, v), Vec2(u, v)};
        renderer.drawTexturedQuad(charMap_, corners, uv, color, false);
    }
}

}  // namespace ve
