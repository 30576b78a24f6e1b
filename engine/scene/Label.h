// Text labels: TrueType text laid out with FreeType and drawn as one texture, or
// char-map text drawn cell by cell from a picture of fixed-size character cells.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/TextLayout.h"

namespace ve {

class Texture2D;
class Renderer;

// How a TrueType label's font is chosen. Sizes are in design units (one font pixel
// per design unit); an outline size > 0 draws an outline of that width (see
// Label::enableOutline for its colour).
struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12.0f;
    int outlineSize = 0;

    TTFConfig() = default;
    TTFConfig(const std::string& path, float size, int outline = 0)
        : fontFilePath(path), fontSize(size), outlineSize(outline)
    {
    }
};

// Main thread only. The anchor point is (0.5, 0.5).
//
// A TrueType label lays its text out again only when the text, the font, the width
// limit, the dimensions, the alignment or the outline width change, and renders its
// texture again (at the next draw or pixel query) when the layout or a colour changed.
// Its content size is the laid-out text (plus the outline on each side), or the
// dimensions when they are set.
//
// A char-map label shows each byte of its text as one cell of its picture: the cell of
// byte b is cell number b - startChar, counted along the rows left to right, rows top
// to bottom. Bytes outside the map draw nothing but still take a cell. Its content
// size is (item width x bytes, item height).
class Label : public Node {
public:
    // An empty label without font or char map (shows nothing until configured).
    static Label* create();
    // A TrueType label reading `fontFile` through FileUtils::getContents (so the read
    // hook applies). `dimensions` (0 = follow the text) fixes the box the text is
    // aligned in; a dimension width also limits the line width. Null when the font
    // cannot be read or opened, or the size is not positive.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(0, 0), TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    // The same from a configuration, with a maximum line width (0 = none).
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment hAlignment = TextHAlignment::LEFT, float maxLineWidth = 0.0f);
    // A char-map label from a picture file (through the texture cache) cut into cells
    // of itemWidth x itemHeight pixels starting at character `startChar`. Null when the
    // picture cannot be loaded or a cell size is not positive.
    static Label* createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startChar);

    // For derived labels: an empty, unconfigured label with the given alignment.
    explicit Label(TextHAlignment hAlignment = TextHAlignment::LEFT, TextVAlignment vAlignment = TextVAlignment::TOP);
    ~Label() override;

    // Makes this a TrueType label with that font and size (the text stays). Returns
    // false, changing nothing, when the font cannot be read or opened.
    virtual bool setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return ttfConfig_; }
    // Makes this a char-map label (the text stays). Returns false when the picture
    // cannot be loaded or a cell size is not positive; the label then keeps the cell
    // sizes (so its content size still counts cells) and draws nothing.
    bool initWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startChar);
    bool isCharMap() const { return mode_ == Mode::CharMap; }

    // The text, UTF-8 for TrueType labels, bytes for char-map labels.
    virtual void setString(const std::string& text);
    virtual const std::string& getString() const { return text_; }

    // TrueType fill colour (default opaque white); the node colour and opacity tint it.
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }
    // Outline around the glyphs, `outlineSize` design units wide (<= 0 removes it).
    void enableOutline(const Color4B& color, int outlineSize);
    void disableOutline() { enableOutline(outlineColor_, 0); }

    // Words wrap to stay within this width (0 = no limit); explicit newlines always break.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }
    // The box the text is aligned in (0 in a dimension = follow the text).
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, vAlignment_); }
    void setVerticalAlignment(TextVAlignment vAlignment) { setAlignment(hAlignment_, vAlignment); }
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    // Distance between baselines (TrueType) or the item height (char map); 0 unconfigured.
    float getLineHeight() const;
    // Laid-out lines (wrapped lines count); 0 for an empty text. A char-map label has one
    // line for any non-empty text.
    int getStringNumLines() const;

    // The TrueType text rendered as straight-alpha RGBA, row 0 at the top, as it goes
    // into the texture (renders it first when out of date). Empty for char-map labels.
    const std::vector<uint8_t>& getTextPixels(int* width, int* height);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t parentOpacity) override;

private:
    enum class Mode { None, TrueType, CharMap };

    void relayout();
    void updateTexture();
    Color4B tint() const;

    Mode mode_ = Mode::None;
    std::string text_;
    TextHAlignment hAlignment_;
    TextVAlignment vAlignment_;
    float maxLineWidth_ = 0.0f;
    Size dimensions_{0, 0};

    // TrueType
    TTFConfig ttfConfig_;
    std::shared_ptr<FontFace> face_;
    TextLayout layout_;
    Color4B textColor_{255, 255, 255, 255};
    Color4B outlineColor_{0, 0, 0, 255};
    std::vector<uint8_t> pixels_;
    int pixelsWidth_ = 0;
    int pixelsHeight_ = 0;
    bool pixelsDirty_ = true;
    Texture2D* texture_ = nullptr;  // retained; made from pixels_
    bool textureDirty_ = true;

    // Char map
    Texture2D* charMap_ = nullptr;  // retained
    int itemWidth_ = 0;
    int itemHeight_ = 0;
    int startChar_ = 0;
};

}  // namespace ve
