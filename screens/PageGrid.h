// PageGrid: where the k-th tile of a page of the picture screens stands:
// columns of one cell width from the first column's centre, rows of one cell
// height down from the top edge. Plain value.
#pragma once

#include "engine/base/Geometry.h"

struct PageGrid {
    int firstColumnX;
    int top;
    int columns;
    int cellWidth = 320;
    int cellHeight = 320;

    ve::Vec2 At(int k) const
    {
        return ve::Vec2(static_cast<float>(firstColumnX + cellWidth * (k % columns)),
                        static_cast<float>(top - cellHeight / 2 - (k / columns) * cellHeight));
    }
};
