// CPackageGridLayout: the slot arithmetic of the scrolling package grids (the
// shop and the trash): rows of 330 units below a 60-unit top bar, 4 columns in
// landscape and 3 in portrait, built 6 rows ahead of the scroll position.
//
// Plain value; main thread only (it reads the layout constants when made).
#pragma once

#include "engine/base/Geometry.h"

class CPackageGridLayout {
public:
    static constexpr int kRowHeight = 330;
    static constexpr int kTopBarHeight = 60;
    static constexpr int kRowsAhead = 6;

    // Column x positions: Truncated (the shop) puts the columns at whole units
    // after the left inset; Exact (the trash) keeps the fractions, no inset.
    enum Columns { kTruncated, kExact };

    // The layout of the current orientation (Globaldef) with the top inset of
    // the safe area added to the top bar.
    static CPackageGridLayout ForScreen(Columns columns, int topInset);
    CPackageGridLayout(bool landscape, float centreX, float centreY, int topInset, int leftInset, Columns columns);

    // The centre of slot n (0, 1, 2, ...) in the grid layer's space.
    ve::Vec2 SlotPosition(int n) const;
    // How many slots should be filled while the grid layer stands at y.
    int BuildTarget(float layerY) const;
    // The highest y the grid layer may keep with `laidOut` slots filled (0 at
    // least): the last row may come up to the top in landscape, one row less
    // in portrait.
    float ScrollBound(int laidOut) const;

    int ListHeight() const { return m_listHeight; }
    int TopBarHeight() const { return m_topBarHeight; }

private:
    bool m_landscape;
    int m_columns;
    int m_topBarHeight;
    int m_listHeight;
    float m_firstX;
    float m_columnWidth;
};
