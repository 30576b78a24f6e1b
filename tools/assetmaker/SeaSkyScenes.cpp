// Under-water, open-sea, space and pattern scenes. Coordinates are pixels of
// the kSceneSize square, y down.
#include "tools/assetmaker/SceneList.h"

namespace assetmaker {

using namespace kit;

namespace {

// Draws twelve pictures, each by its own function that layers paint from back to front on one
// canvas, so a later call covers or tints an earlier one. SeaSkyScenes() lists them in a table,
// and DrawScene picks an entry, calls its draw pointer and adds grain. Water, sand, weed, coral
// and star backdrops are helpers shared between scenes or called several times. Two sources of
// variety run side by side: offsets of seed fix the noise textures, while the one Rng is consumed
// in call order, so an extra draw from it shifts everything placed afterwards.
const float S = float(kSceneSize);

// Blue water from y0 down, darker with depth, with a web of caustic light
// and slanting rays from the surface.
void DeepWater(Canvas& c, uint32_t seed, float y0, const Rgba& top, const Rgba& deep)
{
    // The callback sees pixel centres, so with a whole y0 the depth t starts just above 0. A y0
    // with a fraction above one half would make t negative on the first row, and pow of a negative
    // base with exponent 0.8 is not a number.
    Paint(c, 0, int(y0), int(S), int(S), [&](float x, float y) {
        const float t = (y - y0) / (S - y0);
        Rgba col = Mix(top, deep, std::pow(t, 0.8f));
        const float n1 = Noise(x / 45, y / 30, seed), n2 = Noise(x / 45 + 7.3f, y / 30 + 2.1f, seed + 1);
        // Light gathers where two unrelated noise fields are nearly equal, which happens along
        // thin winding lines. A difference of 0.1 gives (1 - 0.3)^5, about 0.17, and from one
        // third upwards nothing is left. The factor 1 - t fades the web out with depth.
        const float caustic = std::pow(Clamp01(1 - std::fabs(n1 - n2) * 3), 5) * (1 - t);
        // The second noise coordinate is fixed, so brightness is constant along each slanted line.
        // The shear moves a ray 0.3 px to the right for every pixel down.
        const float ray = Smooth(0.5f, 0.9f, Noise((x - (y - y0) * 0.3f) / 40, 0.5f, seed + 2)) * (1 - t) * 0.35f;
        col = Mix(col, Rgba{0.85f, 1, 1, 1}, Clamp01(caustic * 0.5f + ray));
        col = Scale(col, 0.92f + 0.12f * Fbm(x / 160, y / 160, seed + 3, 4));
        return WithAlpha(col, 1);
    });
}

// Rippled sand from a wavy line near y0 down, lit by caustics.
void Sand(Canvas& c, uint32_t seed, float y0, float amp)
{
    // The box starts amp + 2 rows above y0 because the wavy line rises by about amp at most. A
    // smaller margin would cut its crests off flat.
    Paint(c, 0, int(y0 - amp) - 2, int(S), int(S), [&](float x, float y) {
        const float top = y0 + amp * Fbm(x / 260, 0.7f, seed, 3);
        // Coverage is one half exactly on the line and reaches 0 or 1 half a pixel away, which
        // smooths the edge. Pixels above return early with alpha 0, which Paint skips, so the
        // water drawn before stays visible.
        const float cov = Clamp01(y - top + 0.5f);
        if (cov <= 0) return Rgba{0, 0, 0, 0};
        // The added 1 keeps the divisor above zero should the top line come down to the bottom of
        // the picture.
        const float depth = Clamp01((y - top) / (S - top + 1));
        // Noise bends the slanted wave so that the crests are not straight. The divisor grows from
        // 4 at the top line to 14 at the bottom, giving near and far sand a different ripple.
        const float ripple = std::sin((x * 0.35f + y + 30 * Fbm(x / 120, y / 60, seed + 1, 3)) / (4 + 10 * depth));
        const float n1 = Noise(x / 38, y / 26, seed + 2), n2 = Noise(x / 38 + 3.7f, y / 26 + 1.3f, seed + 3);
        const float caustic = std::pow(Clamp01(1 - std::fabs(n1 - n2) * 3), 6);
        Rgba col = Scale(Rgba{0.9f, 0.8f, 0.58f, 1}, 0.8f + 0.08f * ripple + 0.1f * Fbm(x / 90, y / 50, seed + 4, 4) +
                                                         0.06f * Hash01(int(x / 2), int(y / 2), seed + 5));
        col = Mix(col, Rgba{1, 1, 0.92f, 1}, caustic * 0.35f);
        col = Mix(col, Hsv(0.55f, 0.5f, 0.6f), 0.35f * (1 - depth));  // blue haze far away
        return WithAlpha(col, cov);
    });
}

// A strand of 20 straight pieces climbing h pixels from its root at (x, y). The sway is multiplied
// by the height fraction, so the root stays put while the tip can swing up to 20 px to either
// side.
void Seaweed(Canvas& c, Rng& r, float x, float y, float h)
{
    const Rgba col = Hsv(r.f(0.22f, 0.4f), 0.7f, r.f(0.35f, 0.6f));
    const float ph = r.f(0, 6);
    for (int k = 0; k < 20; ++k) {
        // The end of one piece is the start of the next, so the strand has no gaps. The width
        // tapers from 10 px at the root to 2.4 px for the last piece.
        const float t0 = k / 20.0f, t1 = (k + 1) / 20.0f;
        c.line(x + 20 * std::sin(t0 * 6 + ph) * t0, y - h * t0, x + 20 * std::sin(t1 * 6 + ph) * t1, y - h * t1,
               8 * (1 - t0) + 2, col);
    }
}

// Scatters bubbles over the full width between rows y0 and y1. Each is a thin rim plus a small
// highlight, set up and to the left by 0.3 of the radius so that it stays inside the rim.
void Bubbles(Canvas& c, Rng& r, int count, float y0, float y1)
{
    for (int k = 0; k < count; ++k) {
        const float x = r.f(0, S), y = r.f(y0, y1), s = r.f(2, 9);
        c.strokeCircle(x, y, s, 1.5f, {0.9f, 1, 1, 0.6f});
        c.fillCircle(x - s * 0.3f, y - s * 0.3f, s * 0.25f, {1, 1, 1, 0.8f});
    }
}

// Branching coral from (x, y) upwards.
void Branch(Canvas& c, Rng& r, float x, float y, float len, float a, float w, const Rgba& col, int depth)
{
    // The angle a is in radians with y down, so -kPi / 2 points straight up and a smaller value
    // leans left.
    const float ex = x + std::cos(a) * len, ey = y + std::sin(a) * len;
    c.line(x, y, ex, ey, w, col);
    // Only a depth of exactly 0 stops the recursion, so callers must start at 0 or more. A start
    // of 4 gives 1 + 2 + 4 + 8 + 16 = 31 pieces, and the last 16 end in a lighter knob.
    if (depth == 0) {
        c.fillCircle(ex, ey, w * 0.7f, Lighten(col, 0.3f));
        return;
    }
    // The left branch is finished down to its tips before the right one starts, and both draw from
    // the same Rng. Each level keeps 60 to 80% of the length and 75% of the width, so a 12 px
    // trunk ends in twigs of about 3.8 px.
    Branch(c, r, ex, ey, len * r.f(0.6f, 0.8f), a - r.f(0.25f, 0.6f), w * 0.75f, col, depth - 1);
    Branch(c, r, ex, ey, len * r.f(0.6f, 0.8f), a + r.f(0.25f, 0.6f), w * 0.75f, col, depth - 1);
}

// A dome with a flat base on row y, rad wide to each side and 0.8 * rad high. Distance is measured
// in units of the dome, so d is 0 at the middle of the base and 1 on the outline.
void BrainCoral(Canvas& c, uint32_t seed, float x, float y, float rad, const Rgba& col)
{
    Paint(c, int(x - rad - 1), int(y - rad - 1), int(x + rad + 2), int(y + 2), [&](float px, float py) {
        const float d = Len((px - x) / rad, (py - y) / (rad * 0.8f));
        if (d > 1 || py > y) return Rgba{0, 0, 0, 0};
        // The sine turns smooth noise into winding ridges along its contour lines: one ridge and
        // groove for each change of about 0.35 in the noise, since 2 * pi / 18 is 0.35.
        const float groove = std::sin(Fbm(px / 30, py / 30, seed, 3) * 18);
        // Alpha rises from 0 at the outline to 1 about a pixel inside. With rad 50 it is full at d
        // = 0.975, because 0.025 * 50 * 0.8 = 1.
        return WithAlpha(Scale(col, 0.7f + 0.25f * groove + 0.2f * (1 - d)), Clamp01((1 - d) * rad * 0.8f));
    });
}

// Water, sand and rock go down first, then the fixed growth, then fish and bubbles, so that the
// swimmers pass in front of the reef.
void CoralReef(Canvas& c, Rng& r, uint32_t seed)
{
    DeepWater(c, seed, 0, Hsv(0.5f, 0.55f, 0.95f), Hsv(0.6f, 0.85f, 0.35f));
    Sand(c, seed + 1, 980, 40);
    // The reef: a ridge of rock crowded with corals of many kinds.
    Mountains(c, seed + 2, 1010, 330, Hsv(0.05f, 0.3f, 0.5f), 1.5f, 1.6f);
    // Every dome gets its own noise seed, otherwise neighbouring domes would read their grooves
    // from the same field.
    for (int k = 0; k < 12; ++k)
        BrainCoral(c, seed + 10 + uint32_t(k), r.f(0, S), r.f(780, 1020), r.f(40, 90),
                   Hsv(r.f(0.05f, 0.15f), 0.5f, 0.85f));
    for (int k = 0; k < 16; ++k)
        Branch(c, r, r.f(0, S), r.f(820, 1120), r.f(40, 80), -kPi / 2 + r.f(-0.3f, 0.3f), r.f(8, 14),
               Hsv(r.chance(0.5f) ? r.f(0.9f, 1.0f) : r.f(0.75f, 0.85f), 0.65f, 0.9f), 4);
    for (int k = 0; k < 8; ++k) {  // fans
        const float fx = r.f(0, S), fy = r.f(760, 1000), s = r.f(60, 120);
        const Rgba col = Hsv(r.f(0.8f, 0.95f), 0.6f, 0.8f);
        for (int l = 0; l < 14; ++l) {
            // Subtracting 6.5, the middle of 0..13, centres the 14 ribs on straight up, from 0.65
            // rad left to 0.65 rad right.
            const float a = -kPi / 2 + (l - 6.5f) * 0.1f;
            c.line(fx, fy, fx + std::cos(a) * s, fy + std::sin(a) * s, 2, col);
        }
    }
    for (int k = 0; k < 18; ++k) Seaweed(c, r, r.f(0, S), r.f(980, 1200), r.f(100, 260));
    for (int k = 0; k < 10; ++k) {  // anemones
        const float ax = r.f(0, S), ay = r.f(1020, 1180);
        const Rgba col = Hsv(r.f(0.95f, 1.08f), 0.6f, 0.95f);
        for (int t = 0; t < 14; ++t) {
            // 14 tentacles need 13 steps to cover the upper half circle with both ends included: t
            // = 0 points left and t = 13 points right.
            const float a = -kPi + t * kPi / 13;
            c.line(ax, ay, ax + std::cos(a) * 35, ay + std::sin(a) * 45, 4, col);
        }
    }
    for (int k = 0; k < 22; ++k)
        Fish(c, r, r.f(40, 1160), r.f(100, 900), r.f(18, 42), Hsv(r.f(0, 1), 0.8f, 0.95f), r.chance(0.5f));
    Bubbles(c, r, 40, 0, 1000);
}

// The backdrop of the planet and rocket scenes. The dust layer paints every pixel, so it has to
// come first. The gas and stars then go on top, and both consume r, so whatever the caller places
// at random afterwards depends on them and on the star count.
void StarSpace(Canvas& c, Rng& r, uint32_t seed, const Rgba& top, const Rgba& bottom, int stars)
{
    // Faint dust everywhere, so that even the darkest reaches of space differ.
    Paint(c, 0, 0, int(S), int(S), [&](float x, float y) {
        // The clamp limits the factor to between 0.75 and 1.35, so the dust darkens or brightens
        // the gradient without ever blacking it out.
        return Scale(Mix(top, bottom, y / S), 0.75f + 0.6f * Clamp01(0.5f + Fbm(x / 150, y / 150, seed + 40, 5)));
    });
    Nebula(c, seed, 0, S, Hsv(r.f(0, 1), 0.7f, 0.35f), Hsv(r.f(0, 1), 0.6f, 0.3f), 1);
    Stars(c, r, 0, S, stars);
}

void RingedPlanet(Canvas& c, Rng& r, uint32_t seed)
{
    StarSpace(c, r, seed, Hsv(0.68f, 0.8f, 0.1f), Hsv(0.78f, 0.7f, 0.2f), 700);
    // The three planets share one light angle so that they appear lit by the same sun.
    Planet(c, seed + 1, 620, 560, 300, Hsv(0.09f, 0.55f, 0.95f), Hsv(0.03f, 0.6f, 0.6f), true, -0.6f);
    Planet(c, seed + 2, 180, 1030, 70, Hsv(0.55f, 0.3f, 0.8f), Hsv(0.6f, 0.4f, 0.5f), false, -0.6f);
    Planet(c, seed + 3, 1050, 170, 40, Hsv(0.0f, 0.1f, 0.8f), Hsv(0.0f, 0.1f, 0.5f), false, -0.6f);
}

void Tiles(Canvas& c, Rng& r, uint32_t seed)
{
    // Glazed tiles of 75 px (not the puzzle's 60), each painted by hand: a motif
    // from a set, turned, in colours that drift across the wall.
    const float T = 75;
    const float hue0 = r.f(0, 1);
    Paint(c, 0, 0, int(S), int(S), [&](float x, float y) {
        // Coordinates are never negative here, so the cast rounds down. The picture holds 16 x 16
        // whole tiles, since 1200 / 75 = 16.
        const int i = int(x / T), j = int(y / T);
        const float u = x / T - i - 0.5f, v = y / T - j - 0.5f;  // -0.5..0.5 in the tile
        // The joint takes 0.03 of a tile on each side, 2.25 px, so the gap between two tiles is
        // 4.5 px wide.
        if (std::fabs(u) > 0.47f || std::fabs(v) > 0.47f)
            return Scale(Rgba{0.85f, 0.82f, 0.76f, 1}, 0.85f + 0.1f * Hash01(int(x), int(y), seed));
        // Hashing the tile's index rather than the pixel gives all pixels of a tile the same
        // choices. The drift below is also read once per tile, with a coarse noise cell spanning
        // five tiles, so neighbours get related colours.
        const float h1 = Hash01(i, j, seed + 1), h2 = Hash01(i, j, seed + 2), h3 = Hash01(i, j, seed + 3);
        const float drift = Fbm(i / 5.0f, j / 5.0f, seed + 4, 3);
        const Rgba ground = Hsv(hue0 + 0.05f * drift, 0.08f + 0.1f * h3, 0.93f);
        const Rgba ink = Hsv(hue0 + 0.55f + 0.25f * drift + 0.1f * h1, 0.7f, 0.45f + 0.3f * h2);
        const Rgba ink2 = Hsv(hue0 + 0.1f + 0.4f * h2, 0.75f, 0.9f);
        // h1 * 6 yields 0 to 5, and the default case takes 5 and anything above it.
        const int motif = int(h1 * 6);
        // The turn acts through a, so only the motifs that use the angle rotate. Those built from
        // u and v alone look the same for every h2.
        const float rr = Len(u, v), a = std::atan2(v, u) + h2 * kPi;
        // m is a colour code: 0 leaves the ground, 1 takes ink and 2 takes ink2.
        float m = 0;
        switch (motif) {
        case 0: m = rr < 0.18f + 0.12f * std::cos(4 * a) ? 1.f : 0.f; break;  // quatrefoil
        case 1:
            m = rr < 0.25f + 0.1f * std::cos(8 * a) ? 1.f : (rr < 0.4f && rr > 0.34f ? 2.f : 0.f);
            break;  // rosette and ring
        case 2: m = std::fabs(std::fabs(u) - std::fabs(v)) < 0.06f ? 1.f : (rr < 0.1f ? 2.f : 0.f); break;  // cross
        case 3: m = std::fmod(std::fabs(u + v) * 8, 1.0f) < 0.35f && rr < 0.4f ? 1.f : 0.f; break;          // stripes
        case 4:
            m = (std::fabs(u) + std::fabs(v) < 0.3f) ? (std::fabs(u) + std::fabs(v) < 0.15f ? 2.f : 1.f) : 0.f;
            break;
        default: m = std::fabs(rr - 0.28f - 0.05f * std::sin(6 * a)) < 0.04f ? 1.f : (rr < 0.06f ? 2.f : 0.f); break;
        }
        // Corner quarter-circles join neighbouring tiles into a larger pattern.
        if (Len(std::fabs(u) - 0.5f, std::fabs(v) - 0.5f) < 0.16f) m = 2;
        Rgba col = m == 0 ? ground : (m == 1 ? ink : ink2);
        // Glaze: pooling and fine crazing.
        col = Scale(col, 0.9f + 0.08f * Fbm(x / 25, y / 25, seed + 5, 3) + 0.05f * (0.5f - rr));
        // Values close to zero lie along thin contour lines of the noise, which serve as cracks.
        // Adjacent tiles have different seeds, so a crack does not run on across the joint.
        if (std::fabs(Noise(x / 14, y / 14, seed + 6 + uint32_t(i * 7 + j))) < 0.02f) col = Scale(col, 0.8f);
        return WithAlpha(col, 1);
    });
    // A large medallion across the wall gives the picture a shape to follow.
    const float cx = r.f(450, 750), cy = r.f(450, 750);
    // This pass is translucent, so the tiles show through and it must follow them. The wave counts
    // 12 and 8 are whole numbers, which lets the outlines close without a step where atan2 jumps
    // from pi to -pi.
    Paint(c, 0, 0, int(S), int(S), [&](float x, float y) {
        const float d = Len(x - cx, y - cy), a = std::atan2(y - cy, x - cx);
        const float ring = std::fabs(d - 330 - 30 * std::sin(a * 12));
        if (ring < 14) return Rgba{0.9f, 0.65f, 0.15f, 0.75f};
        if (d < 120 + 20 * std::cos(a * 8)) return Rgba{0.2f, 0.3f, 0.65f, 0.35f};
        return Rgba{0, 0, 0, 0};
    });
}

void SailingBoat(Canvas& c, Rng& r, uint32_t seed)
{
    Sky(c, seed, 520, Hsv(0.58f, 0.6f, 0.8f), Hsv(0.55f, 0.2f, 0.98f), 0.55f);
    Sun(c, r.f(150, 1050), 140, 50, {1, 0.95f, 0.7f, 1});
    // Islands on the horizon with a lighthouse.
    Mountains(c, seed + 1, 522, 90, Hsv(0.35f, 0.3f, 0.45f), 1.5f, 1.2f);
    // The sea starts at row 520, the same row where the sky ends, and covers the foot of the
    // islands, whose base is at 522. The lighthouse is drawn afterwards and stops at row 510,
    // above the water.
    Water(c, seed + 2, 0, 520, S, S, Hsv(0.55f, 0.45f, 0.75f), Hsv(0.58f, 0.75f, 0.45f));
    c.fillRect(980, 400, 22, 110, {0.95f, 0.95f, 0.95f, 1});
    for (int k = 0; k < 3; ++k) c.fillRect(980, 415 + k * 35, 22, 12, {0.85f, 0.15f, 0.15f, 1});
    Sun(c, 991, 395, 8, {1, 0.95f, 0.6f, 1}, 3);
    // Foam crests everywhere on the sea.
    for (int k = 0; k < 500; ++k) {
        // t is the nearness to the viewer, about 0 at the horizon and 1 at the bottom. Crests grow
        // with it from roughly 9 to 67 px long and from 1 to 4 px thick, which gives the sea its
        // perspective.
        const float y = r.f(530, 1190), t = (y - 520) / 680, len = 8 + 60 * t;
        const float x = r.f(0, S);
        c.line(x - len / 2, y, x + len / 2, y - len * 0.05f, 1 + 3 * t, {1, 1, 1, r.f(0.3f, 0.8f)});
    }
    SailBoat(c, r, 560, 820, 280, {0.55f, 0.25f, 0.15f, 1}, {0.98f, 0.97f, 0.92f, 1});
    SailBoat(c, r, 200, 600, 50, {0.2f, 0.3f, 0.5f, 1}, {0.95f, 0.85f, 0.4f, 1});
    SailBoat(c, r, 1030, 640, 70, {0.8f, 0.2f, 0.2f, 1}, {0.95f, 0.95f, 0.95f, 1});
    // The boat's wake.
    for (int k = 0; k < 40; ++k) {
        const float t = k / 40.0f;
        // The dashes run left and down from behind the big boat, from (300, 860) to about (8,
        // 1055). Only the left end of each is jittered, so their slopes vary.
        c.line(300 - t * 300, 860 + t * 200 + r.f(-10, 10), 330 - t * 300, 862 + t * 200, 4, {1, 1, 1, 0.6f});
    }
    for (int k = 0; k < 10; ++k) Bird(c, r.f(60, 1140), r.f(60, 420), r.f(10, 20), {0.25f, 0.25f, 0.3f, 1});
}

void Rocket(Canvas& c, Rng& r, uint32_t seed)
{
    StarSpace(c, r, seed, Hsv(0.65f, 0.8f, 0.12f), Hsv(0.6f, 0.7f, 0.24f), 1100);
    // The planet's limb at the bottom: oceans, land and clouds.
    const float ex = 600, ey = 1900, er = 1000;
    Paint(c, 0, 880, int(S), int(S), [&](float x, float y) {
        // The centre lies 700 px below the picture, so only the top of the circle shows, its
        // highest point at row 1900 - 1000 = 900.
        const float d = Len(x - ex, y - ey);
        if (d > er + 30) return Rgba{0, 0, 0, 0};
        if (d > er) return Rgba{0.4f, 0.7f, 1, 0.5f * (1 - (d - er) / 30)};  // the thin air
        // The y divisors are smaller than the x ones, which stretches land and clouds sideways.
        const float land = Fbm(x / 220, y / 120, seed + 1, 5), cloud = Fbm(x / 160 + 3, y / 60, seed + 2, 5);
        Rgba col = land > 0.15f ? Hsv(0.25f + 0.1f * land, 0.5f, 0.5f) : Hsv(0.6f, 0.75f, 0.55f + 0.1f * land);
        col = Mix(col, Rgba{1, 1, 1, 1}, Smooth(0.1f, 0.6f, cloud) * 0.9f);
        // The outer 200 px darken towards the rim, from full brightness down to 0.6, which makes
        // the disc look round.
        return WithAlpha(Scale(col, 0.6f + 0.4f * Clamp01((er - d) / 200)), Clamp01(er - d + 0.5f));
    });
    // The rocket, climbing at an angle, with a flame and a trail of smoke.
    const float rx = 620, ry = 480, a = -0.5f;
    // With a = -0.5 the nose direction is about (-0.48, -0.88), up and to the left. (vx, vy) is
    // the same vector turned a quarter, pointing to the rocket's right.
    const float ux = std::sin(a), uy = -std::cos(a);  // along the rocket, nose-wards
    const float vx = -uy, vy = ux;
    // Turns rocket coordinates into picture coordinates, so the parts below can be laid out as if
    // it flew along an axis. The nose tip P(220, 0) lands at about (515, 287).
    auto P = [&](float along, float across) {
        return std::vector<float>{rx + ux * along + vx * across, ry + uy * along + vy * across};
    };
    // Flattens the points into the x, y, x, y list that fillPolygon is given here, keeping their
    // order around the outline.
    auto poly = [&](std::initializer_list<std::pair<float, float>> pts) {
        std::vector<float> xy;
        for (auto& p : pts) {
            auto q = P(p.first, p.second);
            xy.insert(xy.end(), q.begin(), q.end());
        }
        return xy;
    };
    for (int k = 0; k < 60; ++k) {  // smoke
        const float t = k / 60.0f;
        // The trail starts 230 px behind the rocket's centre and runs back to about 820, with the
        // sideways scatter growing from 30 to nearly 120 px while the puffs swell and fade.
        const auto q = P(-230 - t * 600, r.f(-30, 30) * (1 + 3 * t));
        c.fillCircle(q[0], q[1], 30 + 90 * t, {0.85f, 0.85f, 0.9f, 0.25f * (1 - t)});
    }
    // The order of the polygons matters: the bright core goes over the outer flame, the hull over
    // the smoke, and the red nose over the tip of the hull polygon, which already includes it.
    c.fillPolygon(poly({{-200, -40}, {-320, 0}, {-200, 40}}), {1, 0.55f, 0.1f, 0.9f});
    c.fillPolygon(poly({{-200, -22}, {-270, 0}, {-200, 22}}), {1, 0.95f, 0.6f, 1});
    c.fillPolygon(poly({{-120, -55}, {-210, -110}, {-200, -55}}), {0.85f, 0.15f, 0.15f, 1});
    c.fillPolygon(poly({{-120, 55}, {-210, 110}, {-200, 55}}), {0.85f, 0.15f, 0.15f, 1});
    c.fillPolygon(poly({{-200, -55}, {120, -55}, {220, 0}, {120, 55}, {-200, 55}}), {0.92f, 0.92f, 0.95f, 1});
    c.fillPolygon(poly({{120, -55}, {220, 0}, {120, 55}}), {0.85f, 0.15f, 0.15f, 1});
    for (int k = 0; k < 3; ++k) {
        const auto q = P(60 - k * 80, 0);
        c.fillCircle(q[0], q[1], 22, {0.4f, 0.45f, 0.5f, 1});
        c.fillCircle(q[0], q[1], 16, {0.45f, 0.75f, 1, 1});
    }
    for (int k = 0; k < 8; ++k) {  // rivets along the hull
        const auto q = P(-180 + k * 40, -45);
        c.fillCircle(q[0], q[1], 2.5f, {0.6f, 0.6f, 0.65f, 1});
    }
    Moon(c, r, 1030, 180, 70);
}

void Mosaic(Canvas& c, Rng& r, uint32_t seed)
{
    // Small stones laid in a design: a sun over waves, with a border.
    const float cx = r.f(500, 700), cy = r.f(380, 520);
    Paint(c, 0, 0, int(S), int(S), [&](float x, float y) {
        const Cell cell = Voronoi(x, y, 22, seed, 0.9f);
        // The design is tested at the stone's centre instead of at the pixel. Each stone therefore
        // falls wholly into one part of the picture, and the outlines follow the joints as in a
        // laid mosaic.
        const float sx = cell.cx, sy = cell.cy;
        const float d = Len(sx - cx, sy - cy), a = std::atan2(sy - cy, sx - cx);
        Rgba col;
        if (sx < 60 || sy < 60 || sx > S - 60 || sy > S - 60) {
            col = (int((sx + sy) / 44) % 2) ? Hsv(0.02f, 0.7f, 0.6f) : Hsv(0.12f, 0.5f, 0.9f);
        } else if (d < 150) {
            col = Hsv(0.1f + 0.04f * d / 150, 0.85f, 1);
        } else if (d < 260 && std::cos(a * 16) > 0.2f) {
            // The cosine makes 16 rays around the disc. They are wider than the gaps would suggest
            // at a threshold of 0, narrowed a little by 0.2.
            col = Hsv(0.08f, 0.8f, 0.95f - (d - 150) / 500);
        } else if (sy > 700 + 40 * std::sin(sx / 90)) {
            // The waves are cut into bands 60 px deep. Hue repeats every three bands and
            // saturation every two, while each band is 0.06 darker than the one above.
            const float band = std::floor((sy - 700 - 40 * std::sin(sx / 90 + sy / 200)) / 60);
            col = Hsv(0.52f + 0.04f * std::fmod(band, 3.0f), 0.6f + 0.1f * std::fmod(band, 2.0f), 0.85f - 0.06f * band);
        } else {
            col = Mix(Hsv(0.58f, 0.35f, 0.95f), Hsv(0.6f, 0.6f, 0.7f), sy / 700);
        }
        const float h = Hash01(cell.ix, cell.iy, seed + 1);
        col = Scale(col, 0.78f + 0.3f * h);
        col = Mix(col, Hsv(h * 7, 0.5f, 0.8f), 0.12f);  // every stone its own shade
        // Up to 0.8 px from the border there is pure grout, and from 2.2 px on pure stone, with a
        // soft step between.
        const float grout = Smooth(0.8f, 2.2f, cell.edge());
        col = Mix(Rgba{0.82f, 0.78f, 0.7f, 1}, Scale(col, 0.9f + 0.1f * Clamp01(1 - cell.d1 / 14)), grout);
        return WithAlpha(col, 1);
    });
    // A few birds in dark stones across the sky.
    for (int k = 0; k < 6; ++k) Bird(c, r.f(120, 1080), r.f(150, 600), r.f(22, 40), {0.15f, 0.15f, 0.25f, 0.9f});
}

void FishSchool(Canvas& c, Rng& r, uint32_t seed)
{
    // The surface seen from below at the top, a deep blue column, weeds below.
    Paint(c, 0, 0, int(S), 90, [&](float x, float y) {
        const float n = Fbm(x / 50, y / 12, seed, 4);
        return Mix(Hsv(0.5f, 0.3f, 1), Hsv(0.52f, 0.55f, 0.85f), Clamp01(0.5f + n));
    });
    // The water takes over at row 90, exactly where the strip of surface ends. Both fill their
    // rows completely, so the two numbers must change together.
    DeepWater(c, seed + 1, 90, Hsv(0.52f, 0.6f, 0.85f), Hsv(0.62f, 0.9f, 0.25f));
    Sand(c, seed + 2, 1110, 30);
    for (int k = 0; k < 26; ++k) Seaweed(c, r, r.f(0, S), r.f(1110, 1200), r.f(80, 240));
    // The school: small silver fish along a spiral, then a few large fish.
    const float cx = r.f(500, 700), cy = r.f(520, 640);
    for (int k = 0; k < 260; ++k) {
        // t drives both angle and distance, which forms the spiral: 9 rad is about 1.4 turns,
        // while the radius grows from 60 to 440 px. The jitter loosens the line into a shoal.
        const float t = r.f(0, 1), a = t * 9 + r.f(-0.3f, 0.3f), d = 60 + 380 * t + r.f(-40, 40);
        const float x = cx + std::cos(a) * d, y = cy + std::sin(a) * d * 0.7f;
        // With y down, a positive sine means below the centre. Those fish are passed left = true
        // and the ones above false, so the school circles in one direction.
        Fish(c, r, x, y, r.f(9, 16), Hsv(0.55f + r.f(-0.05f, 0.05f), r.f(0.05f, 0.25f), r.f(0.75f, 0.95f)),
             std::sin(a) > 0);
    }
    for (int k = 0; k < 5; ++k)
        Fish(c, r, r.f(100, 1100), r.f(200, 1000), r.f(45, 80), Hsv(r.f(0, 1), 0.75f, 0.9f), r.chance(0.5f));
    Bubbles(c, r, 70, 90, 1100);
}

void NightSky(Canvas& c, Rng& r, uint32_t seed)
{
    Paint(c, 0, 0, int(S), int(S),
          [&](float, float y) { return Mix(Hsv(0.66f, 0.8f, 0.1f), Hsv(0.62f, 0.6f, 0.32f), y / S); });
    Nebula(c, seed + 5, 0, 900, Hsv(0.7f, 0.5f, 0.16f), Hsv(0.55f, 0.5f, 0.12f), 1);
    // The milky way: a band of glow, dust and many faint stars.
    const float a = r.f(-0.6f, 0.6f), bx = 600, by = 420;
    Paint(c, 0, 0, int(S), 900, [&](float x, float y) {
        // The distance from the pixel to the line through (bx, by) at angle a. The glow falls off
        // as a bell curve with a width of 140 px: 0.61 of its strength at 140 px and 0.14 at 280.
        const float d = std::fabs((x - bx) * std::sin(a) - (y - by) * std::cos(a));
        const float band = std::exp(-d * d / (2 * 140 * 140));
        const float glow = band * (0.5f + 0.5f * Fbm(x / 200, y / 200, seed, 5));
        const float dust = Smooth(0.2f, 0.7f, Fbm(x / 90, y / 90, seed + 1, 5)) * band;
        return Rgba{0.75f, 0.7f, 0.95f, Clamp01(glow * 0.45f - dust * 0.25f)};
    });
    Stars(c, r, 0, 900, 1400, 0.9f);
    for (int k = 0; k < 500; ++k) {  // the band's own dense stars
        // The product of two random numbers is small more often than large, so the stars crowd
        // around the axis and thin out towards 160 px. The position uses the same a, bx and by as
        // the glow.
        const float t = r.f(-700, 700), off = r.f(-1, 1) * r.f(0, 160);
        c.fillCircle(bx + std::cos(a) * t - std::sin(a) * off, by + std::sin(a) * t + std::cos(a) * off,
                     r.f(0.6f, 1.4f), {1, 1, 1, r.f(0.4f, 0.9f)});
    }
    c.line(200, 150, 420, 260, 2, {1, 1, 1, 0.8f});  // a shooting star
    // Moonlit hills with pines, a cabin with a lit window and a lake.
    Moon(c, r, 1000, 140, 40);
    Meadow(c, seed + 2, 860, 50, Hsv(0.6f, 0.3f, 0.36f), Hsv(0.5f, 0.35f, 0.3f), 1.2f);
    for (int k = 0; k < 22; ++k) {
        const float x = r.f(0, S);
        // GroundTop needs the same seed, y0 and amp as the Meadow call above, or the pines would
        // float or sink. The extra 5 to 60 px set their feet below the ridge line.
        Pine(c, r, x, GroundTop(seed + 2, x, 860, 50) + r.f(5, 60), r.f(60, 200), Hsv(0.45f, 0.4f, r.f(0.2f, 0.32f)));
    }
    Water(c, seed + 3, 0, 1040, S, S, Hsv(0.62f, 0.5f, 0.35f), Hsv(0.64f, 0.6f, 0.25f), 0.3f);
    // Mirrors what is already on the canvas above row 1040, so hills, pines and moon must be drawn
    // before it. Anything drawn later has no mirror image.
    Reflect(c, seed + 4, 1040, 0, 1040, S, S, Hsv(0.62f, 0.5f, 0.3f), 0.35f);
    c.fillRect(820, 930, 120, 80, {0.3f, 0.22f, 0.16f, 1});
    c.fillPolygon({805, 930, 880, 880, 955, 930}, {0.2f, 0.14f, 0.1f, 1});
    c.fillRect(845, 955, 30, 26, {1, 0.8f, 0.4f, 1});
    // The glow is centred on the window: 845 + 30 / 2 = 860 and 955 + 26 / 2 = 968.
    Sun(c, 860, 968, 14, {1, 0.75f, 0.35f, 1}, 3);
}

// A fabric patch's pattern at a point of it (local coordinates in pixels).
Rgba Fabric(int kind, float u, float v, const Rgba& a, const Rgba& b, uint32_t seed)
{
    // After the patch is turned, u and v can be negative, and fmod keeps the sign of its argument.
    // Adding 1000, far more than a patch measures, keeps the arguments positive so that the
    // patterns repeat evenly.
    switch (kind) {
    // floor is used because a plain cast rounds towards zero and would make the squares around 0
    // twice as wide.
    case 0: return (int(std::floor(u / 12)) + int(std::floor(v / 12))) % 2 ? a : Mix(a, b, 0.5f);        // gingham
    case 1: return std::fmod(u + v + 1000, 22.0f) < 9 ? b : a;                                           // stripes
    case 2: return Len(std::fmod(u + 1000, 20.0f) - 10, std::fmod(v + 1000, 20.0f) - 10) < 5 ? b : a;    // dots
    // The inner part is a triangle wave running from 15 to 0 and back every 30 px. Added to v, it
    // shifts the stripes up and down into zigzags.
    case 3: return std::fmod(std::fabs(std::fmod(u + 1000, 30.0f) - 15) + v + 1000, 24.0f) < 8 ? b : a;  // zigzag
    case 4: {  // little flowers
        const float fu = std::fmod(u + 1000, 34.0f) - 17, fv = std::fmod(v + 1000, 34.0f) - 17;
        // The radius limit 6 + 4 * cos(5 * an) swings between 2 and 10 px five times around, which
        // makes five petals.
        const float rr = Len(fu, fv), an = std::atan2(fv, fu);
        return rr < 6 + 4 * std::cos(5 * an) ? b : (rr < 3 ? Rgba{1, 0.9f, 0.3f, 1} : a);
    }
    default: return Scale(a, 0.85f + 0.3f * Fbm(u / 20, v / 20, seed, 3));  // mottled batik
    }
}

void Patchwork(Canvas& c, Rng& r, uint32_t seed)
{
    // Patches on an uneven grid (sizes 70..170 px), each with its own fabric,
    // joined by stitched seams.
    std::vector<float> xs{0}, ys{0};
    while (xs.back() < S) xs.push_back(xs.back() + r.f(70, 170));
    while (ys.back() < S) ys.push_back(ys.back() + r.f(70, 170));
    // The cut positions run up to or past the edge of the picture, so the last row and column may
    // overhang. Paint clips them.
    for (size_t j = 0; j + 1 < ys.size(); ++j)
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            const float x0 = xs[i], x1 = xs[i + 1], y0 = ys[j], y1 = ys[j + 1];
            // Both ends are included, so 5 is possible and selects the default fabric.
            const int kind = r.i(0, 5);
            const Rgba a = Hsv(r.f(0, 1), r.f(0.25f, 0.6f), r.f(0.65f, 0.95f)),
                       b = Hsv(r.f(0, 1), r.f(0.5f, 0.85f), r.f(0.4f, 0.9f));
            const float turn = r.f(0, kPi);
            const uint32_t ps = r.next();
            // Cuts fall between pixels, so the box is rounded outwards. Neighbours then overlap by
            // a pixel at most and the later patch wins, which leaves no gap.
            Paint(c, int(x0), int(y0), int(std::ceil(x1)), int(std::ceil(y1)), [&](float x, float y) {
                const float lu = x - x0, lv = y - y0;
                const float u = lu * std::cos(turn) - lv * std::sin(turn),
                            v = lu * std::sin(turn) + lv * std::cos(turn);
                Rgba col = Fabric(kind, u, v, a, b, ps);
                // Weave and the padding's puff towards the middle of the patch.
                const float weave = (int(x) + int(y)) % 2 ? 0.97f : 1.0f;
                // These are fractions of the patch's size, 0 at a side and 0.5 in the middle. The
                // puff therefore goes from 0.8 at the seam to 1.0 at the centre, whatever the size
                // of the patch.
                const float mx = std::min(x - x0, x1 - x) / (x1 - x0), my = std::min(y - y0, y1 - y) / (y1 - y0);
                col = Scale(col,
                            weave * (0.8f + 0.4f * std::min(mx, my)) * (0.95f + 0.08f * Fbm(x / 40, y / 40, seed, 3)));
                const float edge = std::min(std::min(x - x0, x1 - x), std::min(y - y0, y1 - y));
                if (edge > 6 && edge < 8.5f && std::fmod(x + y, 14.0f) < 7)
                    col = Rgba{0.95f, 0.93f, 0.85f, 1};  // stitches
                if (edge < 2) col = Scale(col, 0.6f);
                return WithAlpha(col, 1);
            });
        }
    // A few appliqué hearts and buttons.
    for (int k = 0; k < 9; ++k) {
        const float hx = r.f(80, 1120), hy = r.f(80, 1120), s = r.f(25, 45);
        const Rgba col = Hsv(r.f(0.95f, 1.05f), 0.7f, 0.85f);
        c.fillCircle(hx - s * 0.5f, hy, s * 0.55f, col);
        c.fillCircle(hx + s * 0.5f, hy, s * 0.55f, col);
        c.fillPolygon({hx - s * 1.02f, hy + s * 0.15f, hx + s * 1.02f, hy + s * 0.15f, hx, hy + s * 1.3f}, col);
    }
    for (int k = 0; k < 12; ++k) {
        const float bx = r.f(40, 1160), by = r.f(40, 1160), s = r.f(8, 14);
        c.fillCircle(bx, by, s, Hsv(r.f(0, 1), 0.5f, 0.6f));
        // The two bits of h choose column and row, which puts the four holes at the corners of a 7
        // px square.
        for (int h = 0; h < 4; ++h)
            c.fillCircle(bx + (h % 2 ? 3.5f : -3.5f), by + (h / 2 ? 3.5f : -3.5f), 1.8f, {0.1f, 0.1f, 0.1f, 1});
    }
}

void SandyBottom(Canvas& c, Rng& r, uint32_t seed)
{
    DeepWater(c, seed, 0, Hsv(0.5f, 0.5f, 0.9f), Hsv(0.55f, 0.7f, 0.6f));
    Sand(c, seed + 1, 300, 50);
    // Pebbles, shells, starfish, a crab and weeds on the sand.
    for (int k = 0; k < 80; ++k) {
        // t stands for nearness, since the sand starts around row 300 and runs 900 px down.
        // Pebbles, shells and starfish all grow with y in this way, which makes the sand look like
        // a receding floor.
        const float x = r.f(0, S), y = r.f(340, 1190), t = (y - 300) / 900, s = (4 + 14 * t) * r.f(0.6f, 1.4f);
        Ellipse(c, x, y, s, s / 1.4f, Hsv(r.f(0, 0.15f), r.f(0.05f, 0.3f), r.f(0.4f, 0.8f)));
    }
    for (int k = 0; k < 14; ++k) {  // scallop shells
        const float x = r.f(0, S), y = r.f(400, 1180), s = 12 + 30 * (y - 300) / 900;
        const Rgba col = Hsv(r.f(0.02f, 0.1f), r.f(0.2f, 0.5f), 0.95f);
        c.fillPolygon({x - s, y, x - s * 0.7f, y - s * 0.8f, x, y - s * 1.05f, x + s * 0.7f, y - s * 0.8f, x + s, y, x,
                       y + s * 0.3f},
                      col);
        for (int l = -3; l <= 3; ++l)
            c.line(x, y + s * 0.2f, x + l * s * 0.28f, y - s * 0.85f, 1.5f, Scale(col, 0.75f));
    }
    for (int k = 0; k < 7; ++k) {  // starfish
        const float x = r.f(60, 1140), y = r.f(450, 1150), s = 20 + 40 * (y - 300) / 900, turn = r.f(0, 1);
        std::vector<float> xy;
        // Ten corners 36 degrees apart alternate between the full radius and 0.4 of it, giving
        // five arms. The factor 0.8 on y flattens the star onto the sand.
        for (int p = 0; p < 10; ++p) {
            const float an = turn + p * kPi / 5, rr = p % 2 ? s * 0.4f : s;
            xy.push_back(x + std::cos(an) * rr);
            xy.push_back(y + std::sin(an) * rr * 0.8f);
        }
        const Rgba col = Hsv(r.f(0.0f, 0.08f), 0.75f, 0.9f);
        c.fillPolygon(xy, col);
        for (int d = 0; d < 12; ++d)
            c.fillCircle(x + r.f(-0.5f, 0.5f) * s, y + r.f(-0.4f, 0.4f) * s, 2, Lighten(col, 0.5f));
    }
    {  // a crab
        const float x = r.f(300, 900), y = 960, s = 60;
        const Rgba col{0.85f, 0.3f, 0.15f, 1};
        // l takes the values -1 and 1, so the same offsets draw three legs on each side.
        for (int l = -1; l <= 1; l += 2)
            for (int k = 0; k < 3; ++k) c.line(x + l * s * 0.6f, y + k * 10, x + l * s * 1.3f, y + 25 + k * 14, 5, col);
        Ellipse(c, x, y, s * 0.8f, s * 0.8f / 1.5f, col);
        c.fillCircle(x - s * 1.1f, y - s * 0.5f, s * 0.3f, col);
        c.fillCircle(x + s * 1.1f, y - s * 0.5f, s * 0.3f, col);
        c.fillCircle(x - 12, y - s * 0.55f, 6, {0, 0, 0, 1});
        c.fillCircle(x + 12, y - s * 0.55f, 6, {0, 0, 0, 1});
    }
    for (int k = 0; k < 12; ++k) Seaweed(c, r, r.f(0, S), r.f(350, 1200), r.f(80, 220));
    for (int k = 0; k < 8; ++k)
        Fish(c, r, r.f(60, 1140), r.f(60, 300), r.f(14, 30), Hsv(r.f(0, 1), 0.7f, 0.9f), r.chance(0.5f));
    Bubbles(c, r, 40, 0, 900);
}

void FarPlanets(Canvas& c, Rng& r, uint32_t seed)
{
    StarSpace(c, r, seed, Hsv(0.75f, 0.7f, 0.08f), Hsv(0.85f, 0.6f, 0.16f), 900);
    // Spiral galaxies far away.
    for (int k = 0; k < 3; ++k) {
        const float gx = r.f(100, 1100), gy = r.f(100, 1100), gs = r.f(50, 110), tilt = r.f(0.35f, 0.8f);
        // The box ends at 1.5 times the galaxy's size, where the alpha has dropped to about 0.03
        // or less, so its border does not show.
        Paint(c, int(gx - gs * 1.5f), int(gy - gs * 1.5f), int(gx + gs * 1.5f), int(gy + gs * 1.5f),
              [&](float x, float y) {
                  const float dx = (x - gx) / gs, dy = (y - gy) / (gs * tilt);
                  const float rr = Len(dx, dy), an = std::atan2(dy, dx);
                  // Two arms, because the angle is doubled, wound up by the rr term. The second
                  // exponential below adds a small bright core.
                  const float arm = 0.5f + 0.5f * std::cos(2 * an - rr * 6);
                  const float v = std::exp(-rr * 2.2f) * (0.4f + 0.6f * arm) + std::exp(-rr * rr * 30);
                  return Rgba{0.9f, 0.85f, 1, Clamp01(v * 0.8f)};
              });
    }
    // An asteroid belt across the picture.
    for (int k = 0; k < 260; ++k) {
        // The belt follows a line from (0, 650) down to (1200, 1070). Multiplying two random
        // numbers keeps most rocks near it. The planets are drawn afterwards and hide the part
        // behind them.
        const float t = r.f(0, S), y = 0.35f * t + 650 + r.f(-50, 50) * r.f(0, 1.5f), s = r.f(1.5f, 7);
        Ellipse(c, t, y, s, s / 1.3f, Hsv(0.08f, 0.2f, r.f(0.35f, 0.7f)));
    }
    Planet(c, seed + 1, 280, 300, 190, Hsv(0.55f, 0.5f, 0.85f), Hsv(0.6f, 0.7f, 0.45f), false, -0.4f);
    Planet(c, seed + 2, 900, 820, 240, Hsv(0.0f, 0.6f, 0.8f), Hsv(0.08f, 0.4f, 0.5f), true, -2.4f);
    Planet(c, seed + 3, 880, 230, 70, Hsv(0.3f, 0.4f, 0.7f), Hsv(0.35f, 0.6f, 0.4f), false, -0.4f);
    Planet(c, seed + 4, 260, 960, 110, Hsv(0.12f, 0.3f, 0.9f), Hsv(0.1f, 0.2f, 0.6f), false, -0.4f);
}

void StainedGlass(Canvas& c, Rng& r, uint32_t seed)
{
    // A rose window: glass pieces in rings of colour around the centre, leaded,
    // each pane streaked and bubbled, light glowing through.
    const float cx = 600, cy = 600;
    const float hue0 = r.f(0, 1);
    Paint(c, 0, 0, int(S), int(S), [&](float x, float y) {
        const float d = Len(x - cx, y - cy), a = std::atan2(y - cy, x - cx);
        // Panes get smaller towards the centre; the window's spokes cut through.
        const float spacing = 34 + d * 0.08f;
        const Cell cell = Voronoi(x, y, spacing, seed, 0.95f);
        // Ring and petal are taken from the pane's centre, not from the pixel, so that colour
        // changes tend to follow the lead instead of cutting through the glass.
        const float cd = Len(cell.cx - cx, cell.cy - cy), ca = std::atan2(cell.cy - cy, cell.cx - cx);
        const int ring = int(cd / 90);
        const int petal = int(std::floor((ca + kPi) / (2 * kPi) * 12));
        const float h = Hash01(cell.ix, cell.iy, seed + 1);
        // Panes alternate by half the colour circle between neighbouring petals and between
        // neighbouring rings, like a chequerboard bent around the centre.
        Rgba glass = Hsv(hue0 + ring * 0.17f + ((petal + ring) % 2) * 0.5f + 0.06f * h, 0.7f + 0.25f * h,
                         0.6f + 0.35f * Hash01(cell.ix, cell.iy, seed + 2));
        if (d > 560) glass = Hsv(hue0 + 0.6f, 0.3f, 0.25f + 0.15f * h);  // the stone around the window
        const float streak = Noise(x / 6 + y / 30, y / 80, seed + 3 + uint32_t(cell.ix * 31 + cell.iy));
        glass = Scale(glass, 0.8f + 0.18f * streak + 0.25f * Clamp01(1 - cell.d1 / spacing));
        if (Hash01(int(x / 3), int(y / 3), seed + 4) > 0.985f) glass = Lighten(glass, 0.35f);  // seeds (bubbles)
        // Lead between panes, and the spokes and rings of the window's stone frame.
        const float lead = Smooth(1.2f, 2.8f, cell.edge());
        // Adding half a sector before fmod and subtracting it afterwards gives the signed angle to
        // the nearest of 12 spokes. Multiplied by d it becomes a length in pixels, so the spokes
        // keep the same width all the way out.
        const float spoke = std::fabs(std::fmod(a + kPi + 2 * kPi / 24, 2 * kPi / 12) - 2 * kPi / 24) * d;
        const float rings = std::min(std::fabs(d - 180), std::min(std::fabs(d - 360), std::fabs(d - 560)));
        const float frame = Smooth(5, 8, std::min(spoke, rings));
        Rgba col = Mix(Rgba{0.12f, 0.12f, 0.14f, 1}, glass, lead);
        // The stone frame goes over the lead. Beyond 560 px the mask is fixed at 1, which stops
        // the spokes from running on into the wall around the window.
        col = Mix(Scale(Rgba{0.6f, 0.56f, 0.5f, 1}, 0.8f + 0.2f * Fbm(x / 10, y / 10, seed + 5, 3)), col,
                  d < 560 ? frame : 1);
        return WithAlpha(col, 1);
    });
}

}  // namespace

// The table is built on the first call and shared by all later ones. DrawScene keeps pointers to
// its entries, so it must not change afterwards. Keys have to be unique, as the first match wins.
// A family name is resolved by seed modulo the number of its scenes, so adding, removing or
// reordering entries changes which picture a given seed yields.
const std::vector<SceneDef>& SeaSkyScenes()
{
    static const std::vector<SceneDef> kScenes = {
        {"coralreef", "Coral reef", "sea", &CoralReef},
        {"ringedplanet", "Ringed planet", "space", &RingedPlanet},
        {"tiles", "Tiles", "pattern", &Tiles},
        {"sailingboat", "Sailing boat", "sea", &SailingBoat},
        {"rocket", "Rocket", "space", &Rocket},
        {"mosaic", "Mosaic", "pattern", &Mosaic},
        {"fishschool", "Fish school", "sea", &FishSchool},
        {"nightsky", "Night sky", "space", &NightSky},
        {"patchwork", "Patchwork", "pattern", &Patchwork},
        {"sandybottom", "Sandy bottom", "sea", &SandyBottom},
        {"farplanets", "Far planets", "space", &FarPlanets},
        {"stainedglass", "Stained glass", "pattern", &StainedGlass},
    };
    return kScenes;
}

}  // namespace assetmaker
