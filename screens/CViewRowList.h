// CViewRowList: the list behaviour that the file browser and the music choice
// share: rows stacked 80 units apart from a top row, scrolled by whole rows,
// and the touch rule that tells a tap on a row from a drag of the list. The
// rows are nodes of the owning scene; the list only places and colours them.
//
// Touch rule: a touch that begins on a row highlights it and the whole list
// follows the finger vertically; on release the rows go back to rest. A
// release on the pressed row whose largest vertical movement was at most 9
// units is a tap; a release on another row scrolls by (pressed index -
// released index) rows; a release on no row does nothing. Only y decides
// which row is hit. Main thread only.
#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "screens/CViewRowItem.h"

namespace ve {
class Node;
}

class CViewRowList {
public:
    // The largest vertical movement that still counts as a tap.
    static constexpr int kTapDistance = 9;

    // rowX: x of every row; topRowY: y of the first row at scroll offset 0;
    // designHeight: the design area's height (how many rows are visible).
    CViewRowList(int rowX, int topRowY, float designHeight);

    // Removes every row from its parent and forgets them.
    void Clear();
    // Adds the row to `parent` at z 0 and appends it (not placed yet).
    void Append(CViewRowItem* row, ve::Node* parent);
    // Scroll offset 0; every row at its rest position.
    void Layout();
    // Scrolls by a signed number of rows, kept between 0 and LargestOffset().
    void Move(int rows);

    // Touches, in design units. Began is true when the touch starts on a row
    // and no other touch is followed; Ended returns the index of the tapped
    // row, or -1.
    bool Began(const ve::Vec2& point);
    void Moved(const ve::Vec2& point);
    int Ended(const ve::Vec2& point);
    void Cancelled();

    int Size() const { return static_cast<int>(m_rows.size()); }
    CViewRowItem* At(int i) const { return i >= 0 && i < Size() ? m_rows[static_cast<size_t>(i)] : nullptr; }
    int GetScrollOffset() const { return m_scroll; }
    // max(0, rows - visible rows + 1): the last row then rests in the lowest
    // fully visible slot.
    int LargestOffset() const;
    bool IsTouching() const { return m_touching != 0; }
    // The rest position of row i at the current scroll offset.
    ve::Vec2 RestPosition(int i) const;

private:
    void Rest();
    // The first row, in list order, under the point at the rows' positions now.
    int Hit(const ve::Vec2& point) const;
    void Release();

    int m_rowX;
    std::vector<CViewRowItem*> m_rows;
    int m_pressed = 0;
    ve::Vec2 m_touchPoint;
    int m_touching = 0;
    int m_scroll = 0;
    int m_largestDrag = 0;
    int m_rowHeight = CViewRowItem::kHeight;
    int m_topRowY;
    int m_visible;
};
