// CTTFLabel: the plain TrueType label made from a text, a size, an alignment, a font
// file and a line width. CLocalizeLabel: a TrueType label that applies a language's
// vertical font offset and scale while hiding them: positions and scales read back
// are those that were set.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Label.h"
#include "ui/CLabel.h"

// Main thread only.
class CTTFLabel : public CLabelEx {
public:
    // An autoreleased label at (0, 0), top-aligned, in the font read under the ".cpt"
    // name of `fontFile` at `size`, with a maximum line width (0 = none); null when the
    // font file does not exist or cannot be opened.
    static CTTFLabel* Create(const std::string& text, int size, ve::TextHAlignment hAlignment,
                             const std::string& fontFile, int maxLineWidth);

    explicit CTTFLabel(ve::TextHAlignment hAlignment) : CLabelEx(hAlignment, ve::TextVAlignment::TOP) {}
};

// Main thread only. The node itself stands `font size x font y x font scale` above the
// y that its user sets and is scaled by the font scale times the scale set.
class CLocalizeLabel : public CLabelEx {
public:
    // In the language's font (CLocalize::GetFontName) at `size`, with the language's
    // font y and scale. Autoreleased, or null when the font is missing.
    static CLocalizeLabel* createWithTTF(int size, const std::string& text, ve::TextHAlignment hAlignment,
                                         int maxLineWidth);
    // The given configuration (its font name used as it is) with the language's font
    // y and scale.
    static CLocalizeLabel* createWithTTF(const ve::TTFConfig& config, const std::string& text,
                                         ve::TextHAlignment hAlignment, int maxLineWidth);
    // Explicit offset and scale (the start screen passes the start-font values).
    static CLocalizeLabel* createWithTTF(float fontY, float fontScale, const ve::TTFConfig& config,
                                         const std::string& text, ve::TextHAlignment hAlignment, int maxLineWidth);

    // Top-aligned; a font scale of zero or less (or not a number) counts as 1.
    CLocalizeLabel(ve::TextHAlignment hAlignment, float fontY, float fontScale);

    // The scales set by the user; the node's own scale is the font scale times them.
    // (The engine has no z axis: the z scale is kept but changes nothing on screen.)
    void setScaleX(float scaleX) override;
    float getScaleX() const override { return m_scaleX; }
    void setScaleY(float scaleY) override;
    float getScaleY() const override { return m_scaleY; }
    void setScaleZ(float scaleZ) { m_scaleZ = scaleZ; }
    float getScaleZ() const { return m_scaleZ; }
    void setScale(float scale) override;
    void setScale(float scaleX, float scaleY) override;
    float getScale() const override;

    // The position set by the user; the node stands font size x offset factor higher.
    void setPosition(const ve::Vec2& position) override;
    void setPosition(float x, float y) override { setPosition(ve::Vec2(x, y)); }
    void setPositionX(float x) override { setPosition(ve::Vec2(x, m_y)); }
    void setPositionY(float y) override;
    const ve::Vec2& getPosition() const override;
    void getPosition(float* x, float* y) const;
    float getPositionY() const override { return m_y; }

    // Accepting a new font also moves the node to the new font size's offset.
    bool setTTFConfig(const ve::TTFConfig& config) override;

    float GetOffsetFactor() const { return m_offsetFactor; }
    float GetScaleFactor() const { return m_scaleFactor; }

private:
    static CLocalizeLabel* Finish(CLocalizeLabel* label, const ve::TTFConfig& config, const std::string& text,
                                  int maxLineWidth);
    void PlaceNode(float x);

    float m_offsetFactor;
    float m_scaleFactor;
    float m_y = 0.0f;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_scaleZ = 1.0f;
    mutable ve::Vec2 m_returnedPosition;
};
