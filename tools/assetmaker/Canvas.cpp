/*
 * Draws anti-aliased shapes into an 8-bit RGBA buffer. Each shape is a signed distance function:
 * the shape methods pass one to `fillSdf` with a pixel box around the shape, and `fillSdf` turns
 * distance into coverage and hands each touched pixel to `blend`. `blend` reads through `get` and
 * writes through `set`, the two places where floats in 0..1 meet stored bytes. `fill`,
 * `verticalGradient` and `map` skip the blending and overwrite pixels, so they erase whatever was
 * drawn before.
 */
#include "tools/assetmaker/Canvas.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace assetmaker {

namespace {
float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// Returns -1 for a non-hex character, which `ParseColor` tests for.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

Rgba ParseColor(const std::string_view& text, Rgba fallback)
{
    // Only lengths 7 and 9 pass, so the loop below always finds both digits of a pair.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return fallback;
    // Alpha starts at 1 and stays there for the six-digit form.
    float v[4] = {0, 0, 0, 1};
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return fallback;
        // "#ff8000" gives 255/255 = 1, 128/255 = 0.502 and 0.
        v[i / 2] = (hi * 16 + lo) / 255.0f;
    }
    return {v[0], v[1], v[2], v[3]};
}

// `t` is not clamped here; values outside 0..1 extrapolate and are cut only when `set` stores the
// pixel.
Rgba Mix(const Rgba& a, const Rgba& b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Rgba Lighten(const Rgba& c, float amount)
{
    // White takes the colour's own alpha, so the mix leaves transparency unchanged.
    Rgba w{1, 1, 1, c.a};
    return Mix(c, w, amount);
}
Rgba Darken(const Rgba& c, float amount)
{
    Rgba k{0, 0, 0, c.a};
    return Mix(c, k, amount);
}
Rgba Gray(const Rgba& c)
{
    // The weights add up to 1, so white stays white and pure red becomes 0.299.
    float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {l, l, l, c.a};
}

// All bytes start at 0: transparent black. Widening to `size_t` before multiplying keeps the size
// out of `int` arithmetic.
Canvas::Canvas(int width, int height) : w_(width), h_(height), px_(size_t(width) * height * 4, 0) {}

void Canvas::set(int x, int y, const Rgba& c)
{
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    uint8_t* p = &px_[(size_t(y) * w_ + x) * 4];
    // Adding 0.5 rounds to nearest where the cast would truncate: 0.5 becomes 128. A byte read by
    // `get` and stored again keeps its value.
    p[0] = uint8_t(Clamp01(c.r) * 255 + 0.5f);
    p[1] = uint8_t(Clamp01(c.g) * 255 + 0.5f);
    p[2] = uint8_t(Clamp01(c.b) * 255 + 0.5f);
    p[3] = uint8_t(Clamp01(c.a) * 255 + 0.5f);
}

Rgba Canvas::get(int x, int y) const
{
    // Outside the canvas reads as transparent.
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return {0, 0, 0, 0};
    const uint8_t* p = &px_[(size_t(y) * w_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Canvas::blend(int x, int y, const Rgba& c, float coverage)
{
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    float sa = Clamp01(c.a * coverage);
    if (sa <= 0) return;
    Rgba d = get(x, y);
    // Source-over for straight alpha: colours are weighted by alpha, then divided by the resulting
    // alpha. Half-opaque red over opaque blue gives alpha 1 and (0.5, 0, 0.5); over an empty pixel
    // it stays pure red at alpha 0.5, not darkened by the hidden black.
    float oa = sa + d.a * (1 - sa);
    Rgba o;
    if (oa > 0) {
        o.r = (c.r * sa + d.r * d.a * (1 - sa)) / oa;
        o.g = (c.g * sa + d.g * d.a * (1 - sa)) / oa;
        o.b = (c.b * sa + d.b * d.a * (1 - sa)) / oa;
    }
    o.a = oa;
    set(x, y, o);
}

void Canvas::fillSdf(const std::function<float(float, float)>& sdf, const std::function<Rgba(float, float)>& shader,
                     int x0, int y0, int x1, int y1)
{
    // A negative end means the full width or height; the box is then clipped to the canvas, with
    // the ends exclusive.
    if (x1 < 0) x1 = w_;
    if (y1 < 0) y1 = h_;
    x0 = std::max(0, x0);
    y0 = std::max(0, y0);
    x1 = std::min(w_, x1);
    y1 = std::min(h_, y1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            // A pixel centre on the edge gets coverage 0.5, half a pixel inside gets 1 and half a
            // pixel outside gets 0. This needs `sdf` to measure in pixels; a scaled distance would
            // blur or harden the edge.
            float cov = Clamp01(0.5f - sdf(fx, fy));
            if (cov > 0) blend(x, y, shader(fx, fy), cov);
        }
    }
}

void Canvas::fillSdf(const std::function<float(float, float)>& sdf, const Rgba& c)
{
    fillSdf(sdf, [&](float, float) { return c; });
}

void Canvas::fill(const Rgba& c)
{
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) set(x, y, c);
}

void Canvas::fillRect(float x, float y, float w, float h, const Rgba& c)
{
    // The box only limits the pixels visited. It has spare pixels for the soft edge and for
    // truncation by `int`: x = 10.3, w = 5 visits columns 9 to 16.
    fillSdf([=](float px, float py) { return SdRoundRect(px, py, x, y, w, h, 0); }, [&](float, float) { return c; },
            int(x) - 1, int(y) - 1, int(x + w) + 2, int(y + h) + 2);
}

void Canvas::fillRoundRect(float x, float y, float w, float h, float r, const Rgba& c)
{
    fillSdf([=](float px, float py) { return SdRoundRect(px, py, x, y, w, h, r); }, [&](float, float) { return c; },
            int(x) - 1, int(y) - 1, int(x + w) + 2, int(y + h) + 2);
}

void Canvas::strokeRoundRect(float x, float y, float w, float h, float r, float width, const Rgba& c)
{
    // The absolute distance minus half the width makes a band centred on the outline: a width of 4
    // reaches 2 pixels to each side.
    fillSdf([=](float px, float py) { return std::fabs(SdRoundRect(px, py, x, y, w, h, r)) - width / 2; },
            [&](float, float) { return c; }, int(x - width) - 1, int(y - width) - 1, int(x + w + width) + 2,
            int(y + h + width) + 2);
}

void Canvas::fillCircle(float cx, float cy, float r, const Rgba& c)
{
    fillSdf([=](float px, float py) { return SdCircle(px, py, cx, cy, r); }, [&](float, float) { return c; },
            int(cx - r) - 1, int(cy - r) - 1, int(cx + r) + 2, int(cy + r) + 2);
}

void Canvas::strokeCircle(float cx, float cy, float r, float width, const Rgba& c)
{
    float o = r + width;
    fillSdf([=](float px, float py) { return std::fabs(SdCircle(px, py, cx, cy, r)) - width / 2; },
            [&](float, float) { return c; }, int(cx - o) - 1, int(cy - o) - 1, int(cx + o) + 2, int(cy + o) + 2);
}

void Canvas::fillPolygon(const std::vector<float>& xy, const Rgba& c)
{
    float minx = 1e9f, miny = 1e9f, maxx = -1e9f, maxy = -1e9f;
    for (size_t i = 0; i + 1 < xy.size(); i += 2) {
        minx = std::min(minx, xy[i]);
        maxx = std::max(maxx, xy[i]);
        miny = std::min(miny, xy[i + 1]);
        maxy = std::max(maxy, xy[i + 1]);
    }
    // Capturing `xy` and `c` by reference is enough, since `fillSdf` calls both functions before
    // it returns.
    fillSdf([&](float px, float py) { return SdPolygon(px, py, xy); }, [&](float, float) { return c; }, int(minx) - 1,
            int(miny) - 1, int(maxx) + 2, int(maxy) + 2);
}

void Canvas::line(float x0, float y0, float x1, float y1, float width, const Rgba& c)
{
    float o = width + 1;
    // Distance to a segment less half the width gives a line with round ends.
    fillSdf([=](float px, float py) { return SdSegment(px, py, x0, y0, x1, y1) - width / 2; },
            [&](float, float) { return c; }, int(std::min(x0, x1) - o), int(std::min(y0, y1) - o),
            int(std::max(x0, x1) + o) + 1, int(std::max(y0, y1) + o) + 1);
}

void Canvas::verticalGradient(const Rgba& top, const Rgba& bottom)
{
    for (int y = 0; y < h_; ++y) {
        // The last row gets exactly `bottom`. A canvas one row high takes `top`, which avoids
        // dividing by zero.
        Rgba c = Mix(top, bottom, h_ > 1 ? float(y) / (h_ - 1) : 0);
        for (int x = 0; x < w_; ++x) set(x, y, c);
    }
}

void Canvas::draw(const Canvas& other, int x, int y)
{
    for (int j = 0; j < other.h_; ++j)
        for (int i = 0; i < other.w_; ++i) {
            Rgba c = other.get(i, j);
            // Parts that fall outside this canvas are dropped by `blend`, so `x` and `y` may be
            // negative.
            if (c.a > 0) blend(x + i, y + j, c, 1);
        }
}

void Canvas::map(const std::function<Rgba(const Rgba&)>& f)
{
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) set(x, y, f(get(x, y)));
}

float SdRoundRect(float px, float py, float x, float y, float w, float h, float r)
{
    // The radius is capped at half the shorter side, so a larger one gives a pill shape.
    r = std::min(r, std::min(w, h) / 2);
    float cx = x + w / 2, cy = y + h / 2;
    // By symmetry one quadrant is enough: `qx` and `qy` are measured from the box shrunk by `r`.
    // For a 10x10 box at the origin with r = 2, point (12, 5) has qx = 4, giving 4 - 2 = 2
    // outside; the centre gives -3 - 2 = -5.
    float qx = std::fabs(px - cx) - (w / 2 - r);
    float qy = std::fabs(py - cy) - (h / 2 - r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

float SdCircle(float px, float py, float cx, float cy, float r)
{
    return std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy)) - r;
}

float SdSegment(float px, float py, float x0, float y0, float x1, float y1)
{
    float dx = x1 - x0, dy = y1 - y0;
    float l2 = dx * dx + dy * dy;
    // Position of the nearest point along the segment, clamped to its ends. A segment of zero
    // length uses t = 0 and acts as a point.
    float t = l2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / l2 : 0;
    t = Clamp01(t);
    const float ex = px - (x0 + t * dx), ey = py - (y0 + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

float SdPolygon(float px, float py, const std::vector<float>& xy)
{
    size_t n = xy.size() / 2;
    // Fewer than three points enclose nothing; the huge distance gives no coverage.
    if (n < 3) return 1e9f;
    float d = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
        d = std::min(d, SdSegment(px, py, xi, yi, xj, yj));
        // Even-odd test: each edge crossed by a ray to the right flips `inside`, so overlapping
        // parts can become holes. The first condition also ensures `yi` and `yj` differ before the
        // division.
        if (((yi > py) != (yj > py)) && (px < (xj - xi) * (py - yi) / (yj - yi) + xi)) inside = !inside;
    }
    return inside ? -d : d;
}

}  // namespace assetmaker
