// CProgressBar: a horizontal bar of two sprite frames, a background "N1" and a fill
// "N2" cropped from the left to value / maximum of its width. CMultiProgressBar adds
// switchable fill frames (masks) "N2", "N3", ... Frames are found by the frame
// lookup (".png" appended). A missing background or fill frame leaves that part
// empty; the bar still works. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"

namespace ve {
class SpriteFrame;
}

class CProgressBar : public ve::Sprite {
public:
    // An autoreleased bar showing 0 (never null).
    static CProgressBar* Create(const std::string& baseName, int maximum);

    CProgressBar(const std::string& baseName, int maximum);
    ~CProgressBar() override;

    // Shows a value clamped to 0 .. maximum; nothing when it is the value shown,
    // unless forced. A maximum of zero or less shows an empty fill.
    void SetVal(int value, bool force = false);
    int GetVal() const { return m_value; }
    int GetMax() const { return m_maximum; }
    // Takes the fill rectangle, offset and rotation from a frame (for the next forced
    // SetVal); null is ignored.
    void FillRect(ve::SpriteFrame* frame);
    ve::Sprite* GetFillSprite() const { return m_fill; }

private:
    int m_maximum;
    int m_divisor;
    int m_value = -1;
    ve::Sprite* m_fill = nullptr;  // a child
    ve::Vec2 m_innerOrigin;
    ve::Rect m_backgroundRect;
    ve::Rect m_fillRect;
    ve::Vec2 m_fillOffset;
    bool m_fillRotated = false;
};

class CMultiProgressBar : public CProgressBar {
public:
    // An autoreleased multi bar (never null).
    static CMultiProgressBar* Create(const std::string& baseName, int maximum);

    CMultiProgressBar(const std::string& baseName, int maximum);
    ~CMultiProgressBar() override;

    int GetMaskCount() const { return static_cast<int>(m_masks.size()); }
    // Shows mask i as the fill, cropped to the current value; out-of-range i is ignored.
    void SetMask(int index);

private:
    std::vector<ve::SpriteFrame*> m_masks;  // retained
};
