/*
 * Keeps rows placed by a scroll offset counted in whole rows and turns one touch at a time into a
 * tap index or a scroll. Rows are appended first and then placed by Layout. A touch runs from
 * Began through Moved to Ended or Cancelled, and both of these go through Release.
 */
#include "screens/CViewRowList.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/scene/Node.h"

CViewRowList::CViewRowList(int rowX, int topRowY, float designHeight)
    : m_rowX(rowX), m_topRowY(topRowY), m_visible(static_cast<int>(designHeight / CViewRowItem::kHeight))
{
}

void CViewRowList::Clear()
{
    for (CViewRowItem* row : m_rows) row->removeFromParent();
    m_rows.clear();
    m_touching = 0;
    m_pressed = 0;
}

void CViewRowList::Append(CViewRowItem* row, ve::Node* parent)
{
    if (row == nullptr) return;
    parent->addChild(row, 0);
    m_rows.push_back(row);
}

void CViewRowList::Layout()
{
    m_scroll = 0;
    Rest();
}

ve::Vec2 CViewRowList::RestPosition(int i) const
{
    // With the top row at 900 and an offset of 2, row 2 rests at 900 and row 0 at 1060, above it.
    return ve::Vec2(static_cast<float>(m_rowX), static_cast<float>(m_topRowY - (i - m_scroll) * m_rowHeight));
}

void CViewRowList::Rest()
{
    for (int i = 0; i < Size(); ++i) m_rows[static_cast<size_t>(i)]->setPosition(RestPosition(i));
}

// A design height of 1000 gives 12 visible rows; 20 rows then scroll by up to 9, and 11 rows not
// at all.
int CViewRowList::LargestOffset() const { return std::max(0, Size() - m_visible + 1); }

void CViewRowList::Move(int rows)
{
    const int step = std::clamp(rows, -m_scroll, LargestOffset() - m_scroll);
    if (step == 0) return;
    m_scroll += step;
    Rest();
}

int CViewRowList::Hit(const ve::Vec2& point) const
{
    for (int i = 0; i < Size(); ++i)
        if (m_rows[static_cast<size_t>(i)]->IsIn(point)) return i;
    return -1;
}

bool CViewRowList::Began(const ve::Vec2& point)
{
    if (m_touching) return false;
    const int hit = Hit(point);
    if (hit < 0) return false;
    m_touchPoint = point;
    m_pressed = hit;
    m_touching = 1;
    m_largestDrag = 0;
    m_rows[static_cast<size_t>(hit)]->SetColor(CViewRowItem::kHighlight);
    return true;
}

void CViewRowList::Moved(const ve::Vec2& point)
{
    if (!m_touching) return;
    const int dy = static_cast<int>(point.y - m_touchPoint.y);
    for (int i = 0; i < Size(); ++i)
        m_rows[static_cast<size_t>(i)]->setPosition(static_cast<float>(m_rowX),
                                                    static_cast<float>(m_topRowY + dy - (i - m_scroll) * m_rowHeight));
    // The largest distance is kept, so a drag that returns to its start is still no tap.
    m_largestDrag = std::max(m_largestDrag, std::abs(dy));
}

void CViewRowList::Release()
{
    if (CViewRowItem* pressed = At(m_pressed)) pressed->SetColor(CViewRowItem::kRestColour);
    m_pressed = 0;
    m_touchPoint = ve::Vec2();
    m_touching = 0;
    Rest();
}

int CViewRowList::Ended(const ve::Vec2& point)
{
    if (!m_touching) return -1;
    const int pressed = m_pressed;
    const int d = std::max(static_cast<int>(std::fabs(point.y - m_touchPoint.y)), m_largestDrag);
    // The rows must be back at rest before the hit test: while dragged they follow the finger, and
    // the pressed row would still lie under it.
    Release();
    const int released = Hit(point);
    if (released < 0) return -1;
    if (released != pressed) {
        // Pressing row 5 and releasing over row 3 scrolls by 2, which brings row 5 to where row 3
        // was.
        Move(pressed - released);
        return -1;
    }
    return d <= kTapDistance ? pressed : -1;
}

void CViewRowList::Cancelled()
{
    if (m_touching) Release();
}
