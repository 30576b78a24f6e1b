// The piece masks of the classic jigsaw: square W x W RGBA pictures, W = 2 x
// (600 / n), one per mask number n and tab style 1..5. Outside the two
// triangles between the middle line and the cell centres the alpha is fixed
// (0 above the middle line, 255 below), so the four cuts around a corner
// share every pixel exactly once; inside them the style draws its tab (upper
// triangle) and notch (lower triangle), supersampled.
#pragma once

#include "tools/assetmaker/Canvas.h"

namespace assetmaker {

int MaskSize(int number);  // 2 x (600 / number)
Canvas DrawMask(int number, int style);

}  // namespace assetmaker
