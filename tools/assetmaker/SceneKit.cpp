/*
 * Draws procedural scenery into a Canvas from noise and simple shapes, in pixel coordinates with y
 * growing downwards. The layers mostly hand Paint a bounding box and a lambda that works out one
 * pixel; the objects mix that with ready shapes such as circles and polygons. Calls draw over what
 * is already there, so scenes are built from back to front; Nebula and Reflect also read the
 * earlier pixels, and Grain alters them. Variation comes from a seed fed to the noise or from an
 * Rng whose state moves on, so adding or dropping one draw changes whatever is drawn later from
 * that Rng.
 */
#include "tools/assetmaker/SceneKit.h"

namespace assetmaker {
namespace kit {

namespace {

using detail::Mix32;

// Hashes a grid point to a value from -1 to 1, both ends included. The casts to unsigned make
// negative coordinates wrap in a defined way, and the 24 bits kept are as many as a float holds
// exactly.
float Lattice(int x, int y, uint32_t seed)
{
    return float(Mix32(uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u ^ seed * 0xcb1ab31fu) & 0xffffff) /
               float(0xffffff) * 2 -
           1;
}

}  // namespace

namespace detail {
NoiseTable::NoiseTable()
{
    // The fixed start value gives the same table on each run.
    uint32_t s = 0x2545f491u;
    for (int i = 0; i < 256; ++i) {
        perm[i] = i;
        value[i] = float(Mix32(uint32_t(i) + 0x9e3779b9u) & 0xffffff) / float(0xffffff) * 2 - 1;
    }
    // Fisher-Yates shuffle: the remainder picks a slot from 0 to i, so perm stays a permutation of
    // 0..255.
    for (int i = 255; i > 0; --i) {
        s = Mix32(s + uint32_t(i));
        std::swap(perm[i], perm[s % uint32_t(i + 1)]);
    }
    // The second copy lets an entry plus an offset of up to 255 be used as an index without
    // wrapping: 255 + 255 = 510 still fits.
    for (int i = 0; i < 256; ++i) perm[256 + i] = perm[i];
}
// Built at program start. C++ sets no order between source files for this, so static initializers
// elsewhere must not depend on it.
const NoiseTable kNoise;
}  // namespace detail

// Sums octaves of Noise, each with half the weight of the one before, and divides by the total
// weight so that the octave count does not change the overall strength. octaves must be at least
// 1, or that weight is zero.
float Fbm(float x, float y, uint32_t seed, int octaves)
{
    float sum = 0, amp = 0.55f, norm = 0;
    for (int k = 0; k < octaves; ++k) {
        sum += amp * Noise(x, y, seed + uint32_t(k) * 1013u);
        norm += amp;
        // A rotation between octaves hides the lattice.
        const float nx = x * 1.6f - y * 1.2f, ny = x * 1.2f + y * 1.6f;
        // The matrix (1.6, -1.2; 1.2, 1.6) has length 2, so it doubles the frequency as it turns.
        // The offsets move the origin, which a pure rotation would leave in place in every octave.
        x = nx + 17.3f;
        y = ny + 5.1f;
        amp *= 0.5f;
    }
    // The gain makes up for octaves that partly cancel. The result can therefore go beyond the
    // range of Noise, which is why callers that need a weight pass it through Clamp01 or Smooth.
    return sum / norm * 1.6f;
}

float Hash01(int x, int y, uint32_t seed) { return (Lattice(x, y, seed) + 1) * 0.5f; }

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// Smoothstep from 0 at e0 to 1 at e1 with flat ends; halfway gives 0.5. The edges must differ, as
// their distance is the divisor.
float Smooth(float e0, float e1, float v)
{
    const float t = Clamp01((v - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// Hue counts full turns and wraps: -0.1 becomes -0.6, then 5.4, so sector 5 with f = 0.4.
Rgba Hsv(float h, float s, float v, float a)
{
    h = std::fmod(h, 1.0f) * 6;
    if (h < 0) h += 6;
    const int k = int(h);
    const float f = h - k, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    // Adding 6 to a tiny negative hue can round to exactly 6; the remainder sends that to sector
    // 0, the same red.
    switch (k % 6) {
    case 0: return {v, t, p, a};
    case 1: return {q, v, p, a};
    case 2: return {p, v, t, a};
    case 3: return {p, q, v, a};
    case 4: return {t, p, v, a};
    default: return {v, p, q, a};
    }
}

// Leaves alpha alone and does not clamp, so a factor above 1 can push channels past 1.
Rgba Scale(const Rgba& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Rgba WithAlpha(const Rgba& c, float a) { return {c.r, c.g, c.b, a}; }

// Puts one point in each square of a grid and finds the nearest and second nearest to (x, y).
// jitter 0 keeps points at the square centres (i = 2 with spacing 40 gives 100); 1 lets them roam
// the whole square. d2 - d1 shrinks to zero on the border between two cells, which callers can use
// to draw edges.
Cell Voronoi(float x, float y, float spacing, uint32_t seed, float jitter)
{
    // floor, not a plain cast, so that x = -5 with spacing 40 falls in column -1 and not in column
    // 0.
    const int gx = int(std::floor(x / spacing)), gy = int(std::floor(y / spacing));
    Cell best;
    for (int j = gy - 1; j <= gy + 1; ++j)
        for (int i = gx - 1; i <= gx + 1; ++i) {
            const float px = (i + 0.5f + (Hash01(i, j, seed) - 0.5f) * jitter) * spacing;
            const float py = (j + 0.5f + (Hash01(i, j, seed + 1) - 0.5f) * jitter) * spacing;
            const float d = Len(x - px, y - py);
            if (d < best.d1) {
                // The old nearest point becomes the second nearest, so it must be saved before d1
                // is overwritten.
                best.d2 = best.d1;
                best.d1 = d;
                best.ix = i;
                best.iy = j;
                best.cx = px;
                best.cy = py;
            } else if (d < best.d2) {
                best.d2 = d;
            }
        }
    return best;
}

// ---- layers ------------------------------------------------------------------

void Sky(Canvas& c, uint32_t seed, float y1, const Rgba& top, const Rgba& horizon, float cover, const Rgba& cloudLit,
         const Rgba& cloudShade)
{
    const int w = c.width(), rows = std::min(c.height(), int(std::ceil(y1)));
    // Also keeps a negative row count from turning into a huge vector size below.
    if (rows <= 0) return;
    const float W = float(w);
    const float limit = std::max(1.0f, y1);
    // cover 0 puts the cloud edge at density 0.55, cover 1 at -0.35, so a higher cover lets
    // thinner density show as cloud.
    const float threshold = 0.55f - cover * 0.9f;
    // Cloud density once per pixel; the light on a cloud compares it with the
    // density a little higher up (lit from above).
    std::vector<float> density(size_t(w) * size_t(rows));
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < w; ++x) {
            // Clouds flatten towards the horizon: squash the vertical scale with depth.
            const float t = (y + 0.5f) / limit, squash = 1 + 2.2f * t;
            // Both axes are divided by the width, so the cloud shapes do not stretch with the
            // canvas height.
            const float wx = (x + 0.5f) / W * 5.2f, wy = (y + 0.5f) / W * 5.2f * squash;
            // Shifting x by a second noise bends the shapes so they look less regular.
            density[size_t(y) * w + x] = Fbm(wx + 0.6f * Fbm(wx, wy, seed + 3, 2), wy, seed, 5);
        }
    Paint(c, 0, 0, w, rows, [&](float x, float y) {
        const int ix = int(x), iy = int(y);
        const float t = y / limit;
        // t starts at 0 here; a negative base with this fractional exponent would give NaN.
        Rgba col = Mix(top, horizon, std::pow(t, 0.8f));
        // Haze bands, a mottled brightness and thin high wisps, so that clear
        // sky still changes from place to place.
        col = Mix(col, horizon, Clamp01(0.12f + 0.12f * Fbm(x / 340, y / 90, seed + 7, 3)));
        col = Scale(col, 0.94f + 0.09f * Fbm(x / 110, y / 45, seed + 9, 4));
        const float wisp =
            Smooth(0.05f, 0.75f, Fbm(x / 260 + 0.4f * Noise(x / 90, y / 30, seed + 12), y / 22, seed + 11, 4));
        col = Mix(col, cloudLit, 0.3f * wisp);
        const float d = density[size_t(iy) * w + ix];
        const float k = Smooth(threshold, threshold + 0.35f, d);
        if (k > 0) {
            // Ten rows up, held at row 0 near the top edge. Density that grows downwards marks the
            // upper side of a cloud: a difference of 0.1 gives 0.55 + 0.35 = 0.9, while row 0
            // compares with itself and gets 0.55.
            const float up = density[size_t(std::max(0, iy - 10)) * w + ix];
            const float lit = Clamp01(0.55f + (d - up) * 3.5f);
            col = Mix(col, Mix(cloudShade, cloudLit, lit), k * 0.95f);
        }
        col.a = 1;
        return col;
    });
}

void Stars(Canvas& c, Rng& r, float y0, float y1, int count, float brightness)
{
    const float W = float(c.width());
    for (int k = 0; k < count; ++k) {
        const float x = r.f(0, W), y = r.f(y0, y1);
        // About 6 stars in 100 are large. The two size ranges leave a gap around 2, so the test
        // below picks out exactly the large ones.
        const float size = r.chance(0.06f) ? r.f(2.2f, 3.6f) : r.f(0.6f, 1.8f);
        // Half the stars are bluish, half reddish to yellow; the low saturation below keeps them
        // near white.
        const float hue = r.chance(0.5f) ? r.f(0.55f, 0.68f) : r.f(0.02f, 0.14f);
        const Rgba col = Hsv(hue, r.f(0.0f, 0.45f), 1, Clamp01(r.f(0.45f, 1.0f) * brightness));
        if (size > 2) {
            // The halos and rays come before the disc so that the star's core stays on top of
            // them.
            c.fillCircle(x, y, size * 4, WithAlpha(col, 0.08f * col.a));
            c.fillCircle(x, y, size * 2, WithAlpha(col, 0.18f * col.a));
            c.line(x - size * 3.5f, y, x + size * 3.5f, y, 1, WithAlpha(col, 0.6f * col.a));
            c.line(x, y - size * 3.5f, x, y + size * 3.5f, 1, WithAlpha(col, 0.6f * col.a));
        }
        c.fillCircle(x, y, size, col);
    }
}

// Adds two coloured glows to the picture already there, so the background must be drawn first. The
// sum is not clamped here.
void Nebula(Canvas& c, uint32_t seed, float y0, float y1, const Rgba& a, const Rgba& b, float strength)
{
    const float W = float(c.width());
    Paint(c, 0, int(y0), c.width(), int(std::ceil(y1)), [&](float x, float y) {
        const float u = x / W * 3.2f, v = y / W * 3.2f;
        // One warp value bends both noise fields, so the two colours follow related swirls.
        const float warp = Fbm(u, v, seed + 11, 3);
        const float n1 = Fbm(u + warp, v - warp, seed, 6), n2 = Fbm(u * 1.7f - warp, v * 1.7f, seed + 5, 5);
        const float ka = Smooth(-0.1f, 0.9f, n1) * strength, kb = Smooth(0.0f, 1.0f, n2) * strength * 0.8f;
        Rgba base = c.get(int(x), int(y));
        Rgba out{base.r + a.r * ka + b.r * kb, base.g + a.g * ka + b.g * kb, base.b + a.b * ka + b.b * kb, 1};
        // Dark lanes of dust cut through the glow.
        const float dust = Smooth(0.35f, 0.8f, Fbm(u * 2.3f, v * 2.3f, seed + 23, 4));
        // The dust scales the sum, not just the glow, so stars drawn earlier dim too, by up to 45
        // percent at strength 1.
        return Scale(out, 1 - 0.45f * dust * strength);
    });
}

// A filled ellipse with a soft rim. e is 1 on the outline, and the smaller radius turns its
// distance from 1 into rough pixels: with rx = 100 and ry = 10, alpha falls from 1 at e = 0.95 to
// 0 at e = 1.05. That is one pixel along the short axis but ten along the long one. Neither radius
// may be zero.
void Ellipse(Canvas& c, float x, float y, float rx, float ry, const Rgba& col)
{
    Paint(c, int(x - rx) - 1, int(y - ry) - 1, int(x + rx) + 2, int(y + ry) + 2, [&](float px, float py) {
        const float e = Len((px - x) / rx, (py - y) / ry);
        return WithAlpha(col, col.a * Clamp01((1 - e) * std::min(rx, ry) + 0.5f));
    });
}

// A disc that brightens towards its centre, inside a halo that ends at r * (1 + glow). glow must
// be above 0, since the halo's width is a divisor.
void Sun(Canvas& c, float x, float y, float r, const Rgba& core, float glow)
{
    const float outer = r * (1 + glow);
    Paint(c, int(x - outer), int(y - outer), int(x + outer) + 1, int(y + outer) + 1, [&](float px, float py) {
        const float d = Len(px - x, py - y);
        // At the rim the disc's alpha is near 0.5 and the halo starts at 0.55, so the two meet
        // without a visible ring.
        if (d < r) return WithAlpha(Lighten(core, 0.4f * (1 - d / r)), Clamp01(r - d + 0.5f));
        return WithAlpha(core, 0.55f * std::pow(Clamp01(1 - (d - r) / (outer - r)), 2.2f));
    });
}

// Reuses Sun for the pale disc and its halo, then adds craters and a shadow on top.
void Moon(Canvas& c, Rng& r, float x, float y, float rad)
{
    Sun(c, x, y, rad, {0.95f, 0.94f, 0.82f, 1}, 1.6f);
    for (int k = 0; k < 9; ++k) {
        // Centres stay within 0.75 of the radius and craters within 0.18, so the farthest edge is
        // at 0.93 and stays on the disc.
        const float a = r.f(0, 2 * kPi), d = r.f(0, rad * 0.75f);
        c.fillCircle(x + std::cos(a) * d, y + std::sin(a) * d, r.f(rad * 0.05f, rad * 0.18f),
                     {0.7f, 0.7f, 0.62f, 0.45f});
    }
    // The shadowed limb.
    Paint(c, int(x - rad - 1), int(y - rad - 1), int(x + rad + 2), int(y + rad + 2), [&](float px, float py) {
        // Keeps the shadow off the halo and the sky.
        if (Len(px - x, py - y) > rad) return Rgba{0, 0, 0, 0};
        // The shadow is centred 0.55 rad to the right and 0.2 rad above the middle. It is darkest
        // within 0.7 rad of that point and gone at 1.3 rad, which leaves the left side lit.
        const float s =
            Smooth(-rad * 0.1f, rad * 0.5f, Len(px - (x + rad * 0.55f), py - (y - rad * 0.2f)) - rad * 0.8f);
        return Rgba{0.1f, 0.1f, 0.2f, 0.75f * (1 - s)};
    });
}

// Works out one ridge height per column first, then fills from there down to base. The ridge array
// holds y values, so smaller means higher.
void Mountains(Canvas& c, uint32_t seed, float base, float height, const Rgba& rock, float snowLine, float roughness)
{
    const float W = float(c.width());
    std::vector<float> ridge(size_t(c.width()));
    for (int x = 0; x < c.width(); ++x) {
        // Ridged noise: sharp crests where the noise crosses zero, finer
        // crests on the shoulders of the large ones.
        const float u = x / W;
        float n = 0, amp = 1, freq = 2.4f, norm = 0;
        for (int o = 0; o < 5; ++o) {
            n += amp * (1 - std::fabs(Noise(u * freq, 0.5f + o * 3.1f, seed + uint32_t(o))));
            norm += amp;
            // Roughness sets how fast the finer crests fade: at 1 each octave has 0.42 of the
            // weight before it, and larger values give more jagged ridges.
            amp *= 0.42f * roughness;
            freq *= 2.2f;
        }
        // A broad swell gives a few high peaks and low passes between them.
        const float swell = Smooth(-0.6f, 0.7f, Noise(u * 2.2f, 9.5f, seed + 17));
        // The power pushes middling values down and so thins out the peaks. With the noise term
        // between 0 and 1, the ridge lies between 0.1 and 1 times height above base.
        ridge[size_t(x)] = base - height * (0.1f + 0.9f * (0.3f + 0.7f * swell) * std::pow(n / norm, 1.6f));
    }
    // The highest crest bounds the painted area. The canvas needs at least one column, as there is
    // no minimum of an empty array.
    const float top = *std::min_element(ridge.begin(), ridge.end());
    Paint(c, 0, int(top) - 1, c.width(), int(std::ceil(base)) + 1, [&](float x, float y) {
        const float ry = ridge[size_t(std::min(c.width() - 1, int(x)))];
        const float cov = Clamp01(y - ry + 0.5f);
        // Leaves before the costly noise for pixels above the ridge.
        if (cov <= 0) return Rgba{0, 0, 0, 0};
        const float h = Clamp01((base - y) / height);  // 0 at the foot, 1 at the highest peaks
        // Faces: lit on one side of each crest near the top, then gullies that
        // run down and across the face, strata and cracks from noise.
        const float slope = ridge[size_t(std::min(c.width() - 1, int(x) + 3))] - ridge[size_t(std::max(0, int(x) - 3))];
        const float below = y - ry;
        const float gully = Fbm(x / 70 + y / 110, y / 260, seed + 5, 4);
        // A positive slope means the ridge falls to the right, and those faces are lit. The effect
        // fades with depth: a slope of 4 adds 0.2 at the crest but only about 0.07 at 90 pixels
        // below it.
        const float light = Clamp01(0.55f + slope * 0.05f * std::exp(-below / 90) + 0.35f * gully);
        const float strata = Fbm(x / 70, y / 16, seed + 4, 4);
        const float crack = Fbm(x / 22, y / 22, seed + 6, 3);
        Rgba col = Scale(rock, 0.7f + 0.45f * light + 0.12f * strata + 0.08f * crack);
        col = Mix(col, Hsv(0.6f, 0.25f, 0.75f), 0.25f * (1 - h));  // haze at the foot
        // snowLine is a share of height: 0.6 starts the snow at 0.6 and makes it full at 0.68,
        // with noise fraying the edge.
        const float snow = Smooth(snowLine, snowLine + 0.08f, h + 0.12f * Fbm(x / 40, y / 40, seed + 8, 4));
        if (snow > 0) col = Mix(col, Scale(Rgba{0.96f, 0.97f, 1, 1}, 0.82f + 0.2f * light), snow);
        return WithAlpha(col, cov);
    });
}

// The y of the ground at column x. Meadow takes its outline from here, so objects placed with the
// same seed, y0 and amp stand on its edge.
float GroundTop(uint32_t seed, float x, float y0, float amp)
{
    return y0 + amp * (std::sin(x / 260 + seed % 7) * 0.6f + Fbm(x / 500, 0.3f, seed, 3) * 0.7f);
}

void Meadow(Canvas& c, uint32_t seed, float y0, float amp, const Rgba& far, const Rgba& near, float blades,
            float bottom)
{
    // A negative bottom means down to the end of the canvas. H still sets the perspective when
    // bottom cuts the meadow short.
    const float H = float(c.height()), W = float(c.width());
    const int last = bottom < 0 ? c.height() : std::min(c.height(), int(std::ceil(bottom)));
    const int top = int(y0 - amp * 1.4f) - 2;
    std::vector<float> line(size_t(c.width()));
    for (int x = 0; x < c.width(); ++x) line[size_t(x)] = GroundTop(seed, x + 0.5f, y0, amp);
    Paint(c, 0, top, c.width(), last, [&](float x, float y) {
        const float ty = line[size_t(x)];
        const float cov = Clamp01(y - ty + 0.5f);
        if (cov <= 0) return Rgba{0, 0, 0, 0};
        // Runs from 0 at the outline towards 1 at the canvas bottom; the added 1 avoids a zero
        // divisor when the outline touches it.
        const float depth = Clamp01((y - ty) / (H - ty + 1));
        // Patches shrink towards the horizon (perspective): scale x and y by depth.
        const float s = 0.25f + depth * 1.5f;
        const float patch = Fbm(x / (180 * s), y / (60 * s), seed + 2, 5);
        const float tuft = Fbm(x / (18 * s), y / (9 * s), seed + 3, 3);
        Rgba col = Mix(far, near, depth);
        col = Scale(col, 0.86f + 0.16f * patch + 0.1f * tuft);
        col = Mix(col, Hsv(0.16f, 0.5f, 0.8f), Clamp01(0.15f * Fbm(x / 300, y / 120, seed + 5, 3)));
        return WithAlpha(col, cov);
    });
    // Takes its own Rng from the seed, so the blades do not disturb a generator of the caller.
    Rng r(seed * 31u + 7u);
    // One try per 90 square pixels at blades = 1: 800 wide and 180 high gives 1600. Rejected tries
    // are not replaced, so this is an upper limit.
    const int count = int(blades * W * (H - y0) / 90);
    for (int k = 0; k < count; ++k) {
        const float x = r.f(0, W), y = r.f(y0 - amp, H + 10);
        // Roots start at least 4 pixels below the outline, and up to 10 below the lower edge so
        // that tips still reach into view. The index is capped in case x comes out as the full
        // width.
        if (y < line[size_t(std::min(c.width() - 1, int(x)))] + 4 || y > last + 10) continue;
        const float depth = Clamp01((y - y0) / (H - y0 + 1));
        // Blades grow with nearness, from 4 pixels at the horizon to about 35 at the bottom.
        const float len = 4 + 26 * depth * r.f(0.5f, 1.2f), lean = r.f(-0.5f, 0.5f) * len;
        const Rgba col = Scale(Mix(far, near, depth), r.f(0.65f, 1.3f));
        c.line(x, y, x + lean, y - len, std::max(1.0f, 2.2f * depth), WithAlpha(col, 0.85f));
    }
}

void Water(Canvas& c, uint32_t seed, float x0, float y0, float x1, float y1, const Rgba& far, const Rgba& near,
           float calm)
{
    // At least 1, so a flat or reversed rectangle cannot make the depth divide by zero.
    const float span = std::max(1.0f, y1 - y0);
    Paint(c, int(x0), int(y0), int(std::ceil(x1)), int(std::ceil(y1)), [&](float x, float y) {
        const float depth = Clamp01((y - y0) / span);
        const float s = 0.15f + depth * 1.3f;  // ripples widen towards the viewer
        // The x scale is 16 times the y scale, which draws the noise out into flat horizontal
        // ripples.
        const float wave = Fbm(x / (160 * s), y / (10 * s), seed, 5);
        const float chop = Noise(x / (26 * s), y / (5 * s), seed + 1);
        Rgba col = Mix(far, near, depth);
        // Even at calm = 1 the ripples keep 30 percent of their contrast, and the crests below 40
        // percent of their shine.
        col = Scale(col, 0.9f + (0.14f * wave + 0.07f * chop) * (1 - calm * 0.7f));
        // Light on the crests.
        const float crest = Smooth(0.55f, 0.85f, wave * 0.7f + chop * 0.5f);
        col = Mix(col, Rgba{1, 1, 1, 1}, crest * 0.45f * (1 - calm * 0.6f));
        return WithAlpha(col, 1);
    });
}

// Turns a rectangle into rippled water that mirrors the picture above axis. The scenery to be
// mirrored must be drawn before the call; whatever comes later has no reflection.
void Reflect(Canvas& c, uint32_t seed, float axis, float x0, float y0, float x1, float y1, const Rgba& tint,
             float strength)
{
    const Canvas src = c;  // read the untouched picture while writing the water
    const float span = std::max(1.0f, y1 - y0);
    Paint(c, int(x0), int(y0), int(std::ceil(x1)), int(std::ceil(y1)), [&](float x, float y) {
        const float depth = Clamp01((y - y0) / span);
        const float s = 0.2f + depth * 1.2f;
        const float wob = Fbm(x / (90 * s), y / (6 * s), seed, 4);
        const int sx = std::clamp(int(x + wob * 10 * s), 0, c.width() - 1);
        // Mirrors the row about axis: with axis 300, row 340 reads row 260. The ripples shift this
        // by a few pixels, more in front than far away, and the clamp holds rows that would fall
        // outside the picture.
        const int sy = std::clamp(int(2 * axis - y + wob * 6 * s), 0, c.height() - 1);
        // The tint gains up to 0.2 with depth, so strength values up to 0.8 keep the mixing weight
        // within 1.
        Rgba col = Mix(src.get(sx, sy), tint, strength + 0.2f * depth);
        col = Scale(col, 0.86f + 0.12f * wob);
        const float streak = Smooth(0.6f, 0.9f, Noise(x / (40 * s), y / (3 * s), seed + 2));
        col = Mix(col, Rgba{1, 1, 1, 1}, 0.25f * streak);
        return WithAlpha(col, 1);
    });
}

// Adds fine speckle and soft blotches straight to the stored bytes, in byte steps: at amount 1 the
// speckle is at most 3.5 either way. It belongs after the other drawing, as later shapes would
// stay smooth.
void Grain(Canvas& c, uint32_t seed, float amount)
{
    auto& px = c.pixels();
    const int W = c.width();
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < W; ++x) {
            const float g = (Hash01(x, y, seed) - 0.5f) * 7 * amount + Noise(x / 9.0f, y / 9.0f, seed + 1) * 4 * amount;
            uint8_t* p = &px[(size_t(y) * W + x) * 4];
            // The same shift goes to all three colour channels, so brightness changes and not
            // tint; alpha is left alone. Without the clamp, 254 + 5 would wrap round to 3.
            for (int k = 0; k < 3; ++k) p[k] = uint8_t(std::clamp(int(std::lround(p[k] + g)), 0, 255));
        }
}

// ---- things ------------------------------------------------------------------

void Cloud(Canvas& c, Rng& r, float x, float y, float s)
{
    for (int k = 0; k < 9; ++k) {
        const float ox = r.f(-0.9f, 0.9f) * s, oy = r.f(-0.3f, 0.15f) * s, rad = s * r.f(0.25f, 0.5f);
        // The grey puff sits a little lower and is slightly larger than the white one over it, so
        // a shaded rim of 0.28 rad shows underneath.
        c.fillCircle(x + ox, y + oy + rad * 0.2f, rad, {0.78f, 0.8f, 0.88f, 0.8f});
        c.fillCircle(x + ox, y + oy, rad * 0.92f, {1, 1, 1, 0.85f});
    }
}

// x is the middle of the trunk and ground its foot. The crown is centred 0.8 s up and can reach
// nearly 1.3 s, so s is a scale and not the full height. Trunk and boughs come first so that the
// leaves cover them.
void Tree(Canvas& c, Rng& r, float x, float ground, float s, const Rgba& leaf)
{
    const Rgba bark{0.36f, 0.24f, 0.14f, 1};
    c.fillPolygon({x - s * 0.07f, ground, x - s * 0.04f, ground - s * 0.6f, x + s * 0.04f, ground - s * 0.6f,
                   x + s * 0.08f, ground},
                  bark);
    c.line(x, ground - s * 0.45f, x - s * 0.22f, ground - s * 0.7f, s * 0.035f, bark);
    c.line(x, ground - s * 0.5f, x + s * 0.2f, ground - s * 0.75f, s * 0.03f, bark);
    // The crown as many leafy clumps, shaded darker at the bottom-left.
    const int clumps = 26;
    for (int k = 0; k < clumps; ++k) {
        // The square root spreads the clumps evenly over the area; a plain random radius would
        // crowd them in the middle.
        const float a = r.f(0, 2 * kPi), d = std::sqrt(r.f(0, 1)) * s * 0.36f;
        const float cx = x + std::cos(a) * d * 1.1f, cy = ground - s * 0.8f + std::sin(a) * d * 0.85f;
        // Brighter to the right and upwards: a clump 0.2 s right of and 0.1 s above the centre
        // gets 0.7 + 0.5 * 0.8 = 1.1.
        const float shade = 0.7f + 0.5f * Clamp01(0.5f + (cx - x) / s - (cy - (ground - s * 0.8f)) / s);
        c.fillCircle(cx, cy, s * r.f(0.1f, 0.17f), Scale(leaf, shade * r.f(0.85f, 1.1f)));
    }
    // Small specks reach beyond the clump centres and vary more in brightness, which breaks up the
    // round outlines.
    for (int k = 0; k < 40; ++k) {
        const float a = r.f(0, 2 * kPi), d = std::sqrt(r.f(0, 1)) * s * 0.42f;
        c.fillCircle(x + std::cos(a) * d, ground - s * 0.8f + std::sin(a) * d * 0.8f, s * r.f(0.02f, 0.045f),
                     Scale(leaf, r.f(0.6f, 1.4f)));
    }
}

void Pine(Canvas& c, Rng& r, float x, float ground, float s, const Rgba& leaf)
{
    c.fillRect(x - s * 0.04f, ground - s * 0.2f, s * 0.08f, s * 0.2f, {0.33f, 0.22f, 0.12f, 1});
    const int tiers = 5;
    for (int k = 0; k < tiers; ++k) {
        // Tiers go from the ground up, each 0.17 s higher but 0.3 s tall, so each overlaps the one
        // below. Half-widths shrink from 0.3 s to 0.1 s, and the top ends at 1.12 s. s must be
        // above zero, as h and hw are divisors.
        const float y0 = ground - s * 0.14f - k * s * 0.17f, hw = s * (0.3f - k * 0.05f), h = s * 0.3f;
        // A triangle whose lower edge is jagged with needles: the edge's height
        // at 7 points across, straight between them.
        const int teeth = 6;
        float edge[teeth + 1];
        // Odd points are pulled up and even ones down, by random amounts, which makes the zigzag.
        for (int t = 0; t <= teeth; ++t) edge[t] = y0 + (t % 2 ? -s * 0.03f : s * 0.02f) * r.f(0.5f, 1.5f);
        const Rgba tier = Scale(leaf, 0.8f + 0.08f * k + r.f(-0.06f, 0.06f));
        const uint32_t grain = r.next();
        const float apex = y0 - h;
        Paint(c, int(x - hw) - 1, int(apex) - 1, int(x + hw) + 2, int(y0 + s * 0.05f) + 2, [&](float px, float py) {
            const float t = (py - apex) / h;  // 0 at the apex, 1 at the lower edge's middle line
            const float side = Clamp01(hw * t - std::fabs(px - x) + 0.5f);
            // Counts the edge segments from the right end to the left.
            const float u = Clamp01((x + hw - px) / (2 * hw)) * teeth;
            // At the far left u is exactly 6; the cap keeps i + 1 inside the array.
            const int i = std::min(teeth - 1, int(u));
            const float bottom = edge[i] + (edge[i + 1] - edge[i]) * (u - i);
            // The product of the three soft edges, so a pixel must lie inside all of them to show.
            const float cov = side * Clamp01(bottom - py + 0.5f) * Clamp01(py - apex + 0.5f);
            if (cov <= 0) return Rgba{0, 0, 0, 0};
            // Needles: streaks down and out from the stem, lighter towards the tips.
            const float streak = Noise((px - x) / std::max(1.0f, py - apex) * 9, py / 40, grain);
            return WithAlpha(Scale(tier, 0.85f + 0.25f * streak + 0.2f * t), cov);
        });
        for (int n = 0; n < 6; ++n) {
            const float u = r.f(-0.8f, 0.8f);
            c.line(x + u * hw * 0.3f, y0 - h * 0.8f, x + u * hw, y0, 1.2f, Scale(leaf, r.f(0.55f, 1.35f)));
        }
    }
}

// x is the left edge and ground the foot of the wall, which is s high and 1.2 s wide; the roof
// adds another 0.6 s. Later parts cover earlier ones, so wall, roof, windows and door keep this
// order.
void House(Canvas& c, Rng& r, float x, float ground, float s, bool lit)
{
    const float w = s * 1.2f;
    const Rgba wall = Hsv(r.f(0.05f, 0.14f), r.f(0.15f, 0.4f), r.f(0.8f, 0.95f));
    const Rgba roof = Hsv(r.f(0.0f, 0.06f), r.f(0.5f, 0.75f), r.f(0.45f, 0.7f));
    const uint32_t seed = r.next();
    Paint(c, int(x), int(ground - s), int(x + w) + 1, int(ground) + 1, [&](float px, float py) {
        // Bricks are 14 by 6 pixels whatever the house size, and every other row is shifted by
        // half a brick.
        const float brick = (int(py / 6) % 2 ? 0.0f : 0.5f);
        const float mortar = (std::fmod(py, 6.0f) < 1 || std::fmod(px / 14 + brick, 1.0f) < 0.08f) ? 0.88f : 1.0f;
        return WithAlpha(Scale(wall, mortar * (0.92f + 0.1f * Fbm(px / 30, py / 30, seed, 3))), 1);
    });
    const float rh = s * 0.6f;
    c.fillPolygon({x - s * 0.1f, ground - s, x + w / 2, ground - s - rh, x + w + s * 0.1f, ground - s}, roof);
    for (int k = 1; k < 6; ++k) {  // rows of roof tiles
        // The half-width grows with t just as the roof polygon does, so each row ends on the
        // slope.
        const float t = k / 6.0f, yy = ground - s - rh * (1 - t);
        c.line(x + w / 2 - (w / 2 + s * 0.1f) * t, yy, x + w / 2 + (w / 2 + s * 0.1f) * t, yy, 1.5f, Scale(roof, 0.7f));
    }
    // Drawn after the roof, with its foot below the slope at that place, so no gap shows.
    c.fillRect(x + w * 0.72f, ground - s - rh * 0.8f, s * 0.12f, rh * 0.45f, Scale(roof, 0.8f));
    const Rgba glass = lit ? Rgba{1, 0.85f, 0.45f, 1} : Rgba{0.55f, 0.72f, 0.85f, 1};
    for (int k = 0; k < 2; ++k) {
        // The panes span 0.12 to 0.40 s and 0.78 to 1.06 s, which leaves the middle free for the
        // door at 0.50 to 0.72 s.
        const float wx = x + w * (0.1f + 0.55f * k), wy = ground - s * 0.78f, ws = s * 0.28f;
        c.fillRect(wx - 2, wy - 2, ws + 4, ws + 4, {0.95f, 0.95f, 0.92f, 1});
        c.fillRect(wx, wy, ws, ws, Scale(glass, r.f(0.85f, 1.05f)));
        c.fillRect(wx, wy, ws * 0.25f, ws, Hsv(r.f(0, 1), 0.5f, 0.8f));  // a curtain
        c.line(wx + ws / 2, wy, wx + ws / 2, wy + ws, 2, {0.95f, 0.95f, 0.92f, 1});
        c.line(wx, wy + ws / 2, wx + ws, wy + ws / 2, 2, {0.95f, 0.95f, 0.92f, 1});
    }
    c.fillRoundRect(x + w * 0.42f, ground - s * 0.5f, s * 0.22f, s * 0.5f, 3, Hsv(r.f(0, 1), 0.55f, 0.5f));
    c.fillCircle(x + w * 0.42f + s * 0.17f, ground - s * 0.25f, 2, {0.9f, 0.8f, 0.3f, 1});
}

// (x, y) is the centre of the blossom; the stem hangs 2.4 s below it. Stem and leaf come first,
// the yellow heart last, so that it hides where the petals meet.
void Flower(Canvas& c, Rng& r, float x, float y, float s, const Rgba& petal)
{
    c.line(x, y, x + r.f(-0.3f, 0.3f) * s, y + s * 2.4f, std::max(1.5f, s * 0.15f), {0.2f, 0.5f, 0.15f, 1});
    c.fillCircle(x + s * 0.5f, y + s * 1.5f, s * 0.3f, {0.25f, 0.55f, 0.2f, 1});
    const int petals = r.i(5, 8);
    const float turn = r.f(0, kPi);
    for (int k = 0; k < petals; ++k) {
        // Even steps round the circle from a random start, so neighbouring flowers are not turned
        // alike.
        const float a = turn + k * 2 * kPi / petals;
        c.fillCircle(x + std::cos(a) * s * 0.55f, y + std::sin(a) * s * 0.55f, s * 0.42f,
                     Scale(petal, r.f(0.85f, 1.1f)));
    }
    c.fillCircle(x, y, s * 0.32f, {0.95f, 0.75f, 0.15f, 1});
    c.fillCircle(x - s * 0.08f, y - s * 0.08f, s * 0.12f, {1, 0.95f, 0.6f, 1});
}

// Draws the left and right wings as mirror images, then the body over the place where they join.
void Butterfly(Canvas& c, Rng& r, float x, float y, float s)
{
    const Rgba wing = Hsv(r.f(0, 1), 0.75f, 0.95f), spot = Hsv(r.f(0, 1), 0.6f, 0.3f);
    const float tilt = r.f(-0.4f, 0.4f);
    for (int side = -1; side <= 1; side += 2) {
        // Multiplying tilt by side raises one upper wing by as much as it lowers the other.
        const float ax = x + side * s * 0.55f, ay = y - s * 0.25f + side * tilt * s * 0.2f;
        c.fillCircle(ax, ay, s * 0.5f, wing);
        c.fillCircle(x + side * s * 0.4f, y + s * 0.35f, s * 0.32f, Scale(wing, 0.85f));
        c.fillCircle(ax + side * s * 0.12f, ay - s * 0.05f, s * 0.16f, spot);
        c.fillCircle(ax + side * s * 0.12f, ay - s * 0.05f, s * 0.07f, {1, 1, 1, 1});
    }
    c.line(x, y - s * 0.45f, x, y + s * 0.55f, std::max(2.0f, s * 0.12f), {0.15f, 0.1f, 0.05f, 1});
    c.line(x, y - s * 0.45f, x - s * 0.25f, y - s * 0.85f, 1.5f, {0.15f, 0.1f, 0.05f, 1});
    c.line(x, y - s * 0.45f, x + s * 0.25f, y - s * 0.85f, 1.5f, {0.15f, 0.1f, 0.05f, 1});
}

// Two strokes that meet at (x, y), the lowest point of the open wings.
void Bird(Canvas& c, float x, float y, float s, const Rgba& col)
{
    c.line(x - s, y - s * 0.3f, x, y, std::max(1.5f, s * 0.15f), col);
    c.line(x, y, x + s, y - s * 0.35f, std::max(1.5f, s * 0.15f), col);
}

void Fish(Canvas& c, Rng& r, float x, float y, float s, const Rgba& col, bool left)
{
    // The sign turns the tail, fin and eye to the chosen side; the body is symmetric and needs no
    // flip.
    const float d = left ? -1.0f : 1.0f;
    const Rgba belly = Lighten(col, 0.45f), stripe = Hsv(r.f(0, 1), 0.7f, 0.35f);
    const bool striped = r.chance(0.5f);
    Paint(c, int(x - s * 1.1f), int(y - s * 0.6f), int(x + s * 1.1f) + 1, int(y + s * 0.6f) + 1,
          [&](float px, float py) {
              // Body coordinates: the ellipse reaches s to each side but only half that up and
              // down, and e is 1 on its outline.
              const float dx = (px - x) / s, dy = (py - y) / (s * 0.5f);
              const float e = std::sqrt(dx * dx + dy * dy);
              if (e > 1.02f) return Rgba{0, 0, 0, 0};
              Rgba col2 = Mix(col, belly, Clamp01(dy * 0.8f + 0.4f));
              // Adding 10 keeps the value positive across the body; otherwise fabs would mirror
              // the stripes about the middle.
              if (striped && std::fmod(std::fabs(dx * 3 + 10), 1.0f) < 0.25f) col2 = Mix(col2, stripe, 0.7f);
              return WithAlpha(col2, Clamp01((1.02f - e) * s * 0.5f));
          });
    c.fillPolygon(
        {x - d * s * 0.85f, y, x - d * s * 1.45f, y - s * 0.5f, x - d * s * 1.3f, y, x - d * s * 1.45f, y + s * 0.5f},
        Scale(col, 0.8f));
    c.fillPolygon({x - d * s * 0.2f, y - s * 0.45f, x + d * s * 0.2f, y - s * 0.45f, x - d * s * 0.4f, y - s * 0.8f},
                  Scale(col, 0.85f));
    c.fillCircle(x + d * s * 0.58f, y - s * 0.1f, s * 0.13f, {1, 1, 1, 1});
    c.fillCircle(x + d * s * 0.61f, y - s * 0.1f, s * 0.07f, {0, 0, 0, 1});
}

// base is the foot and base - h the top of the wall; roofs rise above that. night runs from 0 to 1
// and darkens the walls, while above 0.5 it also switches the window and shop lights.
void Building(Canvas& c, Rng& r, float x, float base, float w, float h, const Rgba& wall, float night)
{
    const uint32_t seed = r.next();
    const float top = base - h;
    // Style 0 gets stone courses and 2 gets pilasters; otherwise the wall has noise alone.
    const int style = r.i(0, 2);
    Paint(c, int(x), int(top), int(x + w) + 1, int(base) + 1, [&](float px, float py) {
        float k = 0.88f + 0.14f * Fbm(px / 40, py / 40, seed, 4) + 0.05f * Noise(px / 6, py / 6, seed + 1);
        if (style == 0 && std::fmod(py - top, 9.0f) < 1.2f) k *= 0.9f;  // courses of stone
        if (style == 2 && std::fmod(px - x, 24.0f) < 2) k *= 0.85f;     // pilasters
        return WithAlpha(Scale(wall, k * (1 - 0.55f * night)), 1);
    });
    // A cornice and sometimes a gable, a dome or a spire.
    c.fillRect(x - 3, top - 6, w + 6, 8, Scale(wall, 0.7f * (1 - 0.5f * night)));
    // 1 is a gable, 2 a dome, 3 a spire; other values leave the roof flat.
    const int roof = r.i(0, 4);
    const Rgba roofCol = Scale(Hsv(r.f(0, 0.08f), 0.6f, 0.55f), 1 - 0.5f * night);
    if (roof == 1)
        c.fillPolygon({x - 4, top - 6, x + w / 2, top - 6 - w * 0.45f, x + w + 4, top - 6}, roofCol);
    else if (roof == 2)
        c.fillCircle(x + w / 2, top - 6, w * 0.3f, Scale(Hsv(0.45f, 0.3f, 0.6f), 1 - 0.5f * night));
    else if (roof == 3) {
        c.fillPolygon({x + w * 0.4f, top - 6, x + w / 2, top - 6 - w * 0.9f, x + w * 0.6f, top - 6}, roofCol);
        c.line(x + w / 2, top - 6 - w * 0.9f, x + w / 2, top - 16 - w * 0.9f, 2, {0.8f, 0.7f, 0.3f, 1});
    }
    // Windows: each its own light and curtain.
    const float ww = r.f(10, 16), wh = r.f(14, 22), gx = ww + r.f(8, 14), gy = wh + r.f(10, 16);
    // At least one row and column, even on a tiny wall. The 40 pixels held back keep the rows
    // clear of the shop front when more than one fits.
    const int cols = std::max(1, int((w - 12) / gx)), rows = std::max(1, int((h - 40) / gy));
    // Centres the block without the gap after the last column: w = 200, ww = 12 and gx = 22 give 8
    // columns, 166 pixels in use and 17 left on each side.
    const float ox = x + (w - cols * gx + (gx - ww)) / 2;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            const float wx = ox + i * gx, wy = top + 14 + j * gy;
            // At night just over half the windows are lit, by day about one in seven.
            const bool on = r.chance(night > 0.5f ? 0.55f : 0.15f);
            Rgba glass = on ? Hsv(r.f(0.08f, 0.15f), r.f(0.3f, 0.7f), r.f(0.85f, 1))
                            : Scale(Hsv(0.58f, 0.35f, 0.55f), (1 - 0.6f * night) * r.f(0.7f, 1.2f));
            c.fillRect(wx - 1.5f, wy - 1.5f, ww + 3, wh + 3, Scale(wall, 0.6f * (1 - 0.5f * night)));
            c.fillRect(wx, wy, ww, wh, glass);
            if (r.chance(0.4f))
                c.fillRect(wx, wy, ww * r.f(0.2f, 0.5f), wh, Scale(Hsv(r.f(0, 1), 0.5f, 0.8f), on ? 1.0f : 0.6f));
            // A faint wide circle over the pane spills its light onto the wall.
            if (on && night > 0.5f) c.fillCircle(wx + ww / 2, wy + wh / 2, ww * 1.2f, {1, 0.8f, 0.4f, 0.08f});
        }
    // A shop front on some buildings: awning in stripes and a lit door.
    if (r.chance(0.5f) && h > 120) {
        const Rgba awn = Hsv(r.f(0, 1), 0.65f, 0.85f * (1 - 0.4f * night));
        for (int k = 0; k < int(w / 12); ++k)
            c.fillRect(x + k * 12, base - 38, 12, 10, k % 2 ? awn : Rgba{0.95f, 0.95f, 0.9f, 1 - 0.4f * night});
        c.fillRect(x + w * 0.1f, base - 26, w * 0.8f, 26,
                   night > 0.5f ? Rgba{1, 0.82f, 0.5f, 1} : Rgba{0.4f, 0.5f, 0.55f, 1});
    }
}

// water is the waterline: the hull reaches 0.15 s below it and the mast 1.6 s above.
void SailBoat(Canvas& c, Rng& r, float x, float water, float s, const Rgba& hull, const Rgba& sail)
{
    c.fillPolygon({x - s, water - s * 0.12f, x + s, water - s * 0.12f, x + s * 0.75f, water + s * 0.15f, x - s * 0.7f,
                   water + s * 0.15f},
                  hull);
    c.line(x - s, water - s * 0.1f, x + s, water - s * 0.1f, 3, Lighten(hull, 0.4f));
    for (int k = 0; k < 4; ++k) c.fillCircle(x - s * 0.5f + k * s * 0.33f, water, s * 0.04f, {0.9f, 0.9f, 0.8f, 1});
    c.line(x, water - s * 0.12f, x, water - s * 1.6f, std::max(2.0f, s * 0.04f), {0.3f, 0.2f, 0.1f, 1});
    c.fillPolygon({x + s * 0.04f, water - s * 1.55f, x + s * 0.04f, water - s * 0.2f, x + s * 0.85f, water - s * 0.2f},
                  sail);
    c.fillPolygon({x - s * 0.04f, water - s * 1.35f, x - s * 0.04f, water - s * 0.22f, x - s * 0.6f, water - s * 0.22f},
                  Scale(sail, 0.9f));
    for (int k = 1; k < 4; ++k) {
        // Seams run from the mast edge down to the foot of the large sail: t = 0.5 starts 0.875 s
        // above the water and ends 0.445 s to the right of the mast.
        const float t = k / 4.0f;
        c.line(x + s * 0.04f, water - s * (1.55f - 1.35f * t), x + s * 0.04f + s * 0.81f * t,
               water - s * 0.2f - s * 0.0f, 1, Scale(sail, 0.8f));
    }
    c.fillPolygon({x, water - s * 1.6f, x + s * 0.3f, water - s * 1.52f, x, water - s * 1.44f},
                  Hsv(r.f(0, 1), 0.8f, 0.9f));
}

void Planet(Canvas& c, uint32_t seed, float x, float y, float rad, const Rgba& a, const Rgba& b, bool ring,
            float lightAngle)
{
    // The direction in which the light travels, so angle 0 lights the left side.
    const float lx = std::cos(lightAngle), ly = std::sin(lightAngle);
    auto ringSdf = [&](float px, float py, bool front) {
        const float dx = (px - x) / (rad * 2.1f), dy = (py - y) / (rad * 0.42f);
        const float e = std::sqrt(dx * dx + dy * dy);
        // Splits the ring at the planet's middle line: the front half lies below it. The huge
        // value puts pixels of the other half outside the ring.
        if (front != (py > y)) return 1e9f;
        return e;
    };
    auto drawRing = [&](bool front) {
        Paint(c, int(x - rad * 2.2f), int(y - rad * 0.5f), int(x + rad * 2.2f) + 1, int(y + rad * 0.5f) + 1,
              [&](float px, float py) {
                  const float e = ringSdf(px, py, front);
                  // The inner edge at 0.62 lies 1.3 rad from the centre sideways, which leaves a
                  // gap beside the disc.
                  if (e < 0.62f || e > 1.0f) return Rgba{0, 0, 0, 0};
                  if (!front && Len(px - x, py - y) < rad) return Rgba{0, 0, 0, 0};
                  const float band = 0.6f + 0.4f * Noise(e * 60, 0.5f, seed + 3);
                  return WithAlpha(Scale(Mix(a, Rgba{0.95f, 0.9f, 0.8f, 1}, 0.5f), band), 0.85f * band);
              });
    };
    // Back half, disc, then front half: this order makes the ring pass around the planet.
    if (ring) drawRing(false);
    Paint(c, int(x - rad - 1), int(y - rad - 1), int(x + rad + 2), int(y + rad + 2), [&](float px, float py) {
        const float dx = (px - x) / rad, dy = (py - y) / rad, d2 = dx * dx + dy * dy;
        if (d2 > 1.02f) return Rgba{0, 0, 0, 0};
        // The height of the sphere towards the viewer. Rim pixels with d2 up to 1.02 would
        // otherwise take the root of a negative number.
        const float z = std::sqrt(std::max(0.0f, 1 - d2));
        // The vertical scale is three times the horizontal one, which stretches the swirls along
        // the bands.
        const float turb = Fbm(dx * 3, dy * 9, seed, 5);
        const float bands = 0.5f + 0.5f * std::sin((dy + 0.18f * turb) * 11 + seed % 5);
        Rgba col = Mix(a, b, bands);
        col = Scale(col, 0.85f + 0.25f * Fbm(dx * 8, dy * 16, seed + 1, 4));
        // A storm spot.
        const float spot = Len((dx - 0.3f) / 0.22f, (dy - 0.25f) / 0.11f);
        if (spot < 1) col = Mix(col, Scale(b, 0.6f), 0.6f * (1 - spot));
        // At angle 0 the centre gets 0.15 + 0.55 = 0.7, the left rim 0.15 + 0.66 = 0.81, and the
        // right rim falls below 0 and is clamped to black.
        const float light = Clamp01(0.15f + 1.1f * (-dx * lx - dy * ly) * 0.6f + z * 0.55f);
        return WithAlpha(Scale(col, light), Clamp01((1 - std::sqrt(d2)) * rad + 0.5f));
    });
    if (ring) drawRing(true);
}

}  // namespace kit
}  // namespace assetmaker
