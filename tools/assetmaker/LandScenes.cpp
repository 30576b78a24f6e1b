// Countryside, garden and town scenes. Coordinates are pixels of the
// kSceneSize square, y down.
#include "tools/assetmaker/SceneList.h"

namespace assetmaker {

using namespace kit;

namespace {

// The layouts mix S with fixed pixel numbers such as 560 or 1180, so changing kSceneSize moves
// only the parts written in terms of S.
const float S = float(kSceneSize);

// Zenith colours are more saturated and darker than the ones DaySkyLow picks, so the sky pales
// towards the horizon in each daytime scene. Both draw from r, so an added or removed draw shifts
// the later random choices of the scene.
Rgba DaySkyTop(Rng& r) { return Hsv(r.f(0.56f, 0.61f), r.f(0.55f, 0.7f), r.f(0.75f, 0.88f)); }
Rgba DaySkyLow(Rng& r) { return Hsv(r.f(0.53f, 0.57f), r.f(0.15f, 0.28f), 0.98f); }

// Reeds, stones and flowers along a shore line at y.
void Shore(Canvas& c, Rng& r, float x0, float x1, float y, int count)
{
    for (int k = 0; k < count; ++k) {
        const float x = r.f(x0, x1), h = r.f(20, 60);
        c.line(x, y, x + r.f(-8, 8), y - h, 2, Hsv(r.f(0.18f, 0.3f), 0.6f, r.f(0.35f, 0.6f)));
        // The brown head reaches 8 px above the reed's height and 6 px below it, so it overlaps
        // the tip of the stem.
        if (r.chance(0.3f)) c.fillRoundRect(x - 2, y - h - 8, 5, 14, 2, {0.45f, 0.3f, 0.15f, 1});
        if (r.chance(0.25f))
            c.fillCircle(x + r.f(-20, 20), y + r.f(0, 8), r.f(4, 10), Hsv(0.1f, 0.1f, r.f(0.45f, 0.7f)));
    }
}

void Flowers(Canvas& c, Rng& r, float y0, float y1, int count, float size)
{
    for (int k = 0; k < count; ++k) {
        // depth runs from 0 at y0 to 1 at y1 and scales a flower from 0.5 to 1.5 times size, so
        // size 10 gives 5 to 15. The max keeps the division defined when y0 equals y1.
        const float y = r.f(y0, y1), depth = (y - y0) / std::max(1.0f, y1 - y0);
        Flower(c, r, r.f(0, S), y, size * (0.5f + depth), Hsv(r.f(0, 1), r.f(0.5f, 0.8f), 0.95f));
    }
}

// The scenes paint from back to front: each call covers what was drawn before it, so the order of
// the calls decides what stands in front.
void LakeHouse(Canvas& c, Rng& r, uint32_t seed)
{
    Sky(c, seed, 560, DaySkyTop(r), DaySkyLow(r), 0.45f);
    Mountains(c, seed + 1, 520, 230, Hsv(0.62f, 0.25f, 0.6f), 0.75f);
    Meadow(c, seed + 2, 500, 18, Hsv(0.25f, 0.5f, 0.55f), Hsv(0.27f, 0.65f, 0.5f), 0.6f);
    // The lake: an oval bay on the left, mirroring the mountains.
    const float lx = 560, ly = 640, rx = 520, ry = 120;
    // The reflection is painted across the full width, so it goes into a copy first. Only the
    // pixels inside the oval are then taken over into c, and the meadow around it stays as it was.
    Canvas lake(c.width(), c.height());
    lake = c;
    Reflect(lake, seed + 3, 505, 0, 505, S, 780, Hsv(0.56f, 0.6f, 0.6f), 0.4f);
    Paint(c, 0, int(ly - ry), int(S), int(ly + ry) + 1, [&](float x, float y) {
        // e is negative inside the oval, about 0 on its outline and positive outside; the noise
        // term makes the bank irregular.
        const float e = Len((x - lx) / rx, (y - ly) / ry) - 1 + 0.04f * Fbm(x / 60, y / 20, seed + 4, 3);
        // Multiplying by ry turns e into roughly pixels, so the alpha is 0.5 on the outline and 1
        // half a pixel further in. At the left and right ends the same ramp is stretched to about
        // 520 / 120 = 4.3 px.
        return WithAlpha(lake.get(int(x), int(y)), Clamp01(-e * ry + 0.5f));
    });
    Shore(c, r, 60, 1050, 760, 60);
    // A jetty with a rowing boat.
    c.fillRect(380, 690, 200, 12, {0.5f, 0.35f, 0.2f, 1});
    // The posts start at 700, 2 px inside the deck that ends at 702, so no gap shows. The last one
    // stands at 385 + 5 * 38 = 575, under the end of the deck.
    for (int k = 0; k < 6; ++k) c.fillRect(385 + k * 38, 700, 6, 30, {0.35f, 0.25f, 0.15f, 1});
    c.fillPolygon({440, 712, 540, 712, 525, 735, 455, 735}, {0.75f, 0.25f, 0.2f, 1});
    // The house with its trees on the right bank.
    // Trees behind and beside it, the house in front of them.
    for (int k = 0; k < 5; ++k)
        Tree(c, r, 740 + k * 110 + r.f(-15, 15), 600 + r.f(-10, 10), r.f(170, 240), Hsv(r.f(0.22f, 0.32f), 0.6f, 0.5f));
    House(c, r, 860, 640, 150);
    for (int k = 0; k < 6; ++k)
        Pine(c, r, 40 + k * 70 + r.f(-15, 15), 520 + r.f(-5, 10), r.f(110, 170), Hsv(0.33f, 0.55f, 0.35f));
    // The flowers come after the lake and the house, as they belong to the foreground.
    Flowers(c, r, 820, 1180, 70, 10);
    for (int k = 0; k < 6; ++k) Bird(c, r.f(100, 1100), r.f(80, 300), r.f(8, 16), {0.2f, 0.2f, 0.25f, 1});
}

void FlowerBeds(Canvas& c, Rng& r, uint32_t seed)
{
    Sky(c, seed, 300, DaySkyTop(r), DaySkyLow(r), 0.5f);
    for (int k = 0; k < 9; ++k)
        Tree(c, r, k * 150 + r.f(-30, 30), 300, r.f(140, 200), Hsv(r.f(0.24f, 0.34f), 0.6f, 0.45f));
    // A clipped hedge, then beds curving towards the viewer with soil and a gravel path between.
    Paint(c, 0, 270, int(S), 340, [&](float x, float y) {
        // The noise is sampled at a fixed second coordinate, so the top edge varies with x alone.
        // Pixels above it are returned fully transparent and leave the trees visible.
        const float top = 285 + 6 * Fbm(x / 40, 0, seed + 1, 3);
        if (y < top) return Rgba{0, 0, 0, 0};
        return Scale(Hsv(0.3f, 0.6f, 0.4f), 0.8f + 0.3f * Fbm(x / 12, y / 12, seed + 2, 3));
    });
    // beds is used both by the painted soil and by the flower loop below; the two must agree or
    // the flowers leave their beds.
    const int beds = 7;
    Paint(c, 0, 330, int(S), int(S), [&](float x, float y) {
        const float depth = (y - 330) / (S - 330);
        // The bend grows with depth and is at most 60 px, which is half a bed once divided by 120
        // in the next line.
        const float bend = 60 * std::sin(x / S * kPi * 1.5f + 0.5f) * depth;
        // The whole part of v is the bed and its fraction the position within that bed. The
        // exponent 0.7 gives perspective: without the bend, the farthest bed takes (1/7)^(1/0.7),
        // about 6% of the depth, and the nearest about 20%.
        const float v = std::pow(depth, 0.7f) * beds + bend / 120;
        const float frac = v - std::floor(v);
        if (frac < 0.18f) {  // gravel path
            // Dividing by 3 before the cast gives each 3 by 3 px block one hash value, which reads
            // as single grains of gravel.
            const float g = Hash01(int(x / 3), int(y / 3), seed + 3);
            return Scale(Rgba{0.82f, 0.76f, 0.64f, 1}, 0.82f + 0.25f * g + 0.08f * Fbm(x / 30, y / 30, seed + 4, 3));
        }
        return Scale(Rgba{0.42f, 0.28f, 0.18f, 1}, 0.75f + 0.3f * Fbm(x / 14, y / 10, seed + 5, 4));
    });
    for (int b = 0; b < beds; ++b) {
        // Hues of neighbouring beds lie 1/7, about 0.14, apart and the random shift stays below
        // 0.06, so two beds never get the same petal hue.
        const Rgba petal = Hsv(float(b) / beds + r.f(0, 0.06f), r.f(0.55f, 0.8f), 0.95f);
        // The range 0.2 to 0.95 of a bed keeps the flowers off the gravel, which takes the first
        // 0.18, and leaves a strip of bare soil before the next path. The power 1 / 0.7 undoes the
        // 0.7 used for v.
        const float d0 = std::pow((b + 0.2f) / beds, 1 / 0.7f), d1 = std::pow((b + 0.95f) / beds, 1 / 0.7f);
        // Nearer beds are larger on the picture and need more flowers: 40 in the farthest, 40 + 6
        // * 22 = 172 in the nearest.
        const int n = 40 + b * 22;
        for (int k = 0; k < n; ++k) {
            const float x = r.f(0, S), dd = r.f(d0, d1);
            // This repeats the bend formula of the soil and must change with it. It uses the
            // unbent depth dd as an approximation, since the true depth is only found below.
            const float bend = 60 * std::sin(x / S * kPi * 1.5f + 0.5f) * dd;
            // Invert v = depth^0.7 * beds + bend / 120 for the row's depth.
            const float v = std::pow(dd, 0.7f) * beds;
            // A negative base with a fractional exponent would give NaN, which the max rules out.
            const float depth = std::pow(std::max(0.0f, (v - bend / 120) / beds), 1 / 0.7f);
            const float y = 330 + depth * (S - 330);
            // The flower is set 10 px above its spot in the soil and grows with depth. At most a
            // quarter of a random hue is mixed in, so the bed keeps its own colour.
            Flower(c, r, x, y - 10, 5 + 12 * depth, Mix(petal, Hsv(r.f(0, 1), 0.6f, 1), r.f(0, 0.25f)));
        }
    }
    for (int k = 0; k < 5; ++k) Butterfly(c, r, r.f(80, 1120), r.f(360, 1100), r.f(14, 26));
}

void TownAtDusk(Canvas& c, Rng& r, uint32_t seed)
{
    Sky(c, seed, 990, Hsv(0.7f, 0.55f, 0.35f), Hsv(0.06f, 0.7f, 0.98f), 0.4f, {1, 0.7f, 0.55f, 1},
        {0.45f, 0.3f, 0.45f, 1});
    Sun(c, r.f(300, 900), 700, 55, {1, 0.6f, 0.25f, 1}, 4);
    Stars(c, r, 0, 200, 60, 0.6f);
    // Starting left of the picture cuts the first building at the edge. The loop runs until x
    // passes S, so the row also reaches beyond the right side.
    float x = -r.f(0, 30);
    while (x < S) {  // far roofs, a church and a tower among them
        const float w = r.f(60, 120), h = r.f(150, 380);
        Building(c, r, x, 840, w, h, Hsv(r.f(0.7f, 0.85f), 0.25f, 0.45f), 0.55f);
        x += w + r.f(0, 8);
    }
    // The nearer row stands 140 px lower and is drawn second, so it hides the feet of the far one;
    // its gaps of 4 to 14 px let the far row show through.
    x = -r.f(0, 40);
    while (x < S) {
        const float w = r.f(110, 190), h = r.f(200, 330);
        Building(c, r, x, 980, w, h, Hsv(r.f(0.02f, 0.12f), r.f(0.3f, 0.5f), r.f(0.55f, 0.75f)), 0.45f);
        x += w + r.f(4, 14);
    }
    // A cobbled street with lamps lit.
    Paint(c, 0, 980, int(S), int(S), [&](float px, float py) {
        // Stretching y by 1.6 before the lookup flattens the cells: a cobble is about 22 px wide
        // but only 22 / 1.6, about 14 px, high, as seen at a slant.
        const Cell cell = Voronoi(px, py * 1.6f, 22, seed + 5);
        const float k = 0.55f + 0.25f * Hash01(cell.ix, cell.iy, seed + 6) + 0.1f * Fbm(px / 80, py / 40, seed + 7, 3);
        // The joint factor is 0 on a cell border and 1 from 2.5 on, so the stone darkens to half
        // its brightness in the joints.
        const float joint = Smooth(0, 2.5f, cell.edge());
        return WithAlpha(Scale(Rgba{0.55f, 0.45f, 0.42f, 1}, k * (0.5f + 0.5f * joint)), 1);
    });
    for (int k = 0; k < 6; ++k) {
        const float lx = 100 + k * 200 + r.f(-30, 30);
        // The post ends at 930 and the lamp sits at 925, so the glow drawn next covers its top.
        c.line(lx, 1100, lx, 930, 6, {0.15f, 0.12f, 0.12f, 1});
        Sun(c, lx, 925, 10, {1, 0.85f, 0.5f, 1}, 5);
        // A disc with only 0.12 alpha around the foot of the post brightens the cobbles like a
        // pool of light.
        c.fillCircle(lx, 1000 + 120, 70, {1, 0.8f, 0.45f, 0.12f});
    }
    for (int k = 0; k < 8; ++k) Bird(c, r.f(100, 1100), r.f(100, 400), r.f(8, 14), {0.15f, 0.1f, 0.2f, 1});
}

void Valley(Canvas& c, Rng& r, uint32_t seed)
{
    Sky(c, seed, 740, DaySkyTop(r), DaySkyLow(r), 0.55f);
    // Two ranges, the far one's foot hidden behind the near one, the near one's behind the fields.
    Mountains(c, seed + 1, 740, 560, Hsv(0.6f, 0.2f, 0.55f), 0.6f, 1.3f);
    Mountains(c, seed + 2, 740, 330, Hsv(0.1f, 0.25f, 0.45f), 0.8f, 1.1f);
    Meadow(c, seed + 3, 690, 25, Hsv(0.24f, 0.5f, 0.6f), Hsv(0.28f, 0.65f, 0.5f), 0.5f);
    // Fields in strips across the valley floor.
    Paint(c, 0, 700, int(S), 900, [&](float x, float y) {
        // Multiplying y by 3 makes the cells 120 px wide but about 40 px high, the flat strips of
        // fields seen from a distance.
        const Cell cell = Voronoi(x, y * 3, 120, seed + 4);
        // One hash per cell drives hue, saturation and furrow width together, so a field is
        // uniform: h = 0 is a pale straw tone with narrow stripes, h = 1 a fuller green with wide
        // ones.
        const float h = Hash01(cell.ix, cell.iy, seed + 5);
        const Rgba col = Hsv(0.12f + 0.18f * h, 0.4f + 0.3f * h, 0.55f + 0.3f * Hash01(cell.ix, cell.iy, seed + 6));
        const float stripes = 0.9f + 0.1f * std::sin((x + y * 2) / (4 + 6 * h));
        // The brightness falls to 0.7 at cell borders, which draws the boundaries between the
        // fields.
        const float fence = Smooth(0, 3, cell.edge());
        // The alpha is 0 at y = 700 and y = 900 and at most 0.9 between them, so the fields melt
        // into the meadow without a hard upper or lower edge.
        return WithAlpha(Scale(col, stripes * (0.7f + 0.3f * fence)),
                         0.9f * Smooth(700, 730, y) * (1 - Smooth(860, 900, y)));
    });
    // A river winding from the far end to the front.
    Canvas water = c;
    // The water fills the full width of a copy; the next step cuts the river's shape out of it, as
    // with the lake in LakeHouse.
    Water(water, seed + 7, 0, 640, S, S, Hsv(0.57f, 0.35f, 0.85f), Hsv(0.58f, 0.6f, 0.6f));
    Paint(c, 0, 650, int(S), int(S), [&](float x, float y) {
        const float t = (y - 650) / (S - 650);
        // The swing is multiplied by t, so the river is almost straight at the far end and winds
        // widest near the viewer.
        const float centre = 600 + 260 * std::sin(t * 5 + 1) * t + 40 * Fbm(t * 4, 0, seed + 8, 2);
        // Squaring t gives the perspective: the half width is 6 px at the far end, 33.5 px at t =
        // 0.5 and 116 px at the front.
        const float half = 6 + 110 * t * t;
        // The alpha goes from 1 to 0 over one pixel around the bank, which smooths the edge.
        return WithAlpha(water.get(int(x), int(y)), Clamp01(half - std::fabs(x - centre) + 0.5f));
    });
    for (int k = 0; k < 24; ++k) {
        // t is the same depth measure as the river's, so tree height follows the ground: 60 px at
        // y = 650 and 200 px more at the bottom edge.
        const float y = r.f(760, 1150), t = (y - 650) / (S - 650);
        // Tree positions come from the two side bands, which leaves 400 to 800 free for the view
        // along the valley.
        const float x = r.chance(0.5f) ? r.f(0, 400) : r.f(800, 1200);
        Tree(c, r, x, y, 60 + 200 * t, Hsv(r.f(0.22f, 0.33f), 0.6f, 0.5f));
    }
    House(c, r, 300, 790, 60);
    House(c, r, 900, 820, 70);
    for (int k = 0; k < 7; ++k) Bird(c, r.f(100, 1100), r.f(80, 350), r.f(8, 16), {0.2f, 0.2f, 0.25f, 1});
}

void GardenFence(Canvas& c, Rng& r, uint32_t seed)
{
    Sky(c, seed, 560, DaySkyTop(r), DaySkyLow(r), 0.35f);
    Sun(c, r.f(200, 1000), 150, 50, {1, 0.9f, 0.5f, 1});
    Meadow(c, seed + 1, 470, 30, Hsv(0.22f, 0.5f, 0.65f), Hsv(0.27f, 0.6f, 0.55f), 0.5f);
    for (int k = 0; k < 7; ++k)
        Tree(c, r, r.f(0, S), 470 + r.f(0, 30), r.f(150, 260), Hsv(r.f(0.2f, 0.33f), 0.6f, 0.5f));
    // A second, nearer lawn starts at 700; the fence drawn after it stands in front and reaches
    // down to 760.
    Meadow(c, seed + 2, 700, 4, Hsv(0.26f, 0.6f, 0.5f), Hsv(0.28f, 0.7f, 0.45f), 1.2f);
    // The picket fence: weathered boards, each its own.
    c.fillRect(0, 560, S, 16, {0.9f, 0.9f, 0.86f, 1});
    // Both rails are drawn before the boards, so they show only in the gaps between them.
    c.fillRect(0, 660, S, 16, {0.9f, 0.9f, 0.86f, 1});
    // Boards are 30 px wide on a step of 46, which leaves gaps of 16 px.
    for (float x = 8; x < S; x += 46) {
        // x grows by 46 per board, so the seeds s2 and s2 + 1 are not shared with another board
        // and the grain does not repeat.
        const uint32_t s2 = uint32_t(x) + seed;
        // One draw per board shifts its whole top by up to 6 px, so the fence line looks uneven.
        // It has to stay outside the pixel function, or the shift would change from pixel to
        // pixel.
        const float h = r.f(-6, 6);
        Paint(c, int(x), int(480 + h), int(x + 30), 760, [&](float px, float py) {
            // The distance from the board's middle gives a pointed top: the tip at px = x + 15
            // lies at 480 + h, the corners 15 px lower.
            const float top = 480 + h + std::fabs(px - x - 15);
            if (py < top) return Rgba{0, 0, 0, 0};
            const float grain =
                0.85f + 0.1f * Fbm((px - x) / 4, py / 60, s2, 3) + 0.06f * Noise(px / 2, py / 14, s2 + 1);
            // The brightness rises from 0.8 at the left side of the board to 1.0 at the right, as
            // if lit from that side.
            return Scale(Rgba{0.95f, 0.94f, 0.9f, 1}, grain * (0.8f + 0.2f * (px - x) / 30));
        });
    }
    // Climbing roses over the fence.
    for (int k = 0; k < 60; ++k) {
        // The leaves fill the same band, 470 to 700, as the roses and come first, so the blooms
        // lie on top of them.
        const float x = r.f(0, S), y = r.f(470, 700);
        c.fillCircle(x, y, r.f(10, 22), Hsv(r.f(0.28f, 0.36f), 0.6f, r.f(0.3f, 0.5f)));
    }
    for (int k = 0; k < 70; ++k) {
        const float x = r.f(0, S), y = r.f(470, 700), s = r.f(7, 13);
        // Three in five roses are red, the others orange to yellow.
        const Rgba rose = Hsv(r.chance(0.6f) ? r.f(0.95f, 1.02f) : r.f(0.08f, 0.14f), r.f(0.5f, 0.8f), 0.95f);
        c.fillCircle(x, y, s, rose);
        // A darker ring at 55% of the radius suggests the inner petals.
        c.strokeCircle(x, y, s * 0.55f, 2, Scale(rose, 0.7f));
    }
    Flowers(c, r, 760, 1170, 60, 14);
    // A watering can.
    c.fillRoundRect(820, 950, 150, 120, 20, {0.3f, 0.55f, 0.7f, 1});
    // The spout starts at x = 960, 10 px inside the body that ends at 970, so the two join.
    c.line(960, 980, 1060, 920, 12, {0.3f, 0.55f, 0.7f, 1});
    c.strokeCircle(880, 940, 40, 8, {0.25f, 0.45f, 0.6f, 1});
    for (int k = 0; k < 4; ++k) Butterfly(c, r, r.f(100, 1100), r.f(300, 900), r.f(14, 22));
}

void MainStreet(Canvas& c, Rng& r, uint32_t seed)
{
    Sky(c, seed, 900, DaySkyTop(r), DaySkyLow(r), 0.5f);
    float x = -r.f(0, 30);
    while (x < S) {
        const float w = r.f(150, 240), h = r.f(420, 640);
        Building(c, r, x, 900, w, h, Hsv(r.f(0, 1), r.f(0.2f, 0.45f), r.f(0.65f, 0.9f)), 0);
        // Shop sign with lettering bars.
        const Rgba sign = Hsv(r.f(0, 1), 0.7f, 0.6f);
        // The sign is inset by 15 px on both sides, so it stays within its own facade.
        c.fillRoundRect(x + 15, 800, w - 30, 36, 6, sign);
        // The number of bars follows the width: w = 150 gives int(90 / 18) = 5, the last ending at
        // x + 112, well inside the sign's right end at x + 135.
        for (int k = 0; k < int((w - 60) / 18); ++k) c.fillRect(x + 28 + k * 18, 810, 12, r.f(12, 18), {1, 1, 0.9f, 1});
        x += w + r.f(2, 6);
    }
    // Pavement, road with markings, cars and lamp posts.
    Paint(c, 0, 900, int(S), int(S), [&](float px, float py) {
        if (py < 960) {
            // Slabs are 60 px long in rows of 30. Every second row is shifted by 30, so the
            // upright joints of the two rows do not line up; joints are 2 px wide.
            const bool joint = std::fmod(px + (int(py / 30) % 2) * 30, 60.0f) < 2 || std::fmod(py, 30.0f) < 2;
            return Scale(Rgba{0.75f, 0.73f, 0.7f, 1},
                         (joint ? 0.8f : 1.0f) * (0.9f + 0.1f * Fbm(px / 50, py / 20, seed + 3, 3)));
        }
        // Soft noise gives worn patches and a hash for each pixel adds the fine grit.
        Rgba asphalt = Scale(Rgba{0.32f, 0.32f, 0.35f, 1}, 0.85f + 0.2f * Fbm(px / 30, py / 30, seed + 4, 4) +
                                                               0.08f * Hash01(int(px), int(py), seed));
        // The lane marking is a band nearly 12 px high, broken into dashes of 80 px with gaps of
        // 60.
        if (py > 1070 && py < 1082 && std::fmod(px, 140.0f) < 80) asphalt = {0.95f, 0.92f, 0.75f, 1};
        return asphalt;
    });
    for (int k = 0; k < 5; ++k) {
        const float cx = r.f(0, 1050), cy = r.f(990, 1130);
        const Rgba car = Hsv(r.f(0, 1), 0.75f, 0.85f);
        c.fillRoundRect(cx, cy, 160, 45, 12, car);
        // The cabin reaches from cy - 32 to cy + 8 and so overlaps the body by 8 px. The windows
        // come after it, or it would hide them.
        c.fillRoundRect(cx + 30, cy - 32, 95, 40, 12, Scale(car, 0.9f));
        c.fillRect(cx + 40, cy - 24, 34, 24, {0.7f, 0.85f, 0.95f, 1});
        c.fillRect(cx + 80, cy - 24, 36, 24, {0.7f, 0.85f, 0.95f, 1});
        for (int w = 0; w < 2; ++w) {
            // The wheels are centred on the lower edge of the body at cy + 45, so half of each
            // stands out below.
            c.fillCircle(cx + 35 + w * 90, cy + 45, 18, {0.1f, 0.1f, 0.1f, 1});
            c.fillCircle(cx + 35 + w * 90, cy + 45, 8, {0.7f, 0.7f, 0.7f, 1});
        }
        // The single headlight sits at the right end, so all the cars face right.
        c.fillCircle(cx + 155, cy + 12, 6, {1, 0.95f, 0.6f, 1});
    }
    for (int k = 0; k < 5; ++k) {
        // The posts stand at y = 955, just inside the pavement that ends at 960.
        const float lx = 120 + k * 240;
        c.line(lx, 955, lx, 760, 6, {0.2f, 0.25f, 0.2f, 1});
        c.fillRoundRect(lx - 14, 745, 28, 22, 6, {0.2f, 0.25f, 0.2f, 1});
        c.fillCircle(lx, 758, 8, {1, 0.95f, 0.7f, 1});
    }
    for (int k = 0; k < 12; ++k) {  // people on the pavement
        // py is the height of the feet; its range keeps them on the pavement. People are drawn
        // last and pass in front of the lamp posts.
        const float px = r.f(20, 1180), py = r.f(925, 955);
        const Rgba coat = Hsv(r.f(0, 1), 0.6f, 0.6f);
        c.fillRoundRect(px - 8, py - 50, 16, 40, 6, coat);
        c.fillCircle(px, py - 58, 7, {0.9f, 0.75f, 0.6f, 1});
        // The legs start 2 px above the lower end of the coat, so no gap opens between them.
        c.line(px - 4, py - 12, px - 5, py, 4, {0.2f, 0.2f, 0.3f, 1});
        c.line(px + 4, py - 12, px + 5, py, 4, {0.2f, 0.2f, 0.3f, 1});
    }
}

void PineForest(Canvas& c, Rng& r, uint32_t seed)
{
    Sky(c, seed, 600, Hsv(0.55f, 0.35f, 0.8f), Hsv(0.12f, 0.2f, 0.97f), 0.3f);
    Sun(c, r.f(400, 800), 330, 45, {1, 0.95f, 0.75f, 1}, 5);
    // Ridges of pines fading into mist, nearer ones darker and larger.
    for (int layer = 0; layer < 5; ++layer) {
        // t goes from 0 for the farthest ridge to 1 for the nearest. Over the five layers base
        // goes from 380 to 940 and size from 90 to 410.
        const float t = layer / 4.0f, base = 380 + layer * 140, size = 90 + layer * 80;
        const Rgba col = Mix(Hsv(0.55f, 0.2f, 0.75f), Hsv(0.36f, 0.65f, 0.28f), t);
        // A seed of its own gives each ridge a different outline. The band ends at base + 200,
        // below the start of the next ridge, so the next one covers its lower end.
        Meadow(c, seed + 10 + uint32_t(layer), base + size * 0.1f, 20, col, Scale(col, 0.9f), 0.2f * t, base + 200);
        // The step is a quarter to just under half of the tree size, so the pines overlap into a
        // closed stand. It is at least 22.5 px, so the loop ends.
        for (float x = -20; x < S + 20; x += size * r.f(0.25f, 0.45f))
            Pine(c, r, x, base + r.f(0, size * 0.2f), size * r.f(0.8f, 1.3f), Scale(col, r.f(0.85f, 1.1f)));
    }
    // Sunbeams slanting through the trees.
    Paint(c, 0, 300, int(S), int(S), [&](float x, float y) {
        // The noise depends on a single slanted coordinate, so it is constant along lines that
        // move 0.45 px to the left for each px down. Those lines are the beams, and the Smooth
        // thresholds keep just the stronger ones.
        const float b = Smooth(0.55f, 0.95f, Noise((x + (y - 300) * 0.45f) / 55, 0.5f, seed + 20));
        // The beams are at most 18% opaque and fade with height, reaching 0 at y = 1200.
        return Rgba{1, 0.95f, 0.75f, 0.18f * b * (1 - (y - 300) / 900)};
    });
    // Forest floor: needles, ferns, mushrooms.
    Meadow(c, seed + 30, 1060, 15, Hsv(0.08f, 0.5f, 0.4f), Hsv(0.07f, 0.55f, 0.3f), 0.8f);
    for (int k = 0; k < 14; ++k) {
        const float fx = r.f(0, S), fy = r.f(1080, 1190), s = r.f(40, 80);
        // Nine fronds fan out from one root. The outer ones spread more and rise less: l = 4 ends
        // 0.8 s to the side at 0.52 s height, the middle one at full height s.
        for (int l = -4; l <= 4; ++l)
            c.line(fx, fy, fx + l * s * 0.2f, fy - s * (1 - std::fabs(l) * 0.12f), 3,
                   Hsv(0.3f, 0.7f, r.f(0.35f, 0.6f)));
    }
    for (int k = 0; k < 9; ++k) {
        const float mx = r.f(0, S), my = r.f(1100, 1190), s = r.f(14, 26);
        c.fillRect(mx - s * 0.2f, my - s, s * 0.4f, s, {0.95f, 0.92f, 0.85f, 1});
        // The cap's lower edge lies at the top of the stem, my - s, and its peak 0.8 s above that.
        c.fillPolygon({mx - s, my - s, mx, my - s * 1.8f, mx + s, my - s}, {0.85f, 0.15f, 0.1f, 1});
        for (int d = 0; d < 3; ++d)
            c.fillCircle(mx + r.f(-0.5f, 0.5f) * s, my - s * r.f(1.1f, 1.5f), s * 0.1f, {1, 1, 1, 1});
    }
}

void Butterflies(Canvas& c, Rng& r, uint32_t seed)
{
    // A soft out-of-focus meadow behind: blurred discs of colour on green.
    Paint(c, 0, 0, int(S), int(S), [&](float x, float y) {
        const float n = Fbm(x / 300, y / 300, seed, 4), leaves = Fbm(x / 70, y / 70, seed + 9, 4);
        // The pale blue share is 0.6 at the top edge and falls to 0 at 60% of the height, so only
        // the upper part looks like sky.
        return Mix(Hsv(0.28f + 0.03f * leaves, 0.5f, 0.55f + 0.2f * n + 0.08f * leaves), Hsv(0.55f, 0.3f, 0.9f),
                   Clamp01(0.6f - y / S));
    });
    // The discs are 12 to 30% opaque, so they blend where they overlap, which gives the blurred
    // look. The meadow after them covers those in the lower part.
    for (int k = 0; k < 170; ++k)
        c.fillCircle(r.f(0, S), r.f(0, S), r.f(15, 70),
                     Hsv(r.f(0, 1), r.f(0.2f, 0.6f), r.f(0.7f, 1), r.f(0.12f, 0.3f)));
    Meadow(c, seed + 1, 820, 30, Hsv(0.26f, 0.55f, 0.55f), Hsv(0.3f, 0.7f, 0.4f), 1.2f);
    // Big daisies and cosmos on tall stems, then the butterflies.
    for (int k = 0; k < 26; ++k) {
        const float x = r.f(0, S), y = r.f(380, 1100), s = r.f(22, 46);
        // The stem starts at the flower's centre and runs off the bottom edge; the petals are
        // drawn afterwards and cover its top.
        c.line(x, y, x + r.f(-40, 40), S, 5, Hsv(0.3f, 0.6f, 0.4f));
        const Rgba petal = r.chance(0.4f) ? Rgba{1, 1, 0.97f, 1} : Hsv(r.f(0.8f, 1.0f), r.f(0.3f, 0.7f), 0.95f);
        const int petals = r.i(8, 14);
        for (int p = 0; p < petals; ++p) {
            // The petals are spread evenly around the circle, then each is turned by up to 0.1
            // radians so that the flower looks grown.
            const float a = p * 2 * kPi / petals + r.f(-0.1f, 0.1f);
            // A petal is a kite: the centre, two shoulders 0.18 radians to either side at 1.1 s,
            // and the tip at 1.35 s.
            c.fillPolygon({x, y, x + std::cos(a - 0.18f) * s * 1.1f, y + std::sin(a - 0.18f) * s * 1.1f,
                           x + std::cos(a) * s * 1.35f, y + std::sin(a) * s * 1.35f, x + std::cos(a + 0.18f) * s * 1.1f,
                           y + std::sin(a + 0.18f) * s * 1.1f},
                          Scale(petal, r.f(0.85f, 1.02f)));
        }
        // The yellow disc hides the point where the petals meet.
        c.fillCircle(x, y, s * 0.35f, {0.95f, 0.7f, 0.1f, 1});
        for (int d = 0; d < 12; ++d)
            c.fillCircle(x + r.f(-0.25f, 0.25f) * s, y + r.f(-0.25f, 0.25f) * s, s * 0.05f, {0.6f, 0.35f, 0.05f, 1});
    }
    for (int k = 0; k < 16; ++k) Butterfly(c, r, r.f(60, 1140), r.f(60, 1000), r.f(22, 60));
}

void CityLights(Canvas& c, Rng& r, uint32_t seed)
{
    Sky(c, seed, 760, Hsv(0.67f, 0.7f, 0.1f), Hsv(0.72f, 0.45f, 0.35f), 0.25f, {0.45f, 0.4f, 0.6f, 1},
        {0.15f, 0.12f, 0.25f, 1});
    Stars(c, r, 0, 520, 260, 0.9f);
    Moon(c, r, r.f(150, 1050), 150, 48);
    float x = -r.f(0, 30);
    while (x < S) {
        const float w = r.f(70, 140), h = r.f(260, 560);
        // The last argument is 1 for this night scene, about a half in TownAtDusk and 0 in the
        // daytime streets.
        Building(c, r, x, 760, w, h, Hsv(r.f(0.55f, 0.75f), 0.25f, 0.4f), 1);
        if (r.chance(0.3f)) {  // a blinking mast light
            // The mast rises 60 px from the roof at 760 - h, and the red light sits on its tip.
            c.line(x + w / 2, 760 - h, x + w / 2, 700 - h, 2, {0.5f, 0.5f, 0.55f, 1});
            Sun(c, x + w / 2, 700 - h, 4, {1, 0.2f, 0.2f, 1}, 4);
        }
        x += w + r.f(0, 10);
    }
    // A bridge with lamps across the river, and the river mirroring the lights.
    c.fillRect(0, 745, S, 18, {0.12f, 0.12f, 0.16f, 1});
    // The lamps use the same 50 + k * 100 as the piers below, so each lamp stands above a pier.
    for (int k = 0; k < 12; ++k) Sun(c, 50 + k * 100, 738, 5, {1, 0.85f, 0.5f, 1}, 4);
    // The reflection has to come after the buildings, sky lights and lamps, since it can only
    // mirror what is already on the canvas. 754 is the middle of the bridge deck, which spans 745
    // to 763; the water starts at its lower edge.
    Reflect(c, seed + 3, 754, 0, 763, S, S, Hsv(0.65f, 0.6f, 0.18f), 0.3f);
    // The piers follow the reflection, which would otherwise paint over them.
    for (int k = 0; k < 12; ++k) c.fillRect(50 + k * 100 - 8, 763, 16, 40, {0.1f, 0.1f, 0.14f, 1});
    for (int k = 0; k < 60; ++k) {  // long glints of the lights on the water
        const float gx = r.f(0, S), gy = r.f(820, 1180);
        // The two ends are drawn separately, so a glint reaches 10 to 40 px to each side and is
        // rarely symmetrical.
        c.line(gx - r.f(10, 40), gy, gx + r.f(10, 40), gy, r.f(1.5f, 3),
               Hsv(r.f(0.08f, 0.15f), 0.5f, 1, r.f(0.3f, 0.7f)));
    }
}

void MountainLake(Canvas& c, Rng& r, uint32_t seed)
{
    Sky(c, seed, 640, Hsv(0.6f, 0.6f, 0.7f), Hsv(0.55f, 0.2f, 0.98f), 0.4f);
    Mountains(c, seed + 1, 600, 480, Hsv(0.62f, 0.18f, 0.5f), 0.45f, 1.4f);
    Mountains(c, seed + 2, 656, 276, Hsv(0.35f, 0.3f, 0.35f), 0.95f, 0.8f);
    // The trees stand along the waterline at about 650 and must precede Reflect to appear in the
    // lake.
    for (float x = -10; x < S; x += r.f(18, 40))
        Pine(c, r, x, 650 + r.f(-5, 5), r.f(50, 110), Hsv(0.36f, 0.55f, r.f(0.22f, 0.35f)));
    // The water reaches down to 1040, past the start of the pebbles near 1000, so no gap opens
    // where the shore line dips.
    Reflect(c, seed + 3, 652, 0, 652, S, 1040, Hsv(0.56f, 0.5f, 0.45f), 0.3f);
    // The near shore: pebbles, grass, a canoe.
    Paint(c, 0, 980, int(S), int(S), [&](float x, float y) {
        const float top = 1000 + 25 * Fbm(x / 200, 0, seed + 4, 3);
        if (y < top) return Rgba{0, 0, 0, 0};
        // Unlike the cobbles and fields of other scenes, both axes have the same scale here, so
        // the pebbles come out about as high as wide.
        const Cell cell = Voronoi(x, y, 18, seed + 5);
        const float h = Hash01(cell.ix, cell.iy, seed + 6);
        // Darkening towards the cell border gives each pebble a rounded look.
        const float round = Smooth(0, 4, cell.edge());
        return Scale(Hsv(0.08f, 0.15f + 0.2f * h, 0.45f + 0.35f * h), 0.55f + 0.45f * round);
    });
    Meadow(c, seed + 7, 1110, 30, Hsv(0.25f, 0.55f, 0.5f), Hsv(0.27f, 0.6f, 0.45f), 1);
    c.fillPolygon({500, 985, 820, 985, 790, 1010, 530, 1010}, {0.8f, 0.4f, 0.15f, 1});
    c.line(560, 960, 700, 1030, 6, {0.55f, 0.35f, 0.2f, 1});
    for (int k = 0; k < 5; ++k) Bird(c, r.f(100, 1100), r.f(60, 250), r.f(8, 16), {0.2f, 0.2f, 0.25f, 1});
}

void TulipRows(Canvas& c, Rng& r, uint32_t seed)
{
    Sky(c, seed, 470, DaySkyTop(r), DaySkyLow(r), 0.5f);
    // vx is where all tulip rows meet on the horizon.
    const float horizon = 470, vx = r.f(450, 750);
    // A windmill on the horizon.
    const float mx = vx < 600 ? 950 : 250;
    c.fillPolygon({mx - 40, horizon, mx - 25, horizon - 180, mx + 25, horizon - 180, mx + 40, horizon},
                  {0.55f, 0.4f, 0.3f, 1});
    c.fillPolygon({mx - 30, horizon - 180, mx, horizon - 215, mx + 30, horizon - 180}, {0.35f, 0.25f, 0.2f, 1});
    for (int k = 0; k < 4; ++k) {
        // The four arms are a quarter turn apart; the 0.4 radians tilt the cross so that it does
        // not stand upright.
        const float a = 0.4f + k * kPi / 2;
        const float ex = mx + std::cos(a) * 150, ey = horizon - 190 + std::sin(a) * 150;
        c.line(mx, horizon - 190, ex, ey, 5, {0.3f, 0.2f, 0.15f, 1});
        // (nx, ny) is perpendicular to the arm and 22 px long. The sail is the strip between the
        // arm and its copy moved by this vector, from 40 px out to the tip.
        const float nx = -std::sin(a) * 22, ny = std::cos(a) * 22;
        c.fillPolygon({mx + std::cos(a) * 40, horizon - 190 + std::sin(a) * 40, ex, ey, ex + nx, ey + ny,
                       mx + std::cos(a) * 40 + nx, horizon - 190 + std::sin(a) * 40 + ny},
                      {0.92f, 0.9f, 0.85f, 0.9f});
    }
    for (int k = 0; k < 8; ++k) Tree(c, r, r.f(0, S), horizon + 4, r.f(40, 80), Hsv(0.3f, 0.6f, 0.4f));
    // Rows of tulips converging on the vanishing point, soil furrows between.
    const Rgba colours[] = {Hsv(0.99f, 0.85f, 0.9f), Hsv(0.14f, 0.85f, 0.98f), Hsv(0.92f, 0.55f, 0.95f),
                            Hsv(0.78f, 0.6f, 0.7f),  Hsv(0.06f, 0.85f, 0.95f), {0.98f, 0.97f, 0.95f, 1}};
    const int rows = 22;
    Paint(c, 0, int(horizon), int(S), int(S), [&](float x, float y) {
        const float depth = (y - horizon) / (S - horizon);
        // Dividing by depth makes the rows converge: a row is 160 px wide at the bottom edge, 80
        // px at half depth, and x = vx always gives u = 11. The 0.02 avoids a division by zero on
        // the horizon line.
        const float u = (x - vx) / std::max(0.02f, depth) / 160 + rows / 2.0f;  // row coordinate
        // floor rather than a plain cast, which would round towards zero and merge the rows on
        // both sides of 0.
        const int row = int(std::floor(u));
        const float f = u - row;
        const uint32_t rs = uint32_t(row + 100);
        // The first 28% of each row is the soil furrow; its noise gets coarser with depth, like
        // the ground seen closer.
        if (f < 0.28f)
            return Scale(Rgba{0.45f, 0.3f, 0.2f, 1},
                         0.7f + 0.3f * Fbm(x / (8 + 30 * depth), y / (4 + 20 * depth), seed + rs, 3));
        // row is negative far to the left, where % gives a negative result. Adding 6 and taking
        // the remainder again keeps the index in 0 to 5: row = -1 gives 5.
        const Rgba base = colours[(row % 6 + 6) % 6];
        // The noise cells grow from 4 by 3 px at the horizon to 32 by 21 px at the front, so the
        // blossoms follow the perspective.
        const float blossom = Noise(x / (4 + 28 * depth), y / (3 + 18 * depth), seed + rs * 7);
        // leaf moves from green beside the furrow to petal colour. With blossom at 0 it starts at
        // f = 0.28 + 0.3 / 1.4, about 0.49, and is full at about 0.71; the noise makes that border
        // ragged.
        const float leaf = Smooth(0.3f, 0.6f, (f - 0.28f) * 1.4f + 0.2f * blossom);
        Rgba col = Mix(Hsv(0.3f, 0.6f, 0.45f), Scale(base, 0.8f + 0.25f * blossom), leaf);
        return Scale(col, 0.9f + 0.1f * Fbm(x / 90, y / 40, seed + 3, 3));
    });
    // Close tulips at the bottom edge.
    for (int k = 0; k < 30; ++k) {
        const float x = r.f(0, S), y = r.f(1060, 1180), s = r.f(14, 26);
        // The index range matches the six entries of colours, as does the 6 in the row lookup
        // above; all three change together.
        const Rgba col = colours[r.i(0, 5)];
        c.line(x, y, x, y + 80, 5, {0.25f, 0.5f, 0.2f, 1});
        c.fillRoundRect(x - s * 0.6f, y - s, s * 1.2f, s * 1.4f, s * 0.5f, col);
        // The zigzag adds two petal tips above the rounded cup, slightly darker so that they stand
        // out from it.
        c.fillPolygon({x - s * 0.6f, y - s * 0.6f, x - s * 0.3f, y - s * 1.3f, x, y - s * 0.7f, x + s * 0.3f,
                       y - s * 1.3f, x + s * 0.6f, y - s * 0.6f},
                      Scale(col, 0.9f));
    }
}

void HarbourRoad(Canvas& c, Rng& r, uint32_t seed)
{
    Sky(c, seed, 420, DaySkyTop(r), DaySkyLow(r), 0.45f);
    Meadow(c, seed + 1, 300, 60, Hsv(0.27f, 0.4f, 0.5f), Hsv(0.27f, 0.5f, 0.45f), 0.2f);
    // A row of narrow, colourful quay houses.
    float x = -r.f(0, 20);
    while (x < S) {
        const float w = r.f(80, 130), h = r.f(200, 300);
        Building(c, r, x, 560, w, h, Hsv(r.f(0, 1), r.f(0.35f, 0.6f), r.f(0.75f, 0.95f)), 0);
        // No gap is added, so the quay houses stand wall to wall.
        x += w;
    }
    // The road along the quay, bollards and a stone edge.
    Paint(c, 0, 560, int(S), 660, [&](float px, float py) {
        // The strip below 640 is the quay's edge, in blocks 70 px long; above it lies the cobbled
        // road.
        if (py > 640) {
            const bool joint = std::fmod(px, 70.0f) < 2.5f;
            return Scale(Rgba{0.6f, 0.58f, 0.55f, 1},
                         (joint ? 0.7f : 1.0f) * (0.85f + 0.15f * Fbm(px / 25, py / 10, seed + 2, 3)));
        }
        const Cell cell = Voronoi(px, py * 1.5f, 16, seed + 3);
        return Scale(Rgba{0.5f, 0.46f, 0.44f, 1},
                     (0.7f + 0.3f * Hash01(cell.ix, cell.iy, seed + 4)) * (0.6f + 0.4f * Smooth(0, 2, cell.edge())));
    });
    // The start of 40 and the step of 150 are repeated in the rope formula further down and must
    // match it.
    for (float bx = 40; bx < S; bx += 150) {
        c.fillRoundRect(bx, 610, 22, 34, 6, {0.15f, 0.15f, 0.18f, 1});
        c.fillRect(bx - 4, 612, 30, 6, {0.15f, 0.15f, 0.18f, 1});
    }
    Water(c, seed + 5, 0, 660, S, S, Hsv(0.5f, 0.55f, 0.55f), Hsv(0.55f, 0.7f, 0.45f));
    // The mirrored houses cover only the upper water, down to 820; the plain water painted before
    // stays visible below.
    Reflect(c, seed + 6, 655, 0, 660, S, 820, Hsv(0.52f, 0.6f, 0.5f), 0.45f);
    // Moored boats with ropes to the bollards, gulls above.
    for (int k = 0; k < 5; ++k) {
        // Boats lower in the picture are nearer and larger: wy = 760 gives s = 75, wy = 1060 gives
        // 150.
        const float bx = 120 + k * 240 + r.f(-40, 40), wy = 760 + r.f(0, 300), s = 60 + (wy - 700) * 0.25f;
        SailBoat(c, r, bx, wy, s, Hsv(r.f(0, 1), 0.6f, 0.7f), {0.97f, 0.95f, 0.9f, 1});
        // The rope runs to the nearest bollard: bx = 400 gives round(2.4) = 2, so x = 40 + 300 +
        // 11 = 351, where 11 is half the bollard's width.
        c.line(bx - s, wy - s * 0.1f, 40 + 150 * std::round((bx - 40) / 150) + 11, 640, 2, {0.8f, 0.75f, 0.6f, 1});
    }
    for (int k = 0; k < 9; ++k) Bird(c, r.f(60, 1140), r.f(60, 420), r.f(10, 20), {0.95f, 0.95f, 0.95f, 1});
}

void GreenHills(Canvas& c, Rng& r, uint32_t seed)
{
    Sky(c, seed, 520, DaySkyTop(r), DaySkyLow(r), 0.65f);
    const int layers = 5;
    for (int k = 0; k < layers; ++k) {
        const float t = float(k) / (layers - 1), y0 = 380 + k * 150;
        const Rgba far = Mix(Hsv(0.3f, 0.3f, 0.7f), Hsv(0.24f + 0.03f * k, 0.65f, 0.55f), t);
        // A hill's band ends 300 px below y0 while the next hill starts only 150 px lower, so the
        // bands overlap. The last hill passes -1 instead of a lower limit.
        Meadow(c, seed + 10 + uint32_t(k), y0, 40 + 20 * t, far, Scale(far, 0.85f), 0.15f + 0.35f * t,
               k + 1 < layers ? y0 + 300 : -1);
        // Dry-stone walls and hedgerows following each hill.
        for (float x = 0; x < S; x += 5 + 8 * t) {
            // GroundTop gets the same seed, base and wave height as the Meadow call above, so the
            // wall follows the outline of this very hill. Changing one call without the others
            // would detach walls, trees and sheep from the ground.
            const float y = GroundTop(seed + 10 + uint32_t(k), x, y0, 40 + 20 * t) + 20 + 30 * t;
            c.fillCircle(x, y, 2 + 4 * t, Hsv(0.1f, 0.1f, r.f(0.5f, 0.75f)));
        }
        for (int n = 0; n < 4 + k * 2; ++n) {
            const float x = r.f(0, S), y = GroundTop(seed + 10 + uint32_t(k), x, y0, 40 + 20 * t) + 16 + 20 * t;
            // At t = 0 the random factor has no effect and the trees are all 30 px; on the front
            // hill they reach 114 to 174 px.
            Tree(c, r, x, y, 30 + 120 * t * r.f(0.7f, 1.2f), Hsv(r.f(0.22f, 0.33f), 0.6f, 0.45f));
        }
        for (int n = 0; n < 5 + k * 4; ++n) {  // sheep
            const float x = r.f(0, S),
                        y = GroundTop(seed + 10 + uint32_t(k), x, y0, 40 + 20 * t) + r.f(50, 140) * (0.4f + t);
            const float s = 5 + 16 * t;
            // Five overlapping discs form the wool; the head and two legs are drawn after them.
            for (int b = 0; b < 5; ++b)
                c.fillCircle(x + r.f(-0.6f, 0.6f) * s, y + r.f(-0.3f, 0.2f) * s, s * 0.55f, {0.96f, 0.95f, 0.9f, 1});
            c.fillCircle(x + s * 0.9f, y - s * 0.1f, s * 0.35f, {0.15f, 0.12f, 0.1f, 1});
            // On the far hills s * 0.15 drops below one pixel, 0.75 at s = 5, so the max keeps the
            // legs visible.
            c.line(x - s * 0.4f, y + s * 0.4f, x - s * 0.4f, y + s, std::max(1.0f, s * 0.15f), {0.15f, 0.12f, 0.1f, 1});
            c.line(x + s * 0.4f, y + s * 0.4f, x + s * 0.4f, y + s, std::max(1.0f, s * 0.15f), {0.15f, 0.12f, 0.1f, 1});
        }
    }
    // A lane winding up the front hill.
    for (int k = 0; k < 80; ++k) {
        const float t = k / 80.0f;
        // Overlapping discs make up the lane. Radius and swing shrink with 1 - t: the radius is 44
        // px at the bottom edge, 24 px halfway and under 5 px at the end.
        c.fillCircle(600 + 300 * std::sin(t * 6) * (1 - t), S - t * 420, 40 * (1 - t) + 4, {0.76f, 0.68f, 0.52f, 0.5f});
    }
}

void SummerGarden(Canvas& c, Rng& r, uint32_t seed)
{
    Sky(c, seed, 420, DaySkyTop(r), DaySkyLow(r), 0.4f);
    Sun(c, r.f(150, 1050), 120, 55, {1, 0.92f, 0.55f, 1});
    for (int k = 0; k < 10; ++k)
        Tree(c, r, k * 130 + r.f(-30, 30), 390, r.f(180, 280), Hsv(r.f(0.22f, 0.33f), 0.65f, 0.5f));
    Meadow(c, seed + 1, 390, 6, Hsv(0.26f, 0.55f, 0.6f), Hsv(0.28f, 0.6f, 0.5f), 0.9f);
    // A pond with lily pads and a little bridge; a gazebo beside it.
    const float px = 420, py = 760, rx = 330, ry = 150;
    Canvas pond = c;
    // The water is painted into a copy of the scene and cut to an oval below, in the same way as
    // the lake in LakeHouse.
    Water(pond, seed + 2, 0, 600, S, 920, Hsv(0.5f, 0.5f, 0.6f), Hsv(0.52f, 0.6f, 0.45f), 0.6f);
    Paint(c, int(px - rx), int(py - ry), int(px + rx) + 1, int(py + ry) + 1, [&](float x, float y) {
        const float e = Len((x - px) / rx, (y - py) / ry) - 1 + 0.05f * Fbm(x / 50, y / 30, seed + 3, 3);
        return WithAlpha(pond.get(int(x), int(y)), Clamp01(-e * ry + 0.5f));
    });
    for (int k = 0; k < 22; ++k) {
        // The square root spreads the pads evenly over the area; a plain random radius would crowd
        // them in the middle. The largest value, sqrt(0.8), about 0.89, keeps their centres away
        // from the bank.
        const float a = r.f(0, 2 * kPi), d = std::sqrt(r.f(0, 0.8f));
        const float lx = px + std::cos(a) * rx * d, ly = py + std::sin(a) * ry * d, s = r.f(14, 26);
        // The pads are flattened by 1.8 because the pond is seen at a slant.
        Ellipse(c, lx, ly, s, s / 1.8f, Hsv(0.3f, 0.6f, r.f(0.45f, 0.6f)));
        if (r.chance(0.35f)) c.fillCircle(lx, ly - 4, s * 0.35f, Hsv(0.92f, 0.35f, 1));
    }
    // The gazebo.
    const float gx = 920, gy = 700;
    c.fillPolygon({gx - 140, gy - 220, gx, gy - 320, gx + 140, gy - 220}, {0.75f, 0.3f, 0.25f, 1});
    // The four posts span gx - 125 to gx + 127, within the roof's 140 px to either side.
    for (int k = 0; k < 4; ++k) c.fillRect(gx - 125 + k * 80, gy - 220, 12, 220, {0.95f, 0.95f, 0.92f, 1});
    c.fillRect(gx - 135, gy - 90, 270, 10, {0.95f, 0.95f, 0.92f, 1});
    for (int k = 0; k < 14; ++k) c.fillRect(gx - 130 + k * 19, gy - 90, 5, 90, {0.92f, 0.92f, 0.88f, 1});
    c.fillRect(gx - 150, gy, 300, 16, {0.7f, 0.65f, 0.6f, 1});
    // Borders of flowers and round shrubs.
    for (int k = 0; k < 10; ++k) {
        const float sx = r.f(0, S), sy = r.f(900, 1000), s = r.f(40, 70);
        // A shrub is a cluster of 20 discs in varying greens, wider than it is high.
        for (int b = 0; b < 20; ++b)
            c.fillCircle(sx + r.f(-s, s) * 0.7f, sy + r.f(-s, s) * 0.5f, s * r.f(0.2f, 0.4f),
                         Hsv(0.3f, 0.65f, r.f(0.3f, 0.55f)));
    }
    Flowers(c, r, 960, 1180, 90, 12);
    for (int k = 0; k < 4; ++k) Butterfly(c, r, r.f(100, 1100), r.f(420, 1100), r.f(14, 22));
}

}  // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. The scene functions are local to this unit and reachable only through their row, so
// a new scene needs both a function and a row.
const std::vector<SceneDef>& LandScenes()
{
    static const std::vector<SceneDef> kScenes = {
        {"lakehouse", "Lake house", "nature", &LakeHouse},
        {"flowerbeds", "Flower beds", "garden", &FlowerBeds},
        {"towndusk", "Town at dusk", "town", &TownAtDusk},
        {"valley", "Valley", "nature", &Valley},
        {"gardenfence", "Garden fence", "garden", &GardenFence},
        {"mainstreet", "Main street", "town", &MainStreet},
        {"pineforest", "Pine forest", "nature", &PineForest},
        {"butterflies", "Butterflies", "garden", &Butterflies},
        {"citylights", "City lights", "town", &CityLights},
        {"mountainlake", "Mountain lake", "nature", &MountainLake},
        {"tuliprows", "Tulip rows", "garden", &TulipRows},
        {"harbourroad", "Harbour road", "town", &HarbourRoad},
        {"greenhills", "Green hills", "nature", &GreenHills},
        {"summergarden", "Summer garden", "garden", &SummerGarden},
    };
    return kScenes;
}

}  // namespace assetmaker
