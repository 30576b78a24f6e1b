// CSliderBar: a horizontal slider over a range of whole numbers: the track (the bar
// itself, frame "progressbar1.png"), a fill growing from the left edge to the value
// ("progressbar2.png") and a thumb ("progressmark1.png", "progressmark2.png" while
// dragged).
//
// Not a touch target of its own: the owner offers every touch begin to onTouchBegan
// and, while IsMyTouchEvent() is true, passes that touch's moves, end and
// cancellation here, reading GetVal() after each. Touch points are taken as points of
// the bar's parent, so the bar stands on a node whose space is the screen's. Only the
// touch that the slider took counts until it ends; other fingers are refused.
// Main thread only.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"
#include "framework/input/TouchRecord.h"

namespace ve {
class Event;
class Touch;
}  // namespace ve

class CSliderBar : public ve::Sprite {
public:
    // An autoreleased slider showing the minimum.
    static CSliderBar* CreateInstance(int minimum, int maximum);

    CSliderBar(int minimum, int maximum);

    // Moves the slider to a value (callers keep to minimum .. maximum).
    void SetVal(int value);
    int GetVal() const { return m_minimum + m_offset; }
    int GetMin() const { return m_minimum; }
    int GetMax() const { return m_maximum; }
    // True from a begin the slider took until that touch ends or is cancelled.
    bool IsMyTouchEvent() const { return m_record.IsInRecord(); }
    // A point of the parent's space in the bar's own space (origin lower-left).
    ve::Vec2 ToRealPos(const ve::Vec2& point) const;
    // Whether the sprite's texture size centred on its position contains the point.
    static bool IsIn(const ve::Sprite* sprite, const ve::Vec2& point);

    ve::Sprite* GetFill() const { return m_fill; }
    ve::Sprite* GetThumb() const { return m_thumb; }

    // True when the touch begins on the thumb (a drag) or on the track.
    virtual bool onTouchBegan(ve::Touch* touch, ve::Event* event);
    // A drag moves the value to the nearest step under the finger.
    virtual void onTouchMoved(ve::Touch* touch, ve::Event* event);
    // A touch that began on the track sets the value where it lifts (over the bar).
    virtual void onTouchEnded(ve::Touch* touch, ve::Event* event);
    virtual void onTouchCancelled(ve::Touch* touch, ve::Event* event);

private:
    void Apply(int offset);
    // The step under x (a point of the parent's space) rounded half up and cut toward
    // zero; 0 for a bar without width.
    int StepAt(float x) const;
    void ShowThumbFrame(const char* name);

    int m_minimum;
    int m_maximum;
    int m_range;
    int m_offset = 0;
    ve::Sprite* m_fill = nullptr;  // children
    ve::Sprite* m_thumb = nullptr;
    ve::Rect m_trackRect;
    ve::Rect m_fillRect;
    TouchRecord m_record;
};
