// The renderer's textured path: quads of texels drawn with any affine transform,
// colour tint and opacity, grayscale, clipping and "over" blending into the frame.
//
// Texels and frame pixels are 32-bit RGBA (bytes R, G, B, A in memory order); the
// texels carry premultiplied alpha, so blending is out = src + dst * (1 - srcA).
// A quad is the affine image of a texel rectangle, so the frame-to-texel mapping is
// one affine function: each frame row is a span where that function stays inside the
// rectangle, and a pixel is covered when its centre is. Quads drawn 1:1 (unscaled,
// turned by a multiple of a quarter turn, flipped or not) step through the texels by
// whole texels with nearest sampling; every other quad samples bilinearly.
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <thread>

#include "engine/io/Texture2D.h"
#include "engine/render/RendererRows256.h"

namespace ve {

namespace {

// floor and ceil of values a row can take (cut to +-2^30 first, which also keeps the
// conversion defined); without SSE4.1 the library calls cost more than this.
VE_INLINE double cutToInt(double x)
{
    constexpr double kLimit = 1073741824.0;
    if (!(x >= -kLimit)) return -kLimit;  // NaN too
    return x > kLimit ? kLimit : x;
}
VE_INLINE int floorOf(double x)
{
    x = cutToInt(x);
    const int i = int(x);
    return i - (x < double(i));
}
VE_INLINE int ceilOf(double x)
{
    x = cutToInt(x);
    const int i = int(x);
    return i + (x > double(i));
}

// x * 65536 rounded to the nearest whole number, halves away from zero.
VE_INLINE int64_t fixed16(double x)
{
    const double f = x * 65536.0;
    return f < 0 ? -int64_t(0.5 - f) : int64_t(f + 0.5);
}

// ceilOf(num / k - 0.5) (kCeil) or floorOf(num / k - 0.5), inv being 1 / k. The
// product stands in for the division wherever both round the same way: away from a
// whole number by far more than either can be off (a pixel centre on an edge asks the
// division itself).
template <bool kCeil>
VE_INLINE int roundedQuotient(double num, double k, double inv)
{
    const double t = num * inv - 0.5;
    if (std::fabs(t) < 1e5) {
        const double r = t - double(floorOf(t));
        if (r > 1e-9 && r < 1.0 - 1e-9) return kCeil ? ceilOf(t) : floorOf(t);
    }
    const double exact = num / k - 0.5;
    return kCeil ? ceilOf(exact) : floorOf(exact);
}

// The integer pixel range [first, last) of one row where lo <= c + k * (x + 0.5) < hi;
// inv is 1 / k.
VE_INLINE void spanOf(double c, double k, double inv, double lo, double hi, int& first, int& last)
{
    if (std::fabs(k) < 1e-12) {
        if (!(c >= lo && c < hi)) last = first;  // row entirely outside
        return;
    }
    int f, l;  // x + 0.5 must lie in [a, b) (k > 0) or (b', a'] (k < 0)
    if (k > 0) {
        f = roundedQuotient<true>(lo - c, k, inv);
        l = roundedQuotient<true>(hi - c, k, inv);
    } else {
        f = roundedQuotient<false>(hi - c, k, inv) + 1;  // strict bound
        l = roundedQuotient<false>(lo - c, k, inv) + 1;  // inclusive bound
    }
    first = std::max(first, f);
    last = std::min(last, l);
}

bool nearInteger(double v, int& out)
{
    const double r = std::round(v);
    if (std::fabs(v - r) > 1e-4) return false;
    out = int(r);
    return true;
}

struct Target {
    uint32_t* pixels = nullptr;
    int stride = 0;                          // pixels a row
    int cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;  // clip, half-open, inside the frame
    int sx0 = 0;                             // the clip's left without the trims: where rows are seeded
    bool wide = false;                       // the 256-bit row loops (the processor has AVX2)
};

template <bool kTint, bool kGray, bool kWide>
VE_INLINE void rasterQuad(const Target& t, const Source& src, const double px[4][2], const double uv[4][2],
                          const Shade& sh)
{
    // Frame point = P0 + a * (P1 - P0) + b * (P3 - P0); texel point likewise from U0, U1, U3.
    const double ex = px[1][0] - px[0][0], ey = px[1][1] - px[0][1];
    const double fx = px[3][0] - px[0][0], fy = px[3][1] - px[0][1];
    const double det = ex * fy - ey * fx;
    if (std::fabs(det) < 1e-9) return;
    const double daX = fy / det, daY = -fx / det, dbX = -ey / det, dbY = ex / det;
    const double a0 = -(px[0][0] * daX + px[0][1] * daY);
    const double b0 = -(px[0][0] * dbX + px[0][1] * dbY);
    const double gu = uv[1][0] - uv[0][0], gv = uv[1][1] - uv[0][1];
    const double hu = uv[3][0] - uv[0][0], hv = uv[3][1] - uv[0][1];
    // u(X, Y) = uc + ux * X + uy * Y, X and Y in frame pixels.
    const double ux = gu * daX + hu * dbX, uy = gu * daY + hu * dbY;
    const double vx = gv * daX + hv * dbX, vy = gv * daY + hv * dbY;
    const double uc = uv[0][0] + gu * a0 + hu * b0;
    const double vc = uv[0][1] + gv * a0 + hv * b0;

    const double uMin = std::min(std::min(uv[0][0], uv[1][0]), std::min(uv[2][0], uv[3][0]));
    const double uMax = std::max(std::max(uv[0][0], uv[1][0]), std::max(uv[2][0], uv[3][0]));
    const double vMin = std::min(std::min(uv[0][1], uv[1][1]), std::min(uv[2][1], uv[3][1]));
    const double vMax = std::max(std::max(uv[0][1], uv[1][1]), std::max(uv[2][1], uv[3][1]));
    if (!(uMax > uMin) || !(vMax > vMin) || src.u1 <= src.u0 || src.v1 <= src.v0) return;

    double yMin = px[0][1], yMax = px[0][1], xMin = px[0][0], xMax = px[0][0];
    for (int i = 1; i < 4; ++i) {
        yMin = std::min(yMin, px[i][1]);
        yMax = std::max(yMax, px[i][1]);
        xMin = std::min(xMin, px[i][0]);
        xMax = std::max(xMax, px[i][0]);
    }
    const int rowFirst = std::max(t.cy0, int(std::floor(yMin)));
    const int rowLast = std::min(t.cy1, int(std::ceil(yMax)));
    const int colFirst = std::max(t.cx0, int(std::floor(xMin)));
    const int seedFirst = std::max(t.sx0, int(std::floor(xMin)));
    const int colLast = std::min(t.cx1, int(std::ceil(xMax)));
    if (rowFirst >= rowLast || colFirst >= colLast) return;

    int iux = 0, iuy = 0, ivx = 0, ivy = 0;
    const bool whole = nearInteger(ux, iux) && nearInteger(uy, iuy) && nearInteger(vx, ivx) && nearInteger(vy, ivy) &&
                       std::abs(iux) + std::abs(ivx) == 1 && std::abs(iuy) + std::abs(ivy) == 1 &&
                       std::abs(iux) + std::abs(iuy) == 1;
    const ptrdiff_t step = ptrdiff_t(iux) + ptrdiff_t(ivx) * src.texW;
    Steps steps;
    steps.du = fixed16(ux);
    steps.dv = fixed16(vx);
    steps.invDu = inverseOf(steps.du);
    steps.invDv = inverseOf(steps.dv);
#if defined(__SSE2__)
    // A small scaled or turned quad reads its texel rectangle in no order the hardware
    // prefetcher follows: ask for all of it up front.
    if (!whole && (src.u1 - src.u0) * (src.v1 - src.v0) <= 16384) {
        for (int tv = src.v0; tv < src.v1; ++tv)
            prefetchRun(src.texels + ptrdiff_t(tv) * src.texW + src.u0, src.u1 - src.u0);
    }
#endif

    const double invUx = ux != 0 ? 1.0 / ux : 0.0, invVx = vx != 0 ? 1.0 / vx : 0.0;
    for (int y = rowFirst; y < rowLast; ++y) {
        const double cy = y + 0.5;
        const double ru = uc + uy * cy, rv = vc + vy * cy;  // at X = 0
        // The row is seeded where it would start without the trims and stepped from
        // there to the first pixel kept: the samples stay where they would be.
        int seed = seedFirst, last = colLast;
        spanOf(ru, ux, invUx, uMin, uMax, seed, last);
        spanOf(rv, vx, invVx, vMin, vMax, seed, last);
        const int first = std::max(seed, colFirst), skip = first - seed;
        if (first >= last) continue;
        uint32_t* d = t.pixels + ptrdiff_t(y) * t.stride;
        const double u = ru + ux * (seed + 0.5), v = rv + vx * (seed + 0.5);
        if (whole) {
            int tu = int(std::floor(u)), tv = int(std::floor(v));
            if (tu < src.u0 || tu >= src.u1 || tv < src.v0 || tv >= src.v1) {
                tu = std::clamp(tu, src.u0, src.u1 - 1);
                tv = std::clamp(tv, src.v0, src.v1 - 1);
            }
            // Keep the run inside the texel rectangle whatever the rounding did.
            int n = last - seed;
            if (iux > 0) n = std::min(n, src.u1 - tu);
            if (iux < 0) n = std::min(n, tu - src.u0 + 1);
            if (ivx > 0) n = std::min(n, src.v1 - tv);
            if (ivx < 0) n = std::min(n, tv - src.v0 + 1);
            n -= skip;
            if (n <= 0) continue;
            tu += iux * skip;
            tv += ivx * skip;
            const uint32_t* s = src.texels + ptrdiff_t(tv) * src.texW + tu;
#if defined(__SSE2__)
            // Two rows ahead: the frame pixels, and the texels when a row is contiguous.
            if (y + 2 < rowLast && n > 0) {
                prefetchRun(d + 2 * ptrdiff_t(t.stride) + first, n);
                const ptrdiff_t rowStep = ptrdiff_t(iuy) + ptrdiff_t(ivy) * src.texW;
                const int tv2 = tv + 2 * ivy, tu2 = tu + 2 * iuy;
                if (tv2 >= src.v0 && tv2 < src.v1) {
                    if (step == 1 && tu2 >= src.u0 && tu2 + n <= src.u1) prefetchRun(s + 2 * rowStep, n);
                    if (step == -1 && tu2 - n + 1 >= src.u0 && tu2 < src.u1) prefetchRun(s + 2 * rowStep - (n - 1), n);
                }
            }
#endif
#if defined(VE_HAVE_AVX2_ROWS)
            if (kWide) {
                stepRow8<kTint, kGray>(d + first, n, s, step, sh);
                continue;
            }
#endif
            stepRow<kTint, kGray>(d + first, n, s, step, sh);
        } else {
#if defined(__SSE2__)
            if (y + 2 < rowLast) prefetchRun(d + 2 * ptrdiff_t(t.stride) + first, last - first);
#endif
#if defined(VE_HAVE_AVX2_ROWS)
            if (kWide && src.fast4) {
                bilinearRow8<kTint, kGray>(d + first, last - first, fixed16(u) + skip * steps.du,
                                           fixed16(v) + skip * steps.dv, steps, src, sh);
                continue;
            }
#endif
            bilinearRow<kTint, kGray>(d + first, last - first, fixed16(u) + skip * steps.du,
                                      fixed16(v) + skip * steps.dv, steps, src, sh);
        }
    }
}

// x86-64 machines with AVX2 get a second build of the rasteriser: the same SSE2
// intrinsics in three-operand form, with fewer register copies; the loader picks one.
// The sanitizers' runtimes are not ready when the loader resolves the clones, so
// sanitized builds keep the one default build.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VE_NO_RASTER_CLONES 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VE_NO_RASTER_CLONES 1
#endif
#if defined(__x86_64__) && defined(__has_attribute) && !defined(VE_NO_RASTER_CLONES)
#if __has_attribute(target_clones)
#define VE_RASTER_CLONES __attribute__((target_clones("avx2", "default")))
#endif
#endif
#ifndef VE_RASTER_CLONES
#define VE_RASTER_CLONES
#endif

VE_RASTER_CLONES void rasterQuadAny(const Target& t, const Source& src, const double px[4][2], const double uv[4][2],
                                    const Shade& sh, bool tinted, bool grayscale)
{
    if (t.wide) {
        if (tinted) {
            if (grayscale)
                rasterQuad<true, true, true>(t, src, px, uv, sh);
            else
                rasterQuad<true, false, true>(t, src, px, uv, sh);
        } else {
            if (grayscale)
                rasterQuad<false, true, true>(t, src, px, uv, sh);
            else
                rasterQuad<false, false, true>(t, src, px, uv, sh);
        }
        return;
    }
    if (tinted) {
        if (grayscale)
            rasterQuad<true, true, false>(t, src, px, uv, sh);
        else
            rasterQuad<true, false, false>(t, src, px, uv, sh);
    } else {
        if (grayscale)
            rasterQuad<false, true, false>(t, src, px, uv, sh);
        else
            rasterQuad<false, false, false>(t, src, px, uv, sh);
    }
}

}  // namespace

// One quad as drawTexturedQuad prepared it, kept for a banded flush.
struct QueuedQuad {
    Target target;
    Source src;
    double px[4][2];
    double tx[4][2];
    Shade sh;
    bool tinted;
    bool grayscale;
};

// ---- queued quads, drawn in bands ------------------------------------------------

struct Renderer::QuadQueue {
    std::vector<QueuedQuad> quads;
    // Workers 1..n-1 each own one band; the flushing thread draws band 0.
    std::vector<std::thread> workers;
    std::mutex mutex;
    std::condition_variable start, done;
    uint64_t generation = 0;
    int pending = 0;
    int bands = 1;
    int height = 0;
    bool quit = false;

    void drawBand(int band) const
    {
        const int rows = (height + bands - 1) / bands;
        const int y0 = band * rows, y1 = std::min(height, y0 + rows);
        for (const QueuedQuad& q : quads) {
            Target t = q.target;
            t.cy0 = std::max(t.cy0, y0);
            t.cy1 = std::min(t.cy1, y1);
            if (t.cy0 >= t.cy1) continue;
            rasterQuadAny(t, q.src, q.px, q.tx, q.sh, q.tinted, q.grayscale);
        }
    }

    // `seen`: the frame count when the thread was started. The count lives on across
    // restarts, so a thread that took 0 would draw a band for no frame and answer once
    // too often.
    void work(int band, uint64_t seen)
    {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            start.wait(lock, [&] { return quit || generation != seen; });
            if (quit) return;
            seen = generation;
            lock.unlock();
            drawBand(band);
            lock.lock();
            if (--pending == 0) done.notify_one();
        }
    }

    void stop()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            quit = true;
        }
        start.notify_all();
        for (std::thread& w : workers) w.join();
        workers.clear();
        quit = false;
    }
};

void Renderer::drawTexturedQuad(const Texture2D* texture, const Vec2 corners[4], const Vec2 uv[4], Color4B tint,
                                bool grayscale)
{
    ++_quadCount;
    if (!texture || texture->isEmpty() || !corners || !uv || tint.a == 0) return;
    const PixelRect bounds = drawableBounds();
    if (bounds.empty()) return;

    Target target;
    target.pixels = reinterpret_cast<uint32_t*>(_pixels.data());  // no flush: this quad may be queued
    target.stride = width();
    target.cx0 = bounds.x0;
    target.cy0 = bounds.y0;
    target.cx1 = bounds.x1;
    target.sx0 = std::min(bounds.x0, seedBounds().x0);
    target.cy1 = bounds.y1;
    target.wide = _wideVectors;

    const AffineTransform& m = getDesignToFrame();
    double px[4][2], tx[4][2];
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = m.apply(corners[i]);
        px[i][0] = p.x;
        px[i][1] = p.y;
        tx[i][0] = uv[i].x;
        tx[i][1] = uv[i].y;
    }
    // A texel drawn no larger than half a pixel along both edges reads the half-size
    // level where the texture keeps one: as sharp as the frame can show, a quarter of
    // the reads. Exactly half a pixel counts (a zoom of one half is where views of
    // large puzzles open), with room for the rounding of the corners.
    // Halving the texel coordinates is exact, so the quad covers the very same pixels.
    const uint32_t* texels = texture->texels();
    int texW = texture->getPixelsWide(), texH = texture->getPixelsHigh();
    if (const uint32_t* half = texture->halfSizeTexels()) {
        const auto texelOnScreen = [&](int k) {
            const double sx = px[k][0] - px[0][0], sy = px[k][1] - px[0][1];
            const double tu = tx[k][0] - tx[0][0], tv = tx[k][1] - tx[0][1];
            return std::sqrt(sx * sx + sy * sy) <= (0.5 + 1e-4) * std::sqrt(tu * tu + tv * tv);
        };
        if (texelOnScreen(1) && texelOnScreen(3)) {
            texels = half;
            texW = texture->halfSizeWide();
            texH = texture->halfSizeHigh();
            for (auto& t : tx) {
                t[0] *= 0.5;
                t[1] *= 0.5;
            }
        }
    }
    double uMin = tx[0][0], uMax = tx[0][0], vMin = tx[0][1], vMax = tx[0][1];
    for (int i = 1; i < 4; ++i) {
        uMin = std::min(uMin, tx[i][0]);
        uMax = std::max(uMax, tx[i][0]);
        vMin = std::min(vMin, tx[i][1]);
        vMax = std::max(vMax, tx[i][1]);
    }
    // Sampling never reaches outside the texel rectangle (the neighbours in a sheet).
    Source src;
    src.texels = texels;
    src.texW = texW;
    src.u0 = std::clamp(int(std::floor(uMin)), 0, texW);
    src.u1 = std::clamp(int(std::ceil(uMax)), 0, texW);
    src.v0 = std::clamp(int(std::floor(vMin)), 0, texH);
    src.v1 = std::clamp(int(std::ceil(vMax)), 0, texH);
    constexpr int kFastLimit = 16384;
    src.fast4 = texW <= kFastLimit && texH <= kFastLimit && uMin > -kFastLimit && uMax < kFastLimit &&
                vMin > -kFastLimit && vMax < kFastLimit && src.u1 - src.u0 >= 2 && src.v1 - src.v0 >= 2;
    src.window = src.u1 + 7 <= src.texW;

    Shade sh;
    sh.mulA = tint.a;
    sh.mulR = div255(uint32_t(tint.r) * tint.a);
    sh.mulG = div255(uint32_t(tint.g) * tint.a);
    sh.mulB = div255(uint32_t(tint.b) * tint.a);
    const bool tinted = !(tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255);
    if (_bandThreads <= 1) {
        rasterQuadAny(target, src, px, tx, sh, tinted, grayscale);
        return;
    }
    QueuedQuad q{target, src, {}, {}, sh, tinted, grayscale};
    std::memcpy(q.px, px, sizeof px);
    std::memcpy(q.tx, tx, sizeof tx);
    _queue->quads.push_back(q);
}

Renderer::Renderer() : _queue(new QuadQueue)
{
    setWideVectors(true);
    setFrameBufferSize(0, 0);
}

void Renderer::setWideVectors(bool on)
{
#if defined(VE_HAVE_AVX2_ROWS)
    static const bool hasAvx2 = __builtin_cpu_supports("avx2");
    on = on && hasAvx2;
#else
    on = false;
#endif
    _wideVectors = on;
}

Renderer::~Renderer() { _queue->stop(); }

void Renderer::setBandThreads(int threads)
{
    threads = std::clamp(threads, 1, 16);
    if (threads == _bandThreads) return;
    flush();
    _queue->stop();
    _bandThreads = threads;
    _queue->bands = threads;
    // Only this thread moves the frame count, and no worker runs now: it is read as it stands.
    const uint64_t frames = _queue->generation;
    for (int band = 1; band < threads; ++band)
        _queue->workers.emplace_back([q = _queue.get(), band, frames] { q->work(band, frames); });
}

void Renderer::flush() const
{
    QuadQueue& q = *_queue;
    if (q.quads.empty()) return;
    q.height = _height;
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        q.pending = q.bands - 1;
        ++q.generation;
    }
    q.start.notify_all();
    q.drawBand(0);
    std::unique_lock<std::mutex> lock(q.mutex);
    q.done.wait(lock, [&] { return q.pending == 0; });
    q.quads.clear();
}

void Renderer::dropQueued() { _queue->quads.clear(); }

}  // namespace ve
