/*
 * Turns touches on a track or its thumb into a whole-number value and draws that value. The value
 * is held as an offset from the minimum, and Apply derives both the fill's crop and the thumb's
 * place from it. A begin tags the touch record as thumb or track; later events read that tag, so a
 * thumb touch changes the value on each move, while a track touch changes it only on lifting.
 */
#include "ui/CSliderBar.h"

#include "engine/input/Touch.h"
#include "engine/io/SpriteFrame.h"
#include "engine/io/SpriteFrameCache.h"
#include "ui/UiLink.h"

namespace {

enum { kTagTrack = 0, kTagThumb = 1 };

ve::Sprite* FrameSprite(const char* name)
{
    ve::Sprite* sprite = ve::Sprite::createWithSpriteFrameName(name);
    return sprite != nullptr ? sprite : ve::Sprite::create();
}

}  // namespace

CSliderBar* CSliderBar::CreateInstance(int minimum, int maximum)
{
    auto* slider = new CSliderBar(minimum, maximum);
    slider->autorelease();
    return slider;
}

CSliderBar::CSliderBar(int minimum, int maximum) : m_minimum(minimum), m_maximum(maximum), m_range(maximum - minimum)
{
    if (ve::SpriteFrame* track = ve::SpriteFrameCache::getInstance()->getSpriteFrameByName("progressbar1.png")) {
        initWithSpriteFrame(track);
    }
    m_trackRect = getTextureRect();
    m_fill = FrameSprite("progressbar2.png");
    addChild(m_fill);
    m_fillRect = m_fill->getTextureRect();
    m_thumb = FrameSprite("progressmark1.png");
    addChild(m_thumb);
    // SetVal(m_minimum) would return early, as m_offset is already 0, so the first layout calls
    // Apply directly.
    Apply(0);
}

void CSliderBar::SetVal(int value)
{
    if (m_minimum + m_offset == value) return;
    Apply(value - m_minimum);
}

void CSliderBar::Apply(int offset)
{
    m_offset = offset;
    // A range of 0 has a single value: the fill stays empty and the thumb on the left.
    // Products first, then the division, so that whole results stay exact.
    const float range = static_cast<float>(m_range);
    ve::Rect crop = m_fillRect;
    // For the range 10 to 30 and the value 15, the offset is 5 of 20: a fill 200 wide is cropped
    // to 50, and on a track 240 wide the thumb stands at 60.
    crop.size.width = m_fillRect.size.width * static_cast<float>(m_offset);
    crop.size.width = m_range != 0 ? crop.size.width / range : 0.0f;
    if (m_fill->getTexture() != nullptr) m_fill->setTextureRect(crop);
    m_fill->setPosition(crop.size.width / 2.0f, m_fillRect.size.height / 2.0f);
    const float thumbX = m_range != 0 ? m_trackRect.size.width * static_cast<float>(m_offset) / range : 0.0f;
    m_thumb->setPosition(thumbX, m_trackRect.size.height / 2.0f);
}

ve::Vec2 CSliderBar::ToRealPos(const ve::Vec2& point) const
{
    return ve::Vec2(point.x - getPositionX() + m_trackRect.size.width / 2.0f,
                    point.y - getPositionY() + m_trackRect.size.height / 2.0f);
}

bool CSliderBar::IsIn(const ve::Sprite* sprite, const ve::Vec2& point)
{
    if (sprite == nullptr) return false;
    const ve::Size& size = sprite->getTextureRect().size;
    const ve::Vec2& p = sprite->getPosition();
    const ve::Rect rect(p.x - size.width / 2.0f, p.y - size.height / 2.0f, size.width, size.height);
    return rect.containsPoint(point);
}

void CSliderBar::ShowThumbFrame(const char* name)
{
    if (ve::SpriteFrame* frame = ui_link::GetFrame(name)) m_thumb->setSpriteFrame(frame);
}

int CSliderBar::StepAt(float x) const
{
    const float width = m_trackRect.size.width;
    if (width <= 0.0f) return 0;
    // The bar's position is its centre, so half the width is added to measure from the left edge.
    // With the bar at x 300, width 200 and range 20, a touch at 256 gives 56 * 20 / 200 = 5.6,
    // which rounds to step 6.
    const float steps = (x - getPositionX() + width / 2.0f) * static_cast<float>(m_range) / width;
    return static_cast<int>(static_cast<double>(steps) + 0.5);
}

bool CSliderBar::onTouchBegan(ve::Touch* touch, ve::Event*)
{
    // A second finger does not take over the touch being followed.
    if (touch == nullptr || m_record.IsInRecord()) return false;
    // The record is opened before the hit tests because the start point is read from it; a touch
    // that hits neither part must therefore be ended again below, or the slider would go on
    // refusing touches.
    m_record.Beg(kTagTrack, touch, false);
    const ve::Vec2 start = m_record.GetBegin();
    // The thumb is a child, so its test needs the point in the bar's own space, whereas the bar is
    // tested with the parent's point as it is. The thumb goes first because it overlaps the track.
    if (IsIn(m_thumb, ToRealPos(start))) {
        ShowThumbFrame("progressmark2");
        m_record.SetTag(kTagThumb);
        return true;
    }
    if (IsIn(this, start)) return true;
    m_record.End(touch);
    return false;
}

void CSliderBar::onTouchMoved(ve::Touch* touch, ve::Event*)
{
    if (!m_record.IsInRecord() || !m_record.Record(touch)) return;
    if (m_record.GetTag() != kTagThumb) return;
    int k = StepAt(m_record.GetCurrent().x);
    // A maximum below the minimum gives a negative range: from 30 to 10 the offsets run from -20
    // to 0.
    const int low = m_range < 0 ? m_range : 0;
    const int high = m_range < 0 ? 0 : m_range;
    if (k < low) k = low;
    if (k > high) k = high;
    SetVal(m_minimum + k);
}

void CSliderBar::onTouchEnded(ve::Touch* touch, ve::Event*)
{
    // The tag and the current point are read after End has closed the record, so End has to leave
    // both in place.
    if (!m_record.IsInRecord() || !m_record.End(touch)) return;
    if (m_record.GetTag() == kTagTrack) {
        const ve::Vec2 at = m_record.GetCurrent();
        if (!IsIn(this, at)) return;
        const int k = StepAt(at.x);
        // Unlike a drag, which clamps, a step outside the range is dropped here and the value
        // stays.
        if ((k >= 0 && k <= m_range) || (m_range < 0 && k <= 0 && k >= m_range)) SetVal(m_minimum + k);
    } else {
        ShowThumbFrame("progressmark1");
    }
}

void CSliderBar::onTouchCancelled(ve::Touch* touch, ve::Event*)
{
    // Another finger's cancellation must not reset the thumb picture, so the touch is compared
    // first. A value already set by dragging is kept.
    if (!m_record.IsInRecord() || touch != m_record.GetTouch()) return;
    if (m_record.GetTag() == kTagThumb) ShowThumbFrame("progressmark1");
    m_record.End(touch);
}
