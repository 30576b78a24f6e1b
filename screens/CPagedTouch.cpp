/*
 * Turns a finger's path into a page turn, a tap or nothing, while the page layer slides along.
 * Began stores the layer and its resting position, Moved offsets the layer from there, and Ended
 * or Cancelled puts it back. EndedOn hands the result to the screen, so the layer is at rest
 * before a page is rebuilt.
 */
#include "screens/CPagedTouch.h"

#include "engine/scene/Node.h"
#include "framework/files/Help.h"

CPagedTouch::Result CPagedTouch::Classify(const ve::Vec2& begin, const ve::Vec2& release)
{
    // The horizontal test comes first, so dx 50 with dy 300 still turns back. With dx 30 and dy 30
    // the distance is about 42, hence nothing; exactly 40 sideways is still a tap.
    const float dx = release.x - begin.x;
    if (dx > kTurnDistance) return kPreviousPage;
    if (dx < -kTurnDistance) return kNextPage;
    return begin.distance(release) > kTurnDistance ? kNothing : kTap;
}

void CPagedTouch::Began(ve::Touch* touch, ve::Node* layer)
{
    m_record.Beg(0, touch, false);
    m_layer = layer;
    if (m_layer != nullptr) m_layerStart = m_layer->getPosition();
}

void CPagedTouch::Moved(ve::Touch* touch)
{
    if (!m_record.Record(touch) || m_layer == nullptr) return;
    // The offset is taken from the begin point rather than added step by step, so a skipped move
    // event leaves no error.
    m_layer->setPosition(m_layerStart.x + m_record.GetCurrent().x - m_record.GetBegin().x, m_layerStart.y);
}

CPagedTouch::Result CPagedTouch::Ended(ve::Touch* touch)
{
    if (!m_record.End(touch)) return kNothing;
    SnapBack();
    return Classify(m_record.GetBegin(), m_record.GetCurrent());
}

void CPagedTouch::EndedOn(ve::Touch* touch, Pages& pages)
{
    switch (Ended(touch)) {
    case kPreviousPage: pages.PreviousPage(); break;
    case kNextPage: pages.NextPage(); break;
    case kTap:
        if (!pages.Tapped(GetCurrent())) pages.NextPage();
        break;
    case kNothing: break;
    }
}

void CPagedTouch::Cancelled(ve::Touch* touch)
{
    if (m_record.End(touch)) SnapBack();
}

void CPagedTouch::SnapBack()
{
    if (m_layer != nullptr) m_layer->setPosition(m_layerStart);
}

void CPagedTouch::ToastOnce(bool& sent)
{
    if (sent) return;
    sent = true;
    Help::Toast("Swipe left or right to show more pictures.", false);
}
