#pragma once
// The software renderer: an RGBA frame buffer and the drawing primitives.
//
// Primitives take world (design) coordinates; the design-to-frame transform,
// set by the director from the view each frame, maps them to frame pixels
// (row 0 at the top). Pixels are sampled at their centres, colours are blended
// source-over with straight (not premultiplied) alpha. Main thread only.
//
// With band threads set above 1, textured quads are queued and drawn at the
// next flush in horizontal bands, one a thread, each band running the queue in
// order: the pixels are the same as drawn one by one. Everything that reads or
// writes pixels otherwise flushes first, so callers see no difference.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace ve {

class Texture2D;

class Renderer {
public:
    /** An integer pixel rectangle [x0, x1) x [y0, y1) of the frame buffer. */
    struct PixelRect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /** Resizes the frame buffer (cleared to transparent black); sizes below 0 count as 0. */
    void setFrameBufferSize(int width, int height);
    int width() const { return _width; }
    int height() const { return _height; }
    /** RGBA bytes, width*height*4, row 0 at the top (queued quads drawn first). */
    const uint8_t* pixels() const
    {
        flush();
        return _pixels.data();
    }
    uint8_t* mutablePixels()
    {
        flush();
        return _pixels.data();
    }

    /** How many threads draw the queued quads (1, the default: each quad is drawn
     *  at once on the calling thread; at most 16). The threads are started here
     *  and kept until the next change or the renderer's end. */
    void setBandThreads(int threads);
    int bandThreads() const { return _bandThreads; }
    /** Draws the textured path with 256-bit vectors where the processor has AVX2
     *  (true, the default) or with the 128-bit build only (false; the two give the
     *  same pixels, which the tests check). Queued quads keep the choice they had. */
    void setWideVectors(bool on);
    bool wideVectors() const { return _wideVectors; }
    /** Draws every queued quad; the frame is complete when it returns. */
    void flush() const;
    /** The pixel at (x, y), row 0 at the top; transparent black outside. */
    Color4B pixelAt(int x, int y) const;

    /** Fills the whole buffer (ignores the clip stack). */
    void clear(const Color4B& color);

    /** Design -> frame pixel transform (includes the y flip). */
    void setDesignToFrame(const AffineTransform& t) { _designToFrame = t; }
    const AffineTransform& getDesignToFrame() const { return _designToFrame; }

    /** Pushes a clip rectangle in world coordinates; drawing is limited to the
     *  intersection of all pushed rectangles. */
    void pushClip(const Rect& world);
    /** Pops the last clip rectangle; does nothing on an empty stack. */
    void popClip();
    /** Pushes a trim: a clip rectangle (world coordinates) that limits drawing as
     *  pushClip does, but a textured quad samples the pixels it keeps exactly as it
     *  would without it (its rows start stepping from where they would start), so
     *  trimming away pixels that draw nothing never changes the others. Popped by popClip. */
    void pushTrim(const Rect& world);
    size_t clipDepth() const { return _clips.size(); }
    /** The pixels that drawing may touch now: the frame buffer cut by the clip stack. */
    PixelRect drawableBounds() const { return _drawable; }
    /** drawableBounds() as if no trim were pushed: where textured rows are seeded. */
    PixelRect seedBounds() const { return _seedDrawable; }

    /** Blends a straight-alpha colour over the pixel at (x, y), which must lie
     *  inside drawableBounds(). For the rasterisers (queued quads are not drawn
     *  first: the colour primitives flush before they start). */
    void blendPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
    {
        if (a == 0) return;
        uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
        if (a == 255) {
            p[0] = r;
            p[1] = g;
            p[2] = b;
            p[3] = 255;
            return;
        }
        blendSlow(p, r, g, b, a);
    }

    // ---- textured quads (defined with the textures) --------------------------
    /** Draws a texture quad. corners: bl, br, tr, tl in world coordinates;
     *  uv: the matching texel coordinates (pixels of the texture, row 0 at the
     *  top). tint multiplies the texels (alpha included); grayscale draws the
     *  luminance instead of the colour. A null texture draws nothing. */
    void drawTexturedQuad(const Texture2D* texture, const Vec2 corners[4], const Vec2 uv[4], Color4B tint,
                          bool grayscale);
    /** Textured quads asked for since the renderer was made (the director's
     *  statistics count a frame's by the difference). */
    uint64_t quadCount() const { return _quadCount; }

    // ---- colour primitives -------------------------------------------------------
    /** Fills a triangle. */
    void drawTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color);
    /** A segment as a filled band of the given width (world units; at least
     *  one pixel wide on screen). */
    void drawLine(const Vec2& from, const Vec2& to, float width, const Color4F& color);
    /** Fills a polygon (any simple or self-crossing outline, even-odd rule) and
     *  then, when borderWidth > 0, strokes its closed outline. */
    void drawPolygon(const Vec2* points, int count, const Color4F& fill, float borderWidth, const Color4F& border);
    /** A circle approximated by `segments` sides (at least 3; 0 picks from the
     *  size on screen): filled with fill, outlined with border when borderWidth > 0. */
    void drawCircle(const Vec2& center, float radius, int segments, const Color4F& fill, float borderWidth,
                    const Color4F& border);
    /** An axis-aligned rectangle between two corners. */
    void drawRect(const Vec2& corner1, const Vec2& corner2, const Color4F& fill, float borderWidth,
                  const Color4F& border);
    /** Fills a rectangle given in frame pixels (no transform); clipped. */
    void fillPixelRect(const PixelRect& rect, const Color4B& color);

    /** Writes the frame buffer as an 8-bit RGBA PNG; false on any error. */
    bool savePNG(const std::string& path) const;

private:
    void blendSlow(uint8_t* p, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    /** blendPixel over the n pixels from (x, y) rightwards, all inside drawableBounds():
     *  one fill when the colour is opaque, the same bytes as pixel by pixel. */
    void blendSpan(int x, int y, int n, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    void dropQueued();
    void updateDrawable();
    void pushClipRect(const Rect& world, bool trim);
    /** Fills a polygon given in frame pixels with the even-odd rule. */
    void fillPixelPolygon(const Vec2* pts, int count, const Color4F& color);
    void strokeOutline(const Vec2* world, int count, bool closed, float width, const Color4F& color);

    struct QuadQueue;  // the queued quads and the band threads (RendererTextured.cpp)

    int _width = 0;
    int _height = 0;
    int _bandThreads = 1;
    uint64_t _quadCount = 0;
    bool _wideVectors = false;
    std::unique_ptr<QuadQueue> _queue;
    std::vector<uint8_t> _pixels;
    AffineTransform _designToFrame;
    std::vector<PixelRect> _clips;      // each entry already cut by the one below
    std::vector<PixelRect> _seedClips;  // the same, but with the trims left out
    PixelRect _drawable;
    PixelRect _seedDrawable;
};

}  // namespace ve
