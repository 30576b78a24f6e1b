/*
 * Turns the screen size into slot positions, a build target and a scroll limit. ForScreen gathers
 * the screen values, and the constructor derives the column and list measures that the other
 * methods compute with.
 */
#include "screens/CPackageGridLayout.h"

#include <algorithm>
#include <cmath>

#include "framework/platform/Globaldef.h"

CPackageGridLayout CPackageGridLayout::ForScreen(Columns columns, int topInset)
{
    const ve::Vec2 centre = Globaldef::PosCenter();
    return CPackageGridLayout(Globaldef::IsLandscape(), centre.x, centre.y, topInset, Globaldef::GetSafeAreaLeftWidth(),
                              columns);
}

CPackageGridLayout::CPackageGridLayout(bool landscape, float centreX, float centreY, int topInset, int leftInset,
                                       Columns columns)
    : m_landscape(landscape), m_columns(landscape ? 4 : 3), m_topBarHeight(topInset + kTopBarHeight),
      m_listHeight(static_cast<int>(2.0f * centreY - static_cast<float>(m_topBarHeight)))
{
    if (columns == kTruncated) {
        // Landscape with centreX 568 and inset 44: the first centre is 1136 / 8 + 44 = 186, the
        // column width 1048 / 4 = 262.
        m_firstX = std::trunc(2.0f * centreX / (2.0f * m_columns) + leftInset);
        m_columnWidth = std::trunc(2.0f * (centreX - leftInset) / m_columns);
    } else {
        m_firstX = 2.0f * centreX / (2.0f * m_columns);
        m_columnWidth = 2.0f * centreX / m_columns;
    }
}

ve::Vec2 CPackageGridLayout::SlotPosition(int n) const
{
    const int row = n / m_columns;
    const int y = m_listHeight - kRowHeight / 2 - row * kRowHeight;
    return ve::Vec2(m_firstX + m_columnWidth * static_cast<float>(n % m_columns), static_cast<float>(y));
}

int CPackageGridLayout::BuildTarget(float layerY) const
{
    // In landscape y 700 is row 2, so (2 + 6) * 4 = 32 slots.
    const int row = static_cast<int>(std::max(layerY, 0.0f) / kRowHeight);
    return (row + kRowsAhead) * m_columns;
}

float CPackageGridLayout::ScrollBound(int laidOut) const
{
    // Integer division counts full rows only: 10 slots give 660 both in landscape (10 / 4 = 2) and
    // in portrait (10 / 3 - 1 = 2).
    const int rows = laidOut / m_columns - (m_landscape ? 0 : 1);
    return rows > 0 ? static_cast<float>(kRowHeight * rows) : 0.0f;
}
