/*
 * Turns a list of groups into one target per group, with the random numbers passed in and no state
 * kept between calls. Each layout starts with an empty target for every group, so a group it
 * passes over stays where it is, and returns that list unchanged for fewer than two groups. The
 * work is done in whole units because Mod picks from integer ranges; results become floats at the
 * end. Rearrange5 takes its places from RingSlots and shuffles them, while the other three compute
 * a place from two draws per loose group.
 */
#include "play/jigsaw/rules/Arrangements.h"

#include <algorithm>
#include <utility>

namespace Jigsaw {

namespace {
// rand() % n for a positive n; the layouts never pass less than 1.
int Mod(int r, int n) { return n > 0 ? r % n : 0; }

bool Arranges(const std::vector<ArrangeGroup>& groups) { return groups.size() >= 2; }
}  // namespace

Targets Rearrange1(const ArrangeGeometry& g, const std::vector<ArrangeGroup>& groups, const RandomSource& rnd)
{
    Targets out(groups.size());
    if (!Arranges(groups)) {
        return out;
    }
    // With the centre at (480, 320), W is 960 and H 640; the longer axis loses 160, so W becomes
    // 800. For a 600 x 600 frame x0 is then -100 and y0 is -20, and targets fall in -100..699 by
    // -20..619.
    int W = static_cast<int>(2 * g.centre.x);
    int H = static_cast<int>(2 * g.centre.y);
    if (W > H) {
        W -= 160;
    } else {
        H -= 160;
    }
    const int x0 = static_cast<int>((g.frameWidth - W) * 0.5f);
    const int y0 = static_cast<int>((g.frameHeight - H) * 0.5f);
    for (size_t i = 0; i < groups.size(); ++i) {
        if (groups[i].snapped) {
            continue;
        }
        // x is drawn before y, and a snapped group draws nothing, so the same seed deals other
        // places to the groups behind one that has snapped since.
        int x = Mod(rnd(), W) + x0;
        int y = Mod(rnd(), H) + y0;
        out[i] = PlainPoint(static_cast<float>(x), static_cast<float>(y));
    }
    return out;
}

Targets Rearrange2(const ArrangeGeometry& g, const std::vector<ArrangeGroup>& groups, const RandomSource& rnd)
{
    Targets out(groups.size());
    if (!Arranges(groups)) {
        return out;
    }
    // The minimum of 1 keeps the division below from dividing by zero. The shrink is about one and
    // a half cells in whole units: side 6 gives 1800 / 12 = 150, side 7 gives 1800 / 14 = 128.
    const int side = std::max(g.side, 1);
    const float shrink = static_cast<float>(1800 / (2 * side));
    float rw = g.board.width - shrink;
    float rh = g.board.height - shrink;
    if (g.landscape) {
        rw -= 120 / g.scaleX;
    } else {
        rh -= 120 / g.scaleY;
    }
    // A board hardly larger than the frame leaves margins of no width (or a
    // negative one, which would deal pieces into the frame): the strips then
    // keep a width of 1 and hug the frame from outside.
    const int gx = std::max(static_cast<int>((rw - g.frameWidth) * 0.5f), 1);
    const int gy = std::max(static_cast<int>((rh - g.frameHeight) * 0.5f), 1);
    const int fw = static_cast<int>(g.frameWidth);
    const int fh = static_cast<int>(g.frameHeight);
    const int RW = static_cast<int>(rw);
    const int RH = static_cast<int>(rh);
    struct Strip {
        int x, y, w, h;
    };
    Strip strips[4];
    // The strips on the longer axis run through the corners, so no two overlap. With RW 1130, RH
    // 850 and a 600 x 600 frame, gx is 265 and gy 125: the upper strip spans x -265..864 from y
    // 600 up, and the right one starts at x 600 and covers just the frame's height.
    if (RW >= RH) {
        strips[0] = {-gx, fh, RW, gy};
        strips[1] = {fw, 0, gx, fh};
        strips[2] = {-gx, -gy, RW, gy};
        strips[3] = {-gx, 0, gx, fh};
    } else {
        strips[0] = {0, fh, fw, gy};
        strips[1] = {fw, -gy, gx, RH};
        strips[2] = {0, -gy, fw, gy};
        strips[3] = {-gx, -gy, gx, RH};
    }
    // RW and RH can still be zero or less here: in landscape at scale 1, side 1 and a board 600
    // wide give 600 - 900 - 120 = -420. A width of 1 puts every draw on the strip's own x.
    for (Strip& s : strips) {
        s.w = std::max(s.w, 1);
        s.h = std::max(s.h, 1);
    }
    int k = rnd() & 3;
    for (size_t i = 0; i < groups.size(); ++i) {
        if (groups[i].snapped) {
            ++k;
            continue;
        }
        // The draws are taken in separate statements because C++ leaves the evaluation order of
        // function arguments open; inside the call below, x and y could swap their numbers between
        // compilers.
        int r1 = rnd();
        int r2 = rnd();
        const Strip& s = strips[k & 3];
        out[i] = PlainPoint(static_cast<float>(s.x + Mod(r1, s.w)), static_cast<float>(s.y + Mod(r2, s.h)));
        ++k;
    }
    return out;
}

Targets Rearrange3(const ArrangeGeometry& g, const std::vector<ArrangeGroup>& groups, const RandomSource& rnd)
{
    Targets out(groups.size());
    if (!Arranges(groups)) {
        return out;
    }
    // For side 10 and a 600 x 600 frame: cell and band are 60, inner is 480, x0 is 60, left is -30
    // and right 630. From side 13 on a cell is under 50 and band stays at 50. Sides 1 and 2 would
    // leave inner at zero or less, hence its minimum of 1.
    const int side = std::max(g.side, 1);
    const int cell = 600 / side;
    const int band = cell > 50 ? cell : 50;
    const int inner = std::max(600 - 2 * cell, 1);
    const int x0 = static_cast<int>((g.frameWidth - inner) * 0.5f);
    const int y0 = static_cast<int>((g.frameHeight - inner) * 0.5f);
    const int ox = static_cast<int>((g.frameWidth - 600) * 0.5f);
    const int oy = static_cast<int>((g.frameHeight - 600) * 0.5f);
    const int half = cell / 2;
    const int left = ox - half;
    const int right = ox + 600 + half;
    const int bottom = oy - half;
    const int top = oy + 600 + half;
    for (size_t i = 0; i < groups.size(); ++i) {
        const ArrangeGroup& group = groups[i];
        if (group.snapped) {
            continue;
        }
        // Both numbers are drawn for every loose group, whichever branch follows, so the sequence
        // doesn't depend on which pieces lie on the border.
        int r1 = rnd();
        int r2 = rnd();
        int x = Mod(r1, inner) + x0;
        int y = Mod(r2, inner) + y0;
        // One coordinate is moved outside the frame and the other keeps its inner value. In the
        // side 10 example a left-column piece gets x in -89..-30. Columns are tested before rows,
        // so a corner piece goes to the left or right. A joined group stays inside even when its
        // father is a border piece.
        if (group.pieceCount == 1) {
            if (group.column == 0) {
                x = left - Mod(r1, band);
            } else if (group.column == side - 1) {
                x = right + Mod(r1, band);
            } else if (group.row == 0) {
                y = bottom - Mod(r2, band);
            } else if (group.row == side - 1) {
                y = top + Mod(r2, band);
            }
        }
        out[i] = PlainPoint(static_cast<float>(x), static_cast<float>(y));
    }
    return out;
}

std::vector<PlainPoint> RingSlots(int side, int count, bool landscape)
{
    std::vector<PlainPoint> slots;
    if (count < 1 || side < 1) {
        return slots;
    }
    // d is the cell, c the distance between slots and e how many slots fit along a frame side.
    // Side 10 gives d = 60, c = 72 and e = 660 / 72 = 9.
    const int d = 600 / side;
    const int c = std::max(static_cast<int>(d * (side <= 31 ? 1.2 : 1.3)), 1);
    const int e = (d + 600) / c;
    // This count only fixes m, the length of the long rows; the filling loop below runs until
    // count is reached. With e = 9 and 100 pieces the total goes 40, 84, 132, so rings is 3 and m
    // is 9 + 6 - 2 = 13.
    int rings = 0;
    for (int total = 0; total < count;) {
        ++rings;
        total += 4 * e + 4 * rings;
    }
    const int m = e + 2 * rings - 2;
    // First slot of a row centred on 0. An odd 13 slots at distance 72 start at -432 and have one
    // slot on 0; an even 4 start at 36 - 144 = -108 and straddle it.
    const int gs = c * ((m + 1) % 2) / 2 - c * (m / 2);
    const int hs = c * ((e + 1) % 2) / 2 - c * (e / 2);
    auto add = [&](int x, int y) {
        if (static_cast<int>(slots.size()) < count) {
            slots.emplace_back(static_cast<float>(x), static_cast<float>(y));
        }
    };
    for (int l = 0; static_cast<int>(slots.size()) < count; ++l) {
        // Ring l lies 300 + d + l * c from the centre: 360, 432, 504 for side 10. In landscape the
        // long rows are the columns left and right, and they fill first, so a ring cut short by
        // count leaves its gaps above and below.
        const int u = -300 - d - l * c;
        const int o = 300 + d + l * c;
        if (landscape) {
            for (int j = 0; j < m; ++j) add(u, gs + j * c);
            for (int j = 0; j < m; ++j) add(o, gs + j * c);
            for (int j = 0; j < e; ++j) add(hs + j * c, o);
            for (int j = 0; j < e; ++j) add(hs + j * c, u);
        } else {
            for (int j = 0; j < m; ++j) add(gs + j * c, u);
            for (int j = 0; j < m; ++j) add(gs + j * c, o);
            for (int j = 0; j < e; ++j) add(o, hs + j * c);
            for (int j = 0; j < e; ++j) add(u, hs + j * c);
        }
    }
    return slots;
}

Targets Rearrange5(const ArrangeGeometry& g, const std::vector<ArrangeGroup>& groups, const RandomSource& rnd)
{
    Targets out(groups.size());
    if (!Arranges(groups)) {
        return out;
    }
    // This test must match the one in the last loop, so that there is a slot for each piece
    // placed. A side below 1 gives no slots at all; the shuffle is then skipped and k < n keeps
    // the last loop from reading the empty list.
    int count = 0;
    for (const ArrangeGroup& group : groups) {
        if (group.pieceCount == 1 && !group.snapped) {
            ++count;
        }
    }
    std::vector<PlainPoint> slots = RingSlots(g.side, count, g.landscape);
    const int n = static_cast<int>(slots.size());
    for (int t = 0; t < n; ++t) {
        int i = Mod(rnd(), n);
        int j = Mod(rnd(), n);
        std::swap(slots[i], slots[j]);
    }
    int k = 0;
    for (size_t i = 0; i < groups.size(); ++i) {
        if (groups[i].pieceCount == 1 && !groups[i].snapped && k < n) {
            // Moves the slots from a centre of (0, 0) to (300, 300): slot (-360, -432) becomes
            // (-60, -132).
            out[i] = slots[k++] + PlainPoint(300, 300);
        }
    }
    return out;
}

}  // namespace Jigsaw
