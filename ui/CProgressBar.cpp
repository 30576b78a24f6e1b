/*
 * Draws a horizontal bar whose fill is a child sprite cropped to the share value / maximum. The
 * constructor stores the geometry of both frames and then calls SetVal, which crops and places the
 * fill from those stored numbers alone. The multi bar swaps the fill picture, refreshes the
 * geometry through FillRect and then forces SetVal; in another order the crop would still use the
 * old frame's rectangle.
 */
#include "ui/CProgressBar.h"

#include "engine/io/SpriteFrame.h"
#include "ui/UiLink.h"

// ---- CProgressBar ------------------------------------------------------------------------

CProgressBar* CProgressBar::Create(const std::string& baseName, int maximum)
{
    auto* bar = new CProgressBar(baseName, maximum);
    bar->autorelease();
    return bar;
}

CProgressBar::CProgressBar(const std::string& baseName, int maximum) : m_maximum(maximum), m_divisor(maximum)
{
    if (ve::SpriteFrame* background = ui_link::GetFrame(baseName + "1")) {
        initWithSpriteFrame(background);
        const ve::Size& original = background->getOriginalSize();
        m_backgroundRect = background->getRect();
        m_innerOrigin = background->getOffset() + ve::Vec2((original.width - m_backgroundRect.size.width) / 2.0f,
                                                           (original.height - m_backgroundRect.size.height) / 2.0f);
    }
    ve::SpriteFrame* fill = ui_link::GetFrame(baseName + "2");
    m_fill = fill != nullptr ? ve::Sprite::createWithSpriteFrame(fill) : ve::Sprite::create();
    addChild(m_fill);
    FillRect(fill);
    // m_value starts at -1, so this unforced 0 gets past the early return and lays out the fill.
    SetVal(0, false);
}

CProgressBar::~CProgressBar() = default;

void CProgressBar::FillRect(ve::SpriteFrame* frame)
{
    if (frame == nullptr) return;
    m_fillRect = frame->getRect();
    m_fillOffset = frame->getOffset();
    m_fillRotated = frame->isRotated();
}

void CProgressBar::SetVal(int value, bool force)
{
    if (!force && value == m_value) return;
    m_value = value > m_maximum ? m_maximum : (value < 0 ? 0 : value);

    // Without a positive divisor there is no fraction to show. The product comes
    // before the division, so that whole widths stay exact.
    ve::Rect crop = m_fillRect;
    // With a fill 200 wide and a maximum of 50, a value of 20 crops to 200 * 20 / 50 = 80.
    crop.size.width =
        m_divisor > 0 ? m_fillRect.size.width * static_cast<float>(m_value) / static_cast<float>(m_divisor) : 0.0f;
    if (m_fill->getTexture() != nullptr) m_fill->setTextureRect(crop, m_fillRotated, crop.size);
    // Half the cropped width is added because the position is the sprite's centre; this keeps the
    // left edge in place while the value changes.
    m_fill->setPosition(m_innerOrigin.x + crop.size.width / 2.0f - m_fillOffset.x +
                            (m_backgroundRect.size.width - m_fillRect.size.width) / 2.0f,
                        m_innerOrigin.y + m_backgroundRect.size.height / 2.0f - m_fillOffset.y);
}

// ---- CMultiProgressBar -------------------------------------------------------------------

CMultiProgressBar* CMultiProgressBar::Create(const std::string& baseName, int maximum)
{
    auto* bar = new CMultiProgressBar(baseName, maximum);
    bar->autorelease();
    return bar;
}

CMultiProgressBar::CMultiProgressBar(const std::string& baseName, int maximum) : CProgressBar(baseName, maximum)
{
    // Counting starts at 2, so mask 0 is the frame the base class already uses as its fill. The
    // first missing number ends the list: frames 2, 3 and 5 give two masks.
    for (int n = 2;; ++n) {
        ve::SpriteFrame* mask = ui_link::GetFrame(baseName + std::to_string(n));
        if (mask == nullptr) break;
        mask->retain();
        m_masks.push_back(mask);
    }
}

CMultiProgressBar::~CMultiProgressBar()
{
    for (ve::SpriteFrame* mask : m_masks) mask->release();
}

void CMultiProgressBar::SetMask(int index)
{
    if (index < 0 || index >= GetMaskCount()) return;
    ve::SpriteFrame* mask = m_masks[static_cast<size_t>(index)];
    GetFillSprite()->setSpriteFrame(mask);
    FillRect(mask);
    // The value is unchanged, so without force SetVal would return early and the new frame would
    // not be cropped.
    SetVal(GetVal(), true);
}
