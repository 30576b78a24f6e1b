// The four layouts: every moved group lands inside its area, snapped groups
// stay, and the rings give each loose piece its own slot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "play/jigsaw/rules/Arrangements.h"
#include "play/jigsaw/rules/PlainGeometry.h"

using namespace Jigsaw;

namespace {

// A fixed sequence of non-negative numbers, so each case is the same every run.
RandomSource Lcg(uint32_t seed)
{
    // The generator state sits behind a shared pointer, so copies of the returned source advance
    // one common sequence instead of each restarting from the seed. It also lets the lambda change
    // the state without being mutable.
    auto state = std::make_shared<uint32_t>(seed);
    return [state]() {
        *state = *state * 1664525u + 1013904223u;
        // Dropping the lowest bit leaves at most 31 bits, so the cast to int cannot give a
        // negative number. The unsigned arithmetic of the step above wraps by definition when it
        // overflows.
        return static_cast<int>(*state >> 1);
    };
}

// side x side single pieces, front first in piece order; every seventh one snapped.
std::vector<ArrangeGroup> Singles(int side, bool someSnapped)
{
    std::vector<ArrangeGroup> groups;
    // The column is the outer loop, so piece (x, y) has index x * side + y. The size is read
    // before the push and equals the new group's index: 3, 10, 17 and so on are snapped. On side 3
    // that is only index 3, cell (1, 0).
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y) groups.push_back({someSnapped && groups.size() % 7 == 3, 1, x, y});
    return groups;
}

// The frame of the side (600 shrunk to a multiple of it) on a 960 x 960 board
// (the size of the backgrounds), layout scale 1.
ArrangeGeometry Geometry(int side, bool landscape = true)
{
    ArrangeGeometry g;
    g.side = side;
    // The integer division comes first on purpose: side 40 gives 15 * 40 = 600, while a side of 7
    // would give 85 * 7 = 595.
    g.frameWidth = g.frameHeight = static_cast<float>((600 / side) * side);
    g.centre = landscape ? PlainPoint(480, 320) : PlainPoint(320, 480);
    g.board = PlainSize(960, 960);
    g.landscape = landscape;
    return g;
}

// Half-open on both axes: the left and lower bounds belong to the box, the far ones do not. A box
// of width 800 from -100 therefore accepts x up to, but not including, 700.
bool Inside(const PlainPoint& p, float x0, float y0, float w, float h)
{
    return p.x >= x0 && p.x < x0 + w && p.y >= y0 && p.y < y0 + h;
}

}  // namespace

TEST(JigsawArrangements, ScatterStaysInTheScreenBox)
{
    for (int side : {3, 4, 40}) {
        ArrangeGeometry g = Geometry(side);
        std::vector<ArrangeGroup> groups = Singles(side, true);
        Targets t = Rearrange1(g, groups, Lcg(side));
        // An 800 x 640 box centred on the frame. With a frame of 600 the corner is ((600 - 800) /
        // 2, (600 - 640) / 2) = (-100, -20), in coordinates whose origin is the frame's corner.
        const int x0 = static_cast<int>((g.frameWidth - 800) / 2);
        const int y0 = static_cast<int>((g.frameHeight - 640) / 2);
        for (size_t i = 0; i < groups.size(); ++i) {
            // A snapped group must have no target at all. Asserting this for each index first
            // means a missing target for a loose group stops the test instead of being skipped by
            // the check below.
            ASSERT_EQ(t[i].has_value(), !groups[i].snapped);
            if (t[i]) {
                EXPECT_TRUE(Inside(*t[i], x0, y0, 800, 640)) << side << ": " << t[i]->x << "," << t[i]->y;
            }
        }
    }
}

TEST(JigsawArrangements, FourStripsSurroundTheFrameAndTakeTurns)
{
    for (bool landscape : {true, false})
        for (int side : {3, 4, 40}) {
            // Both orientations are run with the same pieces and seed, so only the centre and the
            // landscape flag differ between the two passes.
            ArrangeGeometry g = Geometry(side, landscape);
            std::vector<ArrangeGroup> groups = Singles(side, true);
            Targets t = Rearrange2(g, groups, Lcg(side + 9));
            for (size_t i = 0; i < groups.size(); ++i) {
                ASSERT_EQ(t[i].has_value(), !groups[i].snapped);
                if (!t[i]) continue;
                const PlainPoint p = *t[i];
                // The comparison is strict, so a target lying exactly on the frame's border counts
                // as outside: for a frame of 600, x = 0 and x = 599 pass, and 1 to 598 fail when y
                // is inside too.
                const bool inFrame = p.x > 0 && p.x < g.frameWidth - 1 && p.y > 0 && p.y < g.frameHeight - 1;
                EXPECT_FALSE(inFrame) << side << ": " << p.x << "," << p.y;
                // The board is 360 larger than the frame, which is 180 a side when shared evenly.
                // The box reaches 200 out on each side, from -200 to 800, and so leaves a little
                // slack.
                EXPECT_TRUE(Inside(p, -200, -200, g.frameWidth + 400, g.frameHeight + 400)) << p.x << "," << p.y;
            }
        }
}

TEST(JigsawArrangements, FourStripsOnABoardBarelyLargerThanTheFrame)
{
    // A 5:3 screen whose board is not enlarged: the margins would be 0 or less.
    ArrangeGeometry g = Geometry(3);
    // The height equals that of the frame, so (600 - 600) / 2 leaves no margin above or below,
    // while the width still leaves 200 on each side.
    g.board = PlainSize(1000, 600);
    std::vector<ArrangeGroup> groups = Singles(3, false);
    Targets t = Rearrange2(g, groups, Lcg(5));
    for (const auto& p : t) {
        ASSERT_TRUE(p.has_value());
        EXPECT_FALSE(p->x > 0 && p->x < 599 && p->y > 0 && p->y < 599) << "not dealt into the frame";
    }
}

TEST(JigsawArrangements, BorderSortPutsEachSideBesideItsEdge)
{
    for (int side : {3, 4, 40}) {
        ArrangeGeometry g = Geometry(side);
        std::vector<ArrangeGroup> groups = Singles(side, true);
        // On side 3 its column 2 is also the last column, so this group shows that the piece count
        // decides before the column does.
        groups.push_back({false, 5, 2, 1});  // a group goes inside
        Targets t = Rearrange3(g, groups, Lcg(side * 3));
        // Sides 3, 4 and 40 give cells of 200, 150 and 15. The band is one cell deep but at least
        // 50, so side 40 uses 50. The inner square is the frame less one cell on each side: 200,
        // 300 and 570.
        const int cell = 600 / side, band = cell > 50 ? cell : 50, inner = 600 - 2 * cell;
        const float x0 = static_cast<int>((g.frameWidth - inner) / 2),
                    y0 = static_cast<int>((g.frameHeight - inner) / 2);
        const float ox = static_cast<int>((g.frameWidth - 600) / 2), oy = static_cast<int>((g.frameHeight - 600) / 2);
        for (size_t i = 0; i < groups.size(); ++i) {
            const ArrangeGroup& a = groups[i];
            ASSERT_EQ(t[i].has_value(), !a.snapped);
            if (!t[i]) continue;
            const PlainPoint p = *t[i];
            // Both operands are integers, so a cell of 15 gives 7, not 7.5. The expected bands
            // start from this truncated half.
            const float half = cell / 2;
            bool ok;
            // The order of these cases matters. Groups come first, then columns, then rows, so a
            // corner piece belongs to the left or right band. For side 3 the left band runs from 0
            // - 100 - 200 + 1 = -299 up to -99, and the right one from 700 up to 900.
            if (a.pieceCount > 1)
                ok = Inside(p, x0, y0, inner, inner);
            else if (a.column == 0)
                ok = Inside(p, ox - half - band + 1, y0, band, inner);
            else if (a.column == side - 1)
                ok = Inside(p, ox + 600 + half, y0, band, inner);
            else if (a.row == 0)
                ok = Inside(p, x0, oy - half - band + 1, inner, band);
            else if (a.row == side - 1)
                ok = Inside(p, x0, oy + 600 + half, inner, band);
            else
                ok = Inside(p, x0, y0, inner, inner);
            EXPECT_TRUE(ok) << side << " (" << a.column << "," << a.row << "): " << p.x << "," << p.y;
        }
    }
}

TEST(JigsawArrangements, RingSlotsOfSideSix)
{
    // 36 pieces, landscape: rings of c = 120 around (0, 0); ring 0 holds 24 slots.
    std::vector<PlainPoint> slots = RingSlots(6, 36, true);
    ASSERT_EQ(slots.size(), 36u);
    EXPECT_EQ(slots[0], PlainPoint(-400, -360));
    EXPECT_EQ(slots[6], PlainPoint(-400, 360));
    EXPECT_EQ(slots[7], PlainPoint(400, -360));
    // The first two columns take 7 slots each, 0 to 13. The rows at y = 400 and y = -400 then take
    // 5 each, with x from -240 to 240 in steps of 120, which ends ring 0 at slot 23.
    EXPECT_EQ(slots[14], PlainPoint(-240, 400));
    EXPECT_EQ(slots[23], PlainPoint(240, -400));
    EXPECT_EQ(slots[24], PlainPoint(-520, -360)) << "ring 1: the left column of 7";
    EXPECT_EQ(slots[31], PlainPoint(520, -360));
    EXPECT_EQ(slots[35], PlainPoint(520, 120)) << "and 5 of the right column";
}

TEST(JigsawArrangements, RingsGiveEveryLoosePieceItsOwnSlotOutsideTheFrame)
{
    for (bool landscape : {true, false})
        for (int side : {3, 4, 40}) {
            ArrangeGeometry g = Geometry(side, landscape);
            std::vector<ArrangeGroup> groups = Singles(side, true);
            // Joined but not snapped: this layout must leave it where it is, because only single
            // loose pieces get a slot.
            groups.push_back({false, 3, 1, 1});
            Targets t = Rearrange5(g, groups, Lcg(side + 1));
            std::set<std::pair<float, float>> used;
            for (size_t i = 0; i < groups.size(); ++i) {
                const bool loose = groups[i].pieceCount == 1 && !groups[i].snapped;
                ASSERT_EQ(t[i].has_value(), loose);
                if (!loose) continue;
                // The insert reports false for a pair already present, so two pieces sharing one
                // slot fail here.
                EXPECT_TRUE(used.insert({t[i]->x, t[i]->y}).second) << "one piece a slot";
                // Shifts the origin to the middle of the 600 frame, so one distance test covers
                // all four sides.
                const PlainPoint p = *t[i] - PlainPoint(300, 300);
                // The larger of the two offsets measures distance in square rings. It must reach
                // half the frame plus a whole cell: 500 for side 3, 450 for side 4 and 315 for
                // side 40.
                EXPECT_TRUE(std::max(std::abs(p.x), std::abs(p.y)) >= 300 + 600 / side) << p.x << "," << p.y;
            }
        }
}

TEST(JigsawArrangements, OneGroupLeftIsNeverRearranged)
{
    // Nine pieces on side 3 are the whole puzzle in one group. It is not snapped, so only the
    // number of groups can be what keeps it in place.
    std::vector<ArrangeGroup> one = {{false, 9, 0, 0}};
    ArrangeGeometry g = Geometry(3);
    for (auto layout : {Rearrange1, Rearrange2, Rearrange3, Rearrange5}) {
        Targets t = layout(g, one, Lcg(1));
        // The result still has one entry per group, even when nothing moves.
        ASSERT_EQ(t.size(), 1u);
        EXPECT_FALSE(t[0].has_value());
    }
}

namespace {

// A digest of every target in order (x and y to a hundredth, a stay as -1):
// a change in the draws or in their order changes it.
uint64_t Digest(const Targets& targets)
{
    uint64_t h = 1469598103934665603ull;
    // Each value is mixed into the hash of everything before it, so swapping two targets alters
    // the result as well as changing one. Negative values convert to unsigned by wrapping, which
    // is well defined.
    auto mix = [&h](int64_t v) {
        h ^= static_cast<uint64_t>(v);
        h *= 1099511628211ull;
    };
    for (const auto& t : targets) {
        if (!t) {
            mix(-1);
            continue;
        }
        // Rounding to hundredths keeps tiny float differences out of the digest: 12.344 and
        // 12.3441 both mix 1234.
        mix(std::llround(t->x * 100));
        mix(std::llround(t->y * 100));
    }
    return h;
}

}  // namespace

// The layouts draw exactly as the game always has: the same seed gives the
// same places, draw for draw (saved habits and scripted runs rely on it).
TEST(JigsawArrangements, SeededLayoutsArePinnedDrawForDraw)
{
    // Of these 25 pieces, indexes 3, 10, 17 and 24 are snapped, so the pinned digests cover stays
    // as well as moves.
    const std::vector<ArrangeGroup> groups = Singles(5, true);
    const struct {
        const char* name;
        Targets (*layout)(const ArrangeGeometry&, const std::vector<ArrangeGroup>&, const RandomSource&);
        bool landscape;
        uint64_t digest;
    } cases[] = {
        {"scatter", Rearrange1, true, 0x5785d2894689945full},
        {"scatter portrait", Rearrange1, false, 0xa23881a7be63f8dfull},
        {"strips", Rearrange2, true, 0xb290bed85f864bebull},
        {"border sort", Rearrange3, true, 0x9c431bf45756eec7ull},
        {"rings", Rearrange5, true, 0x1e5b539e3f446597ull},
        {"rings portrait", Rearrange5, false, 0x429b04b57716aff7ull},
    };
    for (const auto& c : cases) {
        // Each case starts a new generator from the same seed, so no case depends on how many
        // draws an earlier one took.
        const Targets t = c.layout(Geometry(5, c.landscape), groups, Lcg(2024));
        EXPECT_EQ(Digest(t), c.digest) << c.name << ": the seeded layout must not change";
    }
}
