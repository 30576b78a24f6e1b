/*
 * Builds TrueType labels and, for the localized kind, hides a font's vertical offset and scale
 * from the caller. The factories pass a new label to WithFont, which either completes it or drops
 * it. The localized label keeps the caller's y and scales in its own fields and writes adjusted
 * numbers to the engine node, so its code calls ve::Node's methods by qualified name wherever the
 * adjusted number is meant.
 */
#include "ui/CTTFLabel.h"

#include <cmath>

#include "engine/io/FileUtils.h"
#include "framework/files/Help.h"
#include "ui/CLocalize.h"

// ---- CTTFLabel ---------------------------------------------------------------------------

namespace {

// The factories' last step: a label whose font exists and opens gets its width and
// text and is handed to the engine; otherwise it is dropped and the factory gives null.
template <class Label>
Label* WithFont(Label* label, const ve::TTFConfig& config, const std::string& text, int maxLineWidth)
{
    // The file check comes first, so setTTFConfig is not tried on a missing path. Width and text
    // are set only once the font is accepted.
    if (ve::FileUtils::getInstance()->isFileExist(config.fontFilePath) && label->setTTFConfig(config)) {
        label->setMaxLineWidth(static_cast<float>(maxLineWidth));
        label->setString(text);
        label->autorelease();
        return label;
    }
    // The label has not been autoreleased yet, so this gives up the reference held since new.
    label->release();
    return nullptr;
}

}  // namespace

CTTFLabel* CTTFLabel::Create(const std::string& text, int size, ve::TextHAlignment hAlignment,
                             const std::string& fontFile, int maxLineWidth)
{
    auto* label = new CTTFLabel(hAlignment);
    label->setPosition(0.0f, 0.0f);
    const ve::TTFConfig config(Help::GetCryptFileName(fontFile), static_cast<float>(size));
    return WithFont(label, config, text, maxLineWidth);
}

// ---- CLocalizeLabel ----------------------------------------------------------------------

CLocalizeLabel* CLocalizeLabel::createWithTTF(int size, const std::string& text, ve::TextHAlignment hAlignment,
                                              int maxLineWidth)
{
    CLocalize* localize = CLocalize::Instance();
    const ve::TTFConfig config(localize->GetFontName(), static_cast<float>(size));
    return createWithTTF(localize->GetFontY(), localize->GetFontScale(), config, text, hAlignment, maxLineWidth);
}

CLocalizeLabel* CLocalizeLabel::createWithTTF(const ve::TTFConfig& config, const std::string& text,
                                              ve::TextHAlignment hAlignment, int maxLineWidth)
{
    CLocalize* localize = CLocalize::Instance();
    return createWithTTF(localize->GetFontY(), localize->GetFontScale(), config, text, hAlignment, maxLineWidth);
}

CLocalizeLabel* CLocalizeLabel::createWithTTF(float fontY, float fontScale, const ve::TTFConfig& config,
                                              const std::string& text, ve::TextHAlignment hAlignment, int maxLineWidth)
{
    return Finish(new CLocalizeLabel(hAlignment, fontY, fontScale), config, text, maxLineWidth);
}

CLocalizeLabel* CLocalizeLabel::Finish(CLocalizeLabel* label, const ve::TTFConfig& config, const std::string& text,
                                       int maxLineWidth)
{
    return WithFont(label, config, text, maxLineWidth);
}

CLocalizeLabel::CLocalizeLabel(ve::TextHAlignment hAlignment, float fontY, float fontScale)
    : CLabelEx(hAlignment, ve::TextVAlignment::TOP)
{
    // getScale divides by this factor, so a zero or a value that is not finite must not get
    // through.
    if (!std::isfinite(fontScale) || fontScale <= 0.0f) fontScale = 1.0f;
    if (!std::isfinite(fontY)) fontY = 0.0f;
    // With font y 0.1, font scale 1.2 and font size 30, the factor is 0.12 and the node stands 3.6
    // above the caller's y.
    m_offsetFactor = fontY * fontScale;
    m_scaleFactor = fontScale;
    // The class's own setScale would multiply by the font scale a second time and record it as the
    // caller's scale.
    ve::Node::setScale(m_scaleFactor, m_scaleFactor);
    setPosition(ve::Vec2(0.0f, 0.0f));
}

bool CLocalizeLabel::setTTFConfig(const ve::TTFConfig& config)
{
    if (!CLabelEx::setTTFConfig(config)) return false;
    // The font size is part of the offset, so the node is placed anew. PlaceNode starts from m_y
    // and not from the node's y, so repeated font changes do not add up.
    PlaceNode(ve::Node::getPositionX());
    return true;
}

void CLocalizeLabel::PlaceNode(float x)
{
    ve::Node::setPosition(ve::Vec2(x, m_y + getTTFConfig().fontSize * m_offsetFactor));
}

void CLocalizeLabel::setPosition(const ve::Vec2& position)
{
    // m_y must be stored first, since PlaceNode reads it.
    m_y = position.y;
    PlaceNode(position.x);
}

void CLocalizeLabel::setPositionY(float y)
{
    m_y = y;
    PlaceNode(ve::Node::getPositionX());
}

const ve::Vec2& CLocalizeLabel::getPosition() const
{
    // The reference returned points to this one member, so the next call overwrites what an
    // earlier caller still holds.
    m_returnedPosition = ve::Vec2(ve::Node::getPositionX(), m_y);
    return m_returnedPosition;
}

void CLocalizeLabel::getPosition(float* x, float* y) const
{
    if (x != nullptr) *x = ve::Node::getPositionX();
    if (y != nullptr) *y = m_y;
}

void CLocalizeLabel::setScaleX(float scaleX)
{
    m_scaleX = scaleX;
    // The node's y scale already contains the font scale and is passed back as it is; only the new
    // x scale is multiplied.
    ve::Node::setScale(m_scaleFactor * scaleX, ve::Node::getScaleY());
}

void CLocalizeLabel::setScaleY(float scaleY)
{
    m_scaleY = scaleY;
    ve::Node::setScale(ve::Node::getScaleX(), m_scaleFactor * scaleY);
}

void CLocalizeLabel::setScale(float scale)
{
    m_scaleX = m_scaleY = m_scaleZ = scale;
    ve::Node::setScale(m_scaleFactor * scale, m_scaleFactor * scale);
}

void CLocalizeLabel::setScale(float scaleX, float scaleY)
{
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    ve::Node::setScale(m_scaleFactor * scaleX, m_scaleFactor * scaleY);
}

// After setScale(2) with a font scale of 1.2 the node is scaled by 2.4, and the division gives
// back 2.
float CLocalizeLabel::getScale() const { return ve::Node::getScale() / m_scaleFactor; }
