/*
 * Turns rectangles, circles, lines and polygons into blended pixels of the frame buffer, and saves
 * that buffer as a PNG. The world-space shapes all narrow down to fillPixelPolygon, which cuts
 * them into row spans for blendSpan; that in turn falls back to blendSlow where the frame is not
 * opaque. Two parallel clip stacks feed the cached _drawable and _seedDrawable rectangles, and the
 * colour fills trust _drawable for their bounds. Work that reads or blends pixels flushes the
 * queued quads first to keep the drawing order, whereas clearing and resizing drop them.
 */
#include "engine/render/Renderer.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace ve {

namespace {

// Adding 0.5 before the cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. The clamp comes first
// so that the cast cannot leave 0..255.
uint8_t unit(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

/** Average linear scale of a transform (for widths and circle detail). */
float averageScale(const AffineTransform& t) { return std::sqrt(std::fabs(t.a * t.d - t.b * t.c)); }

/** `r` cut to the innermost clip of the stack (each entry already holds the ones below). */
Renderer::PixelRect cutByTopClip(Renderer::PixelRect r, const std::vector<Renderer::PixelRect>& clips)
{
    if (!clips.empty()) {
        const Renderer::PixelRect& top = clips.back();
        r.x0 = std::max(r.x0, top.x0);
        r.y0 = std::max(r.y0, top.y0);
        r.x1 = std::min(r.x1, top.x1);
        r.y1 = std::min(r.y1, top.y1);
    }
    return r;
}

}  // namespace

// Queued quads and clips belong to the old size, so both go; a popClip for a clip pushed earlier
// then finds an empty stack and does nothing.
void Renderer::setFrameBufferSize(int width, int height)
{
    dropQueued();
    _width = std::max(0, width);
    _height = std::max(0, height);
    // The cast on the first factor makes the whole product size_t, so large sizes don't overflow
    // int.
    _pixels.assign(static_cast<size_t>(_width) * _height * 4, 0);
    _clips.clear();
    _seedClips.clear();
    updateDrawable();
}

Color4B Renderer::pixelAt(int x, int y) const
{
    flush();
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color4B::TRANSPARENT_BLACK;
    const uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

void Renderer::clear(const Color4B& color)
{
    dropQueued();  // the fill covers whatever they would have drawn
    // The first pixel, then copies of what is filled, doubling: memcpy's wide
    // stores instead of one byte at a time.
    const size_t total = _pixels.size();
    // A zero-sized frame has no first pixel to write.
    if (total < 4) return;
    uint8_t* out = _pixels.data();
    out[0] = color.r;
    out[1] = color.g;
    out[2] = color.b;
    out[3] = color.a;
    for (size_t filled = 4; filled < total;) {
        // The filled part grows 4, 8, 16 bytes and so on; the min cuts the last copy to what
        // remains, so source and target never overlap or run past the end.
        const size_t n = std::min(filled, total - filled);
        std::memcpy(out + filled, out, n);
        filled += n;
    }
}

void Renderer::pushClip(const Rect& world) { pushClipRect(world, false); }

void Renderer::pushTrim(const Rect& world) { pushClipRect(world, true); }

// Each call pushes one entry on both stacks, trim or not, which is why popClip can pop both after
// testing only one.
void Renderer::pushClipRect(const Rect& world, bool trim)
{
    Rect px = _designToFrame.apply(world);
    PixelRect r;
    // A pixel is inside when its centre is.
    r.x0 = static_cast<int>(std::ceil(px.getMinX() - 0.5f));
    // Both ends round the same way, making the range half-open: edges at 10.4 and 12.6 give x0 =
    // 10 and x1 = 13, the pixels whose centres are 10.5, 11.5 and 12.5.
    r.x1 = static_cast<int>(std::ceil(px.getMaxX() - 0.5f));
    r.y0 = static_cast<int>(std::ceil(px.getMinY() - 0.5f));
    r.y1 = static_cast<int>(std::ceil(px.getMaxY() - 0.5f));
    // A trim leaves the seeds as the clips below give them.
    PixelRect seed = trim ? (_seedClips.empty() ? PixelRect{0, 0, _width, _height} : _seedClips.back()) : r;
    _seedClips.push_back(cutByTopClip(seed, _seedClips));
    _clips.push_back(cutByTopClip(r, _clips));
    updateDrawable();
}

void Renderer::popClip()
{
    if (_clips.empty()) return;
    _clips.pop_back();
    _seedClips.pop_back();
    updateDrawable();
}

// Must run after every change of the frame size or the stacks, since the fills read only the
// cached result. Clips that don't meet leave x1 <= x0 or y1 <= y0, which empty() reports.
void Renderer::updateDrawable()
{
    _drawable = cutByTopClip(PixelRect{0, 0, _width, _height}, _clips);
    _seedDrawable = cutByTopClip(PixelRect{0, 0, _width, _height}, _seedClips);
}

void Renderer::blendSlow(uint8_t* p, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    // Source-over with straight alpha: out = src*sa + dst*da*(1-sa), normalised by out alpha.
    const int sa = a;
    const int da = p[3];
    const int dw = da * (255 - sa);  // 0..255*255
    const int outA = sa * 255 + dw;  // alpha scaled by 255
    // Guards the divisions below, as a fully transparent result has no colour to normalise.
    if (outA == 0) {
        p[0] = p[1] = p[2] = p[3] = 0;
        return;
    }
    // Example: red 200 at alpha 128 over red 100 at alpha 128 gives dw = 16256 and outA = 48896,
    // so red becomes 167 and alpha 192. Adding outA / 2 rounds to nearest.
    p[0] = static_cast<uint8_t>((r * sa * 255 + p[0] * dw + outA / 2) / outA);
    p[1] = static_cast<uint8_t>((g * sa * 255 + p[1] * dw + outA / 2) / outA);
    p[2] = static_cast<uint8_t>((b * sa * 255 + p[2] * dw + outA / 2) / outA);
    p[3] = static_cast<uint8_t>((outA + 127) / 255);
}

void Renderer::blendSpan(int x, int y, int n, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    // The polygon fill can pass a negative n, with x beyond the drawable area, so this test has to
    // come before the pixel address is formed.
    if (n <= 0 || a == 0) return;
    uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
    if (a == 255) {
        const uint8_t colour[4] = {r, g, b, 255};
        uint32_t word;
        // Copying the bytes keeps the R, G, B, A memory order whatever the processor's byte order.
        std::memcpy(&word, colour, 4);
        std::fill_n(reinterpret_cast<uint32_t*>(p), n, word);
        return;
    }
    // Over an opaque pixel blendSlow's sum reduces to (c*a + d*(255-a) + 127) / 255.
    const int ia = 255 - a, rs = r * a + 127, gs = g * a + 127, bs = b * a + 127;
    for (uint8_t* end = p + static_cast<size_t>(n) * 4; p != end; p += 4) {
        if (p[3] != 255) {
            blendSlow(p, r, g, b, a);
            continue;
        }
        // Alpha is left alone because an opaque pixel stays opaque. Example: 200 at alpha 128 over
        // 100 is (25727 + 12700) / 255 = 150.
        p[0] = static_cast<uint8_t>((rs + p[0] * ia) / 255);
        p[1] = static_cast<uint8_t>((gs + p[1] * ia) / 255);
        p[2] = static_cast<uint8_t>((bs + p[2] * ia) / 255);
    }
}

void Renderer::fillPixelRect(const PixelRect& rect, const Color4B& color)
{
    flush();
    PixelRect r{std::max(rect.x0, _drawable.x0), std::max(rect.y0, _drawable.y0), std::min(rect.x1, _drawable.x1),
                std::min(rect.y1, _drawable.y1)};
    if (r.empty() || color.a == 0) return;
    for (int y = r.y0; y < r.y1; ++y) blendSpan(r.x0, y, r.x1 - r.x0, color.r, color.g, color.b, color.a);
}

void Renderer::fillPixelPolygon(const Vec2* pts, int count, const Color4F& color)
{
    flush();
    if (count < 3 || _drawable.empty()) return;
    const uint8_t r = unit(color.r), g = unit(color.g), b = unit(color.b), a = unit(color.a);
    if (a == 0) return;
    float minY = pts[0].y, maxY = pts[0].y;
    for (int i = 1; i < count; ++i) {
        minY = std::min(minY, pts[i].y);
        maxY = std::max(maxY, pts[i].y);
    }
    if (!(minY == minY) || !(maxY == maxY)) return;  // NaN coordinates draw nothing
    int y0 = std::max(_drawable.y0, static_cast<int>(std::ceil(minY - 0.5f)));
    int y1 = std::min(_drawable.y1, static_cast<int>(std::ceil(maxY - 0.5f)));
    std::vector<float> xs;
    // An edge crosses a row at most once, so this capacity is enough for every row.
    xs.reserve(static_cast<size_t>(count));
    for (int y = y0; y < y1; ++y) {
        const float yc = y + 0.5f;
        xs.clear();
        for (int i = 0; i < count; ++i) {
            const Vec2& p = pts[i];
            const Vec2& q = pts[(i + 1) % count];
            // Counting <= on one side only makes a vertex lying exactly on the row's centre line
            // belong to one side, so a closed outline yields an even number of crossings.
            // Horizontal edges never pass the test, which also keeps the divisor from being zero.
            if ((p.y <= yc) != (q.y <= yc)) xs.push_back(p.x + (yc - p.y) * (q.x - p.x) / (q.y - p.y));
        }
        std::sort(xs.begin(), xs.end());
        // Between the sorted crossings, inside and outside alternate, so each pair bounds one
        // filled span; this is the even-odd rule.
        for (size_t k = 0; k + 1 < xs.size(); k += 2) {
            int xa = std::max(_drawable.x0, static_cast<int>(std::ceil(xs[k] - 0.5f)));
            int xb = std::min(_drawable.x1, static_cast<int>(std::ceil(xs[k + 1] - 0.5f)));
            blendSpan(xa, y, xb - xa, r, g, b, a);
        }
    }
}

void Renderer::drawTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color)
{
    Vec2 px[3] = {_designToFrame.apply(a), _designToFrame.apply(b), _designToFrame.apply(c)};
    fillPixelPolygon(px, 3, color);
}

void Renderer::drawLine(const Vec2& from, const Vec2& to, float width, const Color4F& color)
{
    Vec2 p = _designToFrame.apply(from);
    Vec2 q = _designToFrame.apply(to);
    Vec2 dir = q - p;
    float len = dir.length();
    if (len <= 0.f) return;
    // The transform's scale is the root of its area factor: 2 across and 8 up counts as 4.
    float w = std::max(1.f, width * averageScale(_designToFrame));
    // The normal is built in frame pixels, after the transform, so the band keeps its width w in
    // every direction; half of it lies on each side of the segment.
    Vec2 n = Vec2(-dir.y, dir.x) * (w * 0.5f / len);
    Vec2 quad[4] = {p + n, q + n, q - n, p - n};
    fillPixelPolygon(quad, 4, color);
}

void Renderer::strokeOutline(const Vec2* world, int count, bool closed, float width, const Color4F& color)
{
    int edges = closed ? count : count - 1;
    for (int i = 0; i < edges; ++i) drawLine(world[i], world[(i + 1) % count], width, color);
}

void Renderer::drawPolygon(const Vec2* points, int count, const Color4F& fill, float borderWidth, const Color4F& border)
{
    if (!points || count < 2) return;
    if (count >= 3 && fill.a > 0.f) {
        std::vector<Vec2> px(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) px[static_cast<size_t>(i)] = _designToFrame.apply(points[i]);
        fillPixelPolygon(px.data(), count, fill);
    }
    // The outline goes on in world coordinates because drawLine applies the transform itself. Two
    // points are stroked open, otherwise the same segment would be blended twice.
    if (borderWidth > 0.f && border.a > 0.f) strokeOutline(points, count, count >= 3, borderWidth, border);
}

void Renderer::drawCircle(const Vec2& center, float radius, int segments, const Color4F& fill, float borderWidth,
                          const Color4F& border)
{
    if (radius <= 0.f) return;
    if (segments <= 0) {
        float rpx = radius * averageScale(_designToFrame);
        // A radius of 100 pixels gets 75 sides, 10 pixels the minimum of 12, and 400 pixels the
        // maximum of 256.
        segments = std::clamp(static_cast<int>(rpx * 0.75f), 12, 256);
    }
    segments = std::max(3, segments);
    std::vector<Vec2> pts(static_cast<size_t>(segments));
    const float step = 2.f * 3.14159265358979f / segments;
    for (int i = 0; i < segments; ++i)
        pts[static_cast<size_t>(i)] = center + Vec2(std::cos(step * i), std::sin(step * i)) * radius;
    drawPolygon(pts.data(), segments, fill, borderWidth, border);
}

void Renderer::drawRect(const Vec2& corner1, const Vec2& corner2, const Color4F& fill, float borderWidth,
                        const Color4F& border)
{
    // The corners go round the perimeter; listing them in another order would make the outline
    // cross itself.
    Vec2 pts[4] = {corner1, Vec2(corner2.x, corner1.y), corner2, Vec2(corner1.x, corner2.y)};
    drawPolygon(pts, 4, fill, borderWidth, border);
}

bool Renderer::savePNG(const std::string& path) const
{
    flush();
    if (_width <= 0 || _height <= 0) return false;
    FILE* fp = std::fopen(path.c_str(), "wb");
    if (!fp) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        std::fclose(fp);
        return false;
    }
    // The row table is built before setjmp, so a jump back from libpng skips no construction and
    // the vector is freed by the normal return.
    std::vector<png_bytep> rows(static_cast<size_t>(_height));
    for (int y = 0; y < _height; ++y)
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(&_pixels[static_cast<size_t>(y) * _width * 4]);
    // libpng reports write errors by jumping back here, where the partly written file is closed
    // and removed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(fp);
        std::remove(path.c_str());
        return false;
    }
    png_init_io(png, fp);
    png_set_IHDR(png, info, static_cast<png_uint_32>(_width), static_cast<png_uint_32>(_height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing writes out what stdio still buffers, so a late failure such as a full disk shows up
    // only in this result.
    return std::fclose(fp) == 0;
}

}  // namespace ve
