// The pieces the puzzle pictures are built from: deterministic noise, a
// seeded random source, per-pixel painting, and textured scene elements
// (skies, hills, water, trees, houses, stars...). Everything carries texture
// at several scales, so that small pieces of a picture never look alike.
// Pure functions of their arguments; any thread (each picture its own canvas).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/assetmaker/Canvas.h"

namespace assetmaker {
namespace kit {

constexpr float kPi = 3.14159265358979f;

struct Rng {
    uint32_t s;
    explicit Rng(uint32_t seed) : s(seed * 2654435761u + 0x9e3779b9u)
    {
        if (s == 0) s = 1;
        next();
    }
    uint32_t next()
    {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    float f(float lo = 0, float hi = 1) { return lo + (hi - lo) * float(next() % 100000) / 100000.0f; }
    int i(int lo, int hi) { return lo + int(next() % uint32_t(hi - lo + 1)); }
    bool chance(float p) { return f() < p; }
};

namespace detail {
// A shuffled lattice of values (period 256 cells, far more than a picture spans).
struct NoiseTable {
    int perm[512];
    float value[256];
    NoiseTable();
};
extern const NoiseTable kNoise;
inline uint32_t Mix32(uint32_t h)
{
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}
inline float At(int x, int y) { return kNoise.value[kNoise.perm[kNoise.perm[x & 255] + (y & 255)]]; }
}  // namespace detail

// Smooth value noise in -1..1, one lattice cell per unit; the seed shifts
// where on the lattice it reads.
inline float Noise(float x, float y, uint32_t seed)
{
    const uint32_t h = detail::Mix32(seed);
    x += float(h & 1023) + 0.37f;
    y += float((h >> 10) & 1023) + 0.71f;
    const int ix = int(x) - (x < 0), iy = int(y) - (y < 0);
    float tx = x - float(ix), ty = y - float(iy);
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const float a = detail::At(ix, iy), b = detail::At(ix + 1, iy);
    const float c = detail::At(ix, iy + 1), d = detail::At(ix + 1, iy + 1);
    const float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}
// Fractal sum of octaves of Noise, about -1..1; x and y in units of the coarsest octave.
float Fbm(float x, float y, uint32_t seed, int octaves = 5);
// A hash of a lattice point to 0..1 (per-pixel grain, per-tile choices).
float Hash01(int x, int y, uint32_t seed);

inline float Len(float x, float y) { return std::sqrt(x * x + y * y); }
float Clamp01(float v);
float Smooth(float e0, float e1, float v);  // smoothstep
Rgba Hsv(float h, float s, float v, float a = 1);
Rgba Scale(const Rgba& c, float k);  // brightness times k, alpha kept
Rgba WithAlpha(const Rgba& c, float a);

// Paints every pixel of the box [x0, x1) x [y0, y1) through f(x, y) -> colour,
// whose alpha is the coverage blended over what is there.
template <class F>
void Paint(Canvas& c, int x0, int y0, int x1, int y1, F f)
{
    x0 = std::max(0, x0);
    y0 = std::max(0, y0);
    x1 = std::min(c.width(), x1);
    y1 = std::min(c.height(), y1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Rgba col = f(float(x) + 0.5f, float(y) + 0.5f);
            if (col.a >= 0.999f)
                c.set(x, y, col);
            else if (col.a > 0)
                c.blend(x, y, WithAlpha(col, 1), col.a);
        }
}

// The nearest of jittered points on a grid of the given spacing: its grid
// index, its centre, and the distances to it and to the second nearest.
struct Cell {
    int ix = 0, iy = 0;
    float cx = 0, cy = 0, d1 = 1e9f, d2 = 1e9f;
    float edge() const { return (d2 - d1) * 0.5f; }  // about the distance to the cell border
};
Cell Voronoi(float x, float y, float spacing, uint32_t seed, float jitter = 0.8f);

// ---- whole-picture layers -------------------------------------------------

// Sky from the top to row y1: gradient from top to horizon colour, soft
// variation, and clouds (cover 0 none .. 1 overcast) with lit tops and shaded bases.
void Sky(Canvas& c, uint32_t seed, float y1, const Rgba& top, const Rgba& horizon, float cover,
         const Rgba& cloudLit = {1, 1, 1, 1}, const Rgba& cloudShade = {0.72f, 0.76f, 0.84f, 1});
// A night or dusk sky's stars: count of them, sizes and tints varied, a few with glow.
void Stars(Canvas& c, Rng& r, float y0, float y1, int count, float brightness = 1);
// Coloured gas clouds over [y0, y1): two tints through warped noise, added.
void Nebula(Canvas& c, uint32_t seed, float y0, float y1, const Rgba& a, const Rgba& b, float strength);
// A filled ellipse, anti-aliased.
void Ellipse(Canvas& c, float x, float y, float rx, float ry, const Rgba& col);
void Sun(Canvas& c, float x, float y, float r, const Rgba& core, float glow = 3);
// A crescent-shaded moon with craters.
void Moon(Canvas& c, Rng& r, float x, float y, float rad);
// A ridge line of mountains at baseline base (its peaks height above): rock
// with strata and noise, snow above snowLine (fraction of height; 1 for none).
void Mountains(Canvas& c, uint32_t seed, float base, float height, const Rgba& rock, float snowLine,
               float roughness = 1);
// Rolling ground from a wavy top line around y0 down to the bottom: patches,
// perspective shading and grass blades. Returns nothing; the top line is
// GroundTop(seed, x, y0, amp).
// bottom (when above the picture's bottom) ends it early, for layers that
// nearer ones will cover.
void Meadow(Canvas& c, uint32_t seed, float y0, float amp, const Rgba& far, const Rgba& near, float blades = 1,
            float bottom = -1);
float GroundTop(uint32_t seed, float x, float y0, float amp);
// Open water over [y0, y1) (inside the mask box x0..x1): depth gradient,
// ripples that get finer towards the horizon, sparkles and a reflected band.
void Water(Canvas& c, uint32_t seed, float x0, float y0, float x1, float y1, const Rgba& far, const Rgba& near,
           float calm = 0);
// Mirrors the picture above row axis into [y0, y1), wobbled by ripples and
// tinted towards the water colour (lakes, harbours, rivers at night).
void Reflect(Canvas& c, uint32_t seed, float axis, float x0, float y0, float x1, float y1, const Rgba& tint,
             float strength = 0.35f);
// Fine grain over the whole picture: per-pixel noise and small blotches.
void Grain(Canvas& c, uint32_t seed, float amount = 1);

// ---- things ------------------------------------------------------------------

void Cloud(Canvas& c, Rng& r, float x, float y, float s);
void Tree(Canvas& c, Rng& r, float x, float ground, float s, const Rgba& leaf);
void Pine(Canvas& c, Rng& r, float x, float ground, float s, const Rgba& leaf);
// A cottage of width s * 1.2 standing on ground at x.
void House(Canvas& c, Rng& r, float x, float ground, float s, bool lit = false);
void Flower(Canvas& c, Rng& r, float x, float y, float s, const Rgba& petal);
void Butterfly(Canvas& c, Rng& r, float x, float y, float s);
void Bird(Canvas& c, float x, float y, float s, const Rgba& col);
void Fish(Canvas& c, Rng& r, float x, float y, float s, const Rgba& col, bool left);
// A town building: textured wall, roof line, windows (lit at night, each its own).
void Building(Canvas& c, Rng& r, float x, float base, float w, float h, const Rgba& wall, float night);
void SailBoat(Canvas& c, Rng& r, float x, float water, float s, const Rgba& hull, const Rgba& sail);
// A banded, lit planet with turbulent bands and an optional ring.
void Planet(Canvas& c, uint32_t seed, float x, float y, float rad, const Rgba& a, const Rgba& b, bool ring,
            float lightAngle = -0.8f);

}  // namespace kit
}  // namespace assetmaker
