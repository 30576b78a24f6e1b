// Jigsaw::PlainPoint and Jigsaw::PlainSize: the points and sizes of the rules,
// plain floats in design units, so the rules need no engine. The scene converts
// at its edge (ToPlain / ToVec2 in the scene's own file).
#pragma once

namespace Jigsaw {

struct PlainPoint {
    float x = 0;
    float y = 0;

    PlainPoint() = default;
    PlainPoint(float px, float py) : x(px), y(py) {}

    PlainPoint operator+(const PlainPoint& o) const { return PlainPoint(x + o.x, y + o.y); }
    PlainPoint operator-(const PlainPoint& o) const { return PlainPoint(x - o.x, y - o.y); }
    bool operator==(const PlainPoint& o) const { return x == o.x && y == o.y; }
    bool operator!=(const PlainPoint& o) const { return !(*this == o); }
};

struct PlainSize {
    float width = 0;
    float height = 0;

    PlainSize() = default;
    PlainSize(float w, float h) : width(w), height(h) {}
};

}  // namespace Jigsaw
