#include "tools/assetmaker/Masks.h"

#include <algorithm>
#include <cmath>

namespace assetmaker {

namespace {

const float kPi = 3.14159265358979f;

float Circle(float u, float v, float cu, float cv, float r) { return std::hypot(u - cu, v - cv) - r; }
float Box(float u, float v, float u0, float v0, float u1, float v1)
{
    float dx = std::max(u0 - u, u - u1), dy = std::max(v0 - v, v - v1);
    return std::max(dx, dy);
}

// Whether the point (u across, -0.5..0.5; v up from the middle line, in cell
// widths) belongs to the piece whose side this mask shapes.
bool Inside(int style, float u, float v)
{
    switch (style) {
    case 1:  // round knob on a neck
        if (v <= 0) return true;
        return Circle(u, v, 0, 0.17f, 0.12f) < 0 || Box(u, v, -0.065f, -1, 0.065f, 0.1f) < 0;
    case 2:  // square tab
        if (v <= 0) return true;
        return Box(u, v, -0.12f, -1, 0.12f, 0.24f) < 0;
    case 3:  // arrow head
        if (v <= 0) return true;
        if (Box(u, v, -0.05f, -1, 0.05f, 0.1f) < 0) return true;
        return v >= 0.07f && v <= 0.3f && std::fabs(u) < (0.3f - v) * 0.75f;
    case 4:  // double knob
        if (v <= 0) return true;
        return Circle(u, v, -0.1f, 0.15f, 0.085f) < 0 || Circle(u, v, 0.1f, 0.15f, 0.085f) < 0 ||
               Box(u, v, -0.14f, -1, 0.14f, 0.07f) < 0;
    default: {  // wave: a tab on the left half, a notch on the right half
        if (std::fabs(u) >= 0.3f) return v <= 0;
        float edge = 0.12f * std::sin(-u / 0.3f * kPi);
        return v <= edge;
    }
    }
}

}  // namespace

int MaskSize(int number) { return 2 * (600 / number); }

Canvas DrawMask(int number, int style)
{
    const int w = MaskSize(number);
    const int e = w / 2;
    const int ss = 4;
    Canvas c(w, w);
    for (int j = 0; j < w; ++j) {
        for (int i = 0; i < w; ++i) {
            const int d = j >= e ? j - e : e - 1 - j;
            const int m = std::min(i, w - 1 - i);
            float alpha;
            if (d >= m) {
                alpha = j < e ? 0.0f : 1.0f;
            } else {
                int hits = 0;
                for (int sy = 0; sy < ss; ++sy)
                    for (int sx = 0; sx < ss; ++sx) {
                        float px = i + (sx + 0.5f) / ss, py = j + (sy + 0.5f) / ss;
                        float u = (px - w / 2.0f) / w, v = (e - py) / w;
                        hits += Inside(style, u, v);
                    }
                alpha = float(hits) / (ss * ss);
            }
            // Colour is not read; white keeps the pictures easy to look at.
            c.set(i, j, {1, 1, 1, alpha});
        }
    }
    return c;
}

}  // namespace assetmaker
