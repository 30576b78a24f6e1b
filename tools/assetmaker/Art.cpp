/*
 * Paints icons and whole interface frames from plain shapes, with no picture files read. DrawFrame
 * takes an Entry's size, shape, colours and caption, lets the keys of one state override the
 * common ones, and paints from back to front: body, icon, check box, caption, slash. It hands the
 * icon to DrawIcon, which scales fixed proportions to the box it is given. The look of a button's
 * numbered states is laid over the finished pixels at the end. Coordinates are in pixels with y
 * running down, so angles grow clockwise and -pi/2 points up.
 */
#include "tools/assetmaker/Art.h"

#include <algorithm>
#include <cmath>

namespace assetmaker {

namespace {

const float kPi = 3.14159265358979f;

// Returns the corners as a flat list x, y, x, y, in the form fillPolygon takes. Outer and inner
// corners alternate, so 5 points give 10 corners and 20 numbers.
std::vector<float> Star(float cx, float cy, float ro, float ri, int points)
{
    std::vector<float> xy;
    for (int i = 0; i < points * 2; ++i) {
        // The first corner is a tip pointing straight up. Corners are pi / points apart, 36
        // degrees for 5 points.
        float a = -kPi / 2 + i * kPi / points;
        float r = (i % 2) ? ri : ro;
        xy.push_back(cx + r * std::cos(a));
        xy.push_back(cy + r * std::sin(a));
    }
    return xy;
}

void Arrow(Canvas& c, float x0, float y0, float x1, float y1, float wdt, const Rgba& col)
{
    c.line(x0, y0, x1, y1, wdt, col);
    float a = std::atan2(y1 - y0, x1 - x0), h = wdt * 2.6f;
    // The two back corners lie 2.3 radians, about 132 degrees, to either side of the direction,
    // which puts them behind the end of the shaft and makes the head wider than the line.
    c.fillPolygon({x1 + std::cos(a) * h * 0.6f, y1 + std::sin(a) * h * 0.6f, x1 + std::cos(a + 2.3f) * h,
                   y1 + std::sin(a + 2.3f) * h, x1 + std::cos(a - 2.3f) * h, y1 + std::sin(a - 2.3f) * h},
                  col);
}

}  // namespace

// Draws the named icon centred in the box, leaving the canvas as it is when the name is not in the
// chain. Sizes are fractions of the box's smaller side, so a wide box does not stretch the icon.
// Some names share one picture, such as "music" and "note".
void DrawIcon(Canvas& c, const std::string& icon, float x, float y, float w, float h, const Rgba& col)
{
    // Strokes are 9 percent of the size but at least 2 pixels: an icon of 64 gets 5.76, one of 20
    // gets 2 instead of 1.8.
    const float s = std::min(w, h), cx = x + w / 2, cy = y + h / 2, lw = std::max(2.0f, s * 0.09f);
    // For details laid over the icon's body; it stays white whatever `col` is.
    const Rgba white{1, 1, 1, 1};
    if (icon == "play") {
        c.fillPolygon({cx - s * 0.25f, cy - s * 0.32f, cx + s * 0.33f, cy, cx - s * 0.25f, cy + s * 0.32f}, col);
    } else if (icon == "pause") {
        // The bars run from -0.28 to -0.08 and from 0.08 to 0.28 of the size, so the gap is
        // centred.
        c.fillRoundRect(cx - s * 0.28f, cy - s * 0.32f, s * 0.2f, s * 0.64f, s * 0.04f, col);
        c.fillRoundRect(cx + s * 0.08f, cy - s * 0.32f, s * 0.2f, s * 0.64f, s * 0.04f, col);
    } else if (icon == "music" || icon == "note") {
        c.fillCircle(cx - s * 0.16f, cy + s * 0.24f, s * 0.12f, col);
        c.fillCircle(cx + s * 0.2f, cy + s * 0.16f, s * 0.12f, col);
        // The stems stand just inside the right rim of each head: the first head ends at -0.16 +
        // 0.12 = -0.04 and its stem is at -0.06.
        c.line(cx - s * 0.06f, cy + s * 0.24f, cx - s * 0.06f, cy - s * 0.3f, lw, col);
        c.line(cx + s * 0.3f, cy + s * 0.16f, cx + s * 0.3f, cy - s * 0.38f, lw, col);
        c.line(cx - s * 0.06f, cy - s * 0.3f, cx + s * 0.3f, cy - s * 0.38f, lw * 1.6f, col);
    } else if (icon == "sound") {
        c.fillPolygon({cx - s * 0.34f, cy - s * 0.12f, cx - s * 0.18f, cy - s * 0.12f, cx, cy - s * 0.3f, cx,
                       cy + s * 0.3f, cx - s * 0.18f, cy + s * 0.12f, cx - s * 0.34f, cy + s * 0.12f},
                      col);
        // Two sound waves around one centre, the second with twice the radius. Each is twelve
        // short lines from -0.72 to 0.72 radians, about 41 degrees to either side of the right.
        for (int k = 1; k <= 2; ++k) {
            float r = s * 0.14f * k;
            for (int i = -6; i < 6; ++i) {
                float a0 = i * 0.12f, a1 = (i + 1) * 0.12f;
                c.line(cx + s * 0.04f + r * std::cos(a0), cy + r * std::sin(a0), cx + s * 0.04f + r * std::cos(a1),
                       cy + r * std::sin(a1), lw * 0.8f, col);
            }
        }
    } else if (icon == "gear") {
        // The disc has the star's inner radius and fills the valleys between its tips, so only the
        // tips stand out as teeth.
        c.fillPolygon(Star(cx, cy, s * 0.4f, s * 0.3f, 8), col);
        c.fillCircle(cx, cy, s * 0.3f, col);
        c.fillCircle(cx, cy, s * 0.12f, {0, 0, 0, 0.45f});
    } else if (icon == "star") {
        // A five-pointed star reaches 0.42 up but only 0.42 x cos 36 = 0.34 down. Moving it down
        // by 0.03 evens this out to 0.39 and 0.37.
        c.fillPolygon(Star(cx, cy + s * 0.03f, s * 0.42f, s * 0.18f, 5), col);
    } else if (icon == "trophy") {
        c.fillRoundRect(cx - s * 0.26f, cy - s * 0.34f, s * 0.52f, s * 0.36f, s * 0.16f, col);
        // The handles are full rings centred near the sides of the cup; their inner halves run
        // into the cup, which has the same colour.
        c.strokeCircle(cx - s * 0.28f, cy - s * 0.2f, s * 0.1f, lw * 0.8f, col);
        c.strokeCircle(cx + s * 0.28f, cy - s * 0.2f, s * 0.1f, lw * 0.8f, col);
        c.fillRect(cx - s * 0.05f, cy, s * 0.1f, s * 0.2f, col);
        c.fillRoundRect(cx - s * 0.2f, cy + s * 0.2f, s * 0.4f, s * 0.12f, s * 0.03f, col);
    } else if (icon == "question") {
        // The hook is three quarters of a circle in twelve lines of 22.5 degrees, from the left
        // over the top and the right to the bottom.
        for (int i = 0; i <= 12; ++i) {
            float a0 = kPi * (1.0f - i / 12.0f * 1.5f), a1 = kPi * (1.0f - (i + 1) / 12.0f * 1.5f);
            if (i == 12) break;
            c.line(cx + s * 0.18f * std::cos(a0), cy - s * 0.12f - s * 0.18f * std::sin(a0),
                   cx + s * 0.18f * std::cos(a1), cy - s * 0.12f - s * 0.18f * std::sin(a1), lw, col);
        }
        // The stem begins where the hook ends: -0.12 + 0.18 = 0.06 below the centre.
        c.line(cx, cy + s * 0.06f, cx, cy + s * 0.16f, lw, col);
        c.fillCircle(cx, cy + s * 0.3f, lw * 0.7f, col);
    } else if (icon == "cross") {
        c.line(cx - s * 0.28f, cy - s * 0.28f, cx + s * 0.28f, cy + s * 0.28f, lw * 1.3f, col);
        c.line(cx - s * 0.28f, cy + s * 0.28f, cx + s * 0.28f, cy - s * 0.28f, lw * 1.3f, col);
    } else if (icon == "check") {
        c.line(cx - s * 0.3f, cy, cx - s * 0.08f, cy + s * 0.24f, lw * 1.4f, col);
        c.line(cx - s * 0.08f, cy + s * 0.24f, cx + s * 0.34f, cy - s * 0.3f, lw * 1.4f, col);
    } else if (icon == "lock" || icon == "unlock") {
        c.fillRoundRect(cx - s * 0.28f, cy - s * 0.04f, s * 0.56f, s * 0.4f, s * 0.06f, col);
        // An open lock has its shackle moved right by 0.22, so the left end stays over the body
        // and the right end, at 0.39, hangs clear of the body's edge at 0.28.
        float sx = icon == "unlock" ? s * 0.22f : 0;
        // Angles from pi to 2 pi give the upper half of an ellipse, as y runs down.
        for (int i = 0; i < 12; ++i) {
            float a0 = kPi + i * kPi / 12, a1 = kPi + (i + 1) * kPi / 12;
            c.line(cx + sx + s * 0.17f * std::cos(a0), cy - s * 0.08f + s * 0.2f * std::sin(a0),
                   cx + sx + s * 0.17f * std::cos(a1), cy - s * 0.08f + s * 0.2f * std::sin(a1), lw, col);
        }
        // The legs end at -0.02, a little below the body's top at -0.04, so no gap shows. The open
        // lock gets no right leg.
        c.line(cx + sx - s * 0.17f, cy - s * 0.08f, cx + sx - s * 0.17f, cy - s * 0.02f, lw, col);
        if (icon == "lock") c.line(cx + s * 0.17f, cy - s * 0.08f, cx + s * 0.17f, cy - s * 0.02f, lw, col);
        c.fillCircle(cx, cy + s * 0.14f, s * 0.06f, white);
    } else if (icon == "eye") {
        c.fillSdf(
            [=](float px, float py) {
                // The larger of two distances is negative only inside both circles, so what is
                // filled is their overlap: a lens reaching 0.42 - 0.3 = 0.12 up and down and about
                // 0.29 to each side.
                float d1 = SdCircle(px, py, cx, cy + s * 0.3f, s * 0.42f);
                float d2 = SdCircle(px, py, cx, cy - s * 0.3f, s * 0.42f);
                return std::max(d1, d2);
            },
            col);
        c.fillCircle(cx, cy, s * 0.13f, white);
        c.fillCircle(cx, cy, s * 0.06f, col);
    } else if (icon == "shuffle" || icon == "arrows") {
        Arrow(c, cx - s * 0.32f, cy + s * 0.22f, cx + s * 0.26f, cy - s * 0.2f, lw, col);
        Arrow(c, cx - s * 0.32f, cy - s * 0.22f, cx + s * 0.26f, cy + s * 0.2f, lw, col);
    } else if (icon == "grid") {
        // Cells of 0.19 at a pitch of 0.23 leave gaps of 0.04.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                c.fillRoundRect(cx - s * 0.33f + i * s * 0.23f, cy - s * 0.33f + j * s * 0.23f, s * 0.19f, s * 0.19f,
                                s * 0.03f, col);
    } else if (icon == "strips") {
        // Strips 0.12 high at a pitch of 0.18; the last ends at -0.33 + 0.54 + 0.12 = 0.33, level
        // with the first strip's distance from the centre.
        for (int i = 0; i < 4; ++i)
            c.fillRoundRect(cx - s * 0.33f, cy - s * 0.33f + i * s * 0.18f, s * 0.66f, s * 0.12f, s * 0.03f, col);
    } else if (icon == "border") {
        c.strokeRoundRect(cx - s * 0.3f, cy - s * 0.3f, s * 0.6f, s * 0.6f, s * 0.04f, lw, col);
        c.fillRect(cx - s * 0.1f, cy - s * 0.1f, s * 0.2f, s * 0.2f, col);
    } else if (icon == "rings") {
        c.strokeCircle(cx, cy, s * 0.32f, lw, col);
        c.strokeCircle(cx, cy, s * 0.17f, lw, col);
        c.fillCircle(cx, cy, s * 0.05f, col);
    } else if (icon == "image" || icon == "picture") {
        c.strokeRoundRect(cx - s * 0.36f, cy - s * 0.28f, s * 0.72f, s * 0.56f, s * 0.05f, lw * 0.8f, col);
        c.fillPolygon({cx - s * 0.3f, cy + s * 0.22f, cx - s * 0.08f, cy - s * 0.06f, cx + s * 0.06f, cy + s * 0.1f,
                       cx + s * 0.16f, cy, cx + s * 0.3f, cy + s * 0.22f},
                      col);
        c.fillCircle(cx + s * 0.16f, cy - s * 0.14f, s * 0.06f, col);
    } else if (icon == "folder") {
        c.fillRoundRect(cx - s * 0.38f, cy - s * 0.26f, s * 0.32f, s * 0.16f, s * 0.04f, col);
        // The body starts at -0.16, above the tab's lower edge at -0.1, and so covers the tab's
        // rounded lower corners.
        c.fillRoundRect(cx - s * 0.38f, cy - s * 0.16f, s * 0.76f, s * 0.46f, s * 0.05f, col);
    } else if (icon == "file") {
        c.fillPolygon({cx - s * 0.26f, cy - s * 0.36f, cx + s * 0.1f, cy - s * 0.36f, cx + s * 0.26f, cy - s * 0.2f,
                       cx + s * 0.26f, cy + s * 0.36f, cx - s * 0.26f, cy + s * 0.36f},
                      col);
        for (int i = 0; i < 3; ++i)
            c.line(cx - s * 0.14f, cy - s * 0.06f + i * s * 0.12f, cx + s * 0.14f, cy - s * 0.06f + i * s * 0.12f,
                   lw * 0.6f, white);
    } else if (icon == "download" || icon == "update") {
        // The downward shaft stops at 0.1 because the head goes about 0.17 further at this width,
        // which brings the tip to the base line drawn next.
        if (icon == "download")
            Arrow(c, cx, cy - s * 0.34f, cx, cy + s * 0.1f, lw * 1.2f, col);
        else
            Arrow(c, cx, cy + s * 0.1f, cx, cy - s * 0.3f, lw * 1.2f, col);
        c.line(cx - s * 0.32f, cy + s * 0.3f, cx + s * 0.32f, cy + s * 0.3f, lw * 1.2f, col);
    } else if (icon == "trash") {
        c.fillRoundRect(cx - s * 0.24f, cy - s * 0.2f, s * 0.48f, s * 0.54f, s * 0.05f, col);
        c.fillRoundRect(cx - s * 0.32f, cy - s * 0.32f, s * 0.64f, s * 0.08f, s * 0.03f, col);
        c.fillRect(cx - s * 0.08f, cy - s * 0.38f, s * 0.16f, s * 0.08f, col);
        for (int i = -1; i <= 1; ++i)
            c.line(cx + i * s * 0.12f, cy - s * 0.1f, cx + i * s * 0.12f, cy + s * 0.24f, lw * 0.5f, white);
    } else if (icon == "plus") {
        c.line(cx - s * 0.3f, cy, cx + s * 0.3f, cy, lw * 1.4f, col);
        c.line(cx, cy - s * 0.3f, cx, cy + s * 0.3f, lw * 1.4f, col);
    } else if (icon == "minus") {
        c.line(cx - s * 0.3f, cy, cx + s * 0.3f, cy, lw * 1.4f, col);
    } else if (icon == "refresh" || icon == "replace") {
        // Twenty lines of 0.26 radians run from 0.4 to 5.6, about 298 degrees, and leave the ring
        // open on its right side.
        for (int i = 0; i < 20; ++i) {
            float a0 = 0.4f + i * 0.26f, a1 = 0.4f + (i + 1) * 0.26f;
            c.line(cx + s * 0.28f * std::cos(a0), cy + s * 0.28f * std::sin(a0), cx + s * 0.28f * std::cos(a1),
                   cy + s * 0.28f * std::sin(a1), lw, col);
        }
        // The angle where the arc stops. The arrow is drawn along the last 0.2 radians before it,
        // so its head follows the turn of the ring.
        float a = 0.4f + 20 * 0.26f;
        Arrow(c, cx + s * 0.28f * std::cos(a - 0.2f), cy + s * 0.28f * std::sin(a - 0.2f), cx + s * 0.28f * std::cos(a),
              cy + s * 0.28f * std::sin(a), lw, col);
    } else if (icon == "back" || icon == "next") {
        // The sign mirrors every x offset, so one outline serves both directions. Its fourth
        // corner cuts the notch into the back edge.
        float d = icon == "next" ? 1.0f : -1.0f;
        c.fillPolygon({cx - d * s * 0.14f, cy - s * 0.32f, cx + d * s * 0.22f, cy, cx - d * s * 0.14f, cy + s * 0.32f,
                       cx - d * s * 0.02f, cy},
                      col);
    } else if (icon == "filter" || icon == "search") {
        c.strokeCircle(cx - s * 0.06f, cy - s * 0.06f, s * 0.22f, lw, col);
        // The handle starts on the rim of the lens: along the diagonal that is -0.06 + 0.22 x
        // 0.71, or about 0.1.
        c.line(cx + s * 0.1f, cy + s * 0.1f, cx + s * 0.32f, cy + s * 0.32f, lw * 1.5f, col);
    } else if (icon == "share") {
        // The second point is the one both lines lead to. The dots come after the lines and cover
        // their ends.
        float p[6] = {cx + s * 0.24f, cy - s * 0.26f, cx - s * 0.24f, cy, cx + s * 0.24f, cy + s * 0.26f};
        c.line(p[0], p[1], p[2], p[3], lw, col);
        c.line(p[4], p[5], p[2], p[3], lw, col);
        for (int i = 0; i < 3; ++i) c.fillCircle(p[2 * i], p[2 * i + 1], s * 0.1f, col);
    } else if (icon == "save") {
        c.fillRoundRect(cx - s * 0.32f, cy - s * 0.32f, s * 0.64f, s * 0.64f, s * 0.06f, col);
        c.fillRect(cx - s * 0.18f, cy - s * 0.32f, s * 0.36f, s * 0.2f, white);
        c.fillRect(cx - s * 0.22f, cy + s * 0.04f, s * 0.44f, s * 0.24f, white);
    } else if (icon == "palette") {
        c.fillCircle(cx, cy, s * 0.34f, col);
        const Rgba dots[4] = {{0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.7f, 0.2f, 1}, {0.2f, 0.4f, 0.9f, 1}, {1, 0.85f, 0.1f, 1}};
        // The dots are 1.4 radians apart and so do not close the circle: between the last and the
        // first a gap of about 2.1 radians remains.
        for (int i = 0; i < 4; ++i)
            c.fillCircle(cx + s * 0.18f * std::cos(i * 1.4f), cy + s * 0.18f * std::sin(i * 1.4f), s * 0.07f, dots[i]);
    } else if (icon == "hide") {
        Arrow(c, cx, cy - s * 0.2f, cx, cy + s * 0.22f, lw, col);
    } else if (icon == "show") {
        Arrow(c, cx, cy + s * 0.2f, cx, cy - s * 0.22f, lw, col);
    } else if (icon == "rotate") {
        // The arc runs from -2.6 to 2.2 radians. The arrow starts at 2.0, inside it, and carries
        // on in the same sense.
        for (int i = 0; i < 16; ++i) {
            float a0 = -2.6f + i * 0.3f, a1 = -2.6f + (i + 1) * 0.3f;
            c.line(cx + s * 0.3f * std::cos(a0), cy + s * 0.3f * std::sin(a0), cx + s * 0.3f * std::cos(a1),
                   cy + s * 0.3f * std::sin(a1), lw, col);
        }
        Arrow(c, cx + s * 0.3f * std::cos(2.0f), cy + s * 0.3f * std::sin(2.0f), cx + s * 0.3f * std::cos(2.3f),
              cy + s * 0.3f * std::sin(2.3f), lw, col);
    } else if (icon == "home") {
        c.fillPolygon({cx, cy - s * 0.36f, cx + s * 0.36f, cy - s * 0.02f, cx - s * 0.36f, cy - s * 0.02f}, col);
        // The walls begin 0.02 above the foot of the roof, so the two join without a seam.
        c.fillRect(cx - s * 0.24f, cy - s * 0.04f, s * 0.48f, s * 0.36f, col);
    } else if (icon == "flash") {
        c.fillPolygon({cx + s * 0.08f, cy - s * 0.4f, cx - s * 0.22f, cy + s * 0.06f, cx - s * 0.02f, cy + s * 0.06f,
                       cx - s * 0.1f, cy + s * 0.4f, cx + s * 0.22f, cy - s * 0.08f, cx + s * 0.02f, cy - s * 0.08f},
                      col);
    } else if (icon == "calendar") {
        c.fillRoundRect(cx - s * 0.34f, cy - s * 0.28f, s * 0.68f, s * 0.62f, s * 0.06f, col);
        c.fillRect(cx - s * 0.28f, cy - s * 0.1f, s * 0.56f, s * 0.38f, {0.2f, 0.2f, 0.2f, 0.5f});
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 2; ++j)
                c.fillRect(cx - s * 0.22f + i * s * 0.17f, cy - s * 0.02f + j * s * 0.14f, s * 0.1f, s * 0.08f, col);
    } else if (icon == "frames") {
        // The first and last lines fall on the outer border at -0.33 and 0.33; the middle ones at
        // 0 split the square into four panes.
        for (int i = 0; i < 3; ++i) {
            c.line(cx - s * 0.33f + i * s * 0.33f, cy - s * 0.33f, cx - s * 0.33f + i * s * 0.33f, cy + s * 0.33f,
                   lw * 0.6f, col);
            c.line(cx - s * 0.33f, cy - s * 0.33f + i * s * 0.33f, cx + s * 0.33f, cy - s * 0.33f + i * s * 0.33f,
                   lw * 0.6f, col);
        }
        c.strokeRoundRect(cx - s * 0.33f, cy - s * 0.33f, s * 0.66f, s * 0.66f, 1, lw * 0.6f, col);
    } else if (icon == "size") {
        Arrow(c, cx - s * 0.05f, cy + s * 0.05f, cx - s * 0.32f, cy + s * 0.32f, lw, col);
        Arrow(c, cx + s * 0.05f, cy - s * 0.05f, cx + s * 0.32f, cy - s * 0.32f, lw, col);
    } else if (icon == "clock") {
        c.strokeCircle(cx, cy, s * 0.32f, lw, col);
        c.line(cx, cy, cx, cy - s * 0.2f, lw, col);
        c.line(cx, cy, cx + s * 0.14f, cy + s * 0.06f, lw, col);
    } else if (icon == "steps") {
        for (int i = 0; i < 2; ++i) {
            // The left sole is set lower and the right one higher, as in a stride.
            float ox = cx - s * 0.14f + i * s * 0.28f, oy = cy + (i ? -s * 0.1f : s * 0.1f);
            c.fillSdf(
                [=](float px, float py) {
                    // An ellipse as a distance: the offsets are divided by the two radii, so the
                    // length is 1 on the edge, and the result is scaled back to pixels by the
                    // shorter radius. It is exact along the short axis and an approximation
                    // elsewhere.
                    float dx = (px - ox) / (s * 0.11f), dy = (py - oy) / (s * 0.2f);
                    return (std::sqrt(dx * dx + dy * dy) - 1) * s * 0.11f;
                },
                col);
        }
    } else if (icon == "dot") {
        c.fillCircle(cx, cy, s * 0.4f, col);
    } else if (icon == "knob1" || icon == "knob2" || icon == "knob3" || icon == "knob4" || icon == "knob5") {
        // The five piece shapes as a tiny jigsaw piece outline.
        int style = icon.back() - '0';
        float q = s * 0.5f;
        // The square reaches 0.5 up and 0.7 down from the centre, which leaves room for the knob
        // on its top edge. The knobs start below that edge so that they join the body.
        c.fillRect(cx - q * 0.6f, cy - q * 0.5f, q * 1.2f, q * 1.2f, col);
        switch (style) {
        case 1: c.fillCircle(cx, cy - q * 0.6f, q * 0.26f, col); break;
        case 2: c.fillRect(cx - q * 0.22f, cy - q * 0.9f, q * 0.44f, q * 0.44f, col); break;
        case 3:
            c.fillPolygon({cx - q * 0.34f, cy - q * 0.46f, cx + q * 0.34f, cy - q * 0.46f, cx, cy - q * 0.96f}, col);
            break;
        case 4:
            c.fillCircle(cx - q * 0.2f, cy - q * 0.6f, q * 0.17f, col);
            c.fillCircle(cx + q * 0.2f, cy - q * 0.6f, q * 0.17f, col);
            break;
        default:
            c.fillSdf(
                [=](float px, float py) {
                    // One full sine wave across the width of the piece. It rises on the right, up
                    // to 0.78 above the centre, and dips on the left, where the body already
                    // covers it. Points beside the piece or lower than 0.45 above the centre
                    // return 1 and stay unfilled.
                    float yy = cy - q * 0.5f - q * 0.28f * std::sin((px - cx) / (q * 0.6f) * kPi);
                    return std::max(std::fabs(px - cx) - q * 0.6f, py - (cy - q * 0.45f)) > 0 ? 1.0f : (yy - py);
                },
                col);
            break;
        }
    }
}

// Paints one state of an entry and returns a canvas of its own. `state` chooses the override keys
// for any kind of entry, while the lightened and grayed looks apply to the kind "button" alone.
Canvas DrawFrame(const Entry& e, int state, TextRenderer& text)
{
    const int margin = e.getInt("margin", 0);
    // The margin is added on all sides: 100 x 40 with a margin of 4 gives a canvas of 108 x 48
    // with the frame starting at (4, 4). Everything below is placed from x and y for that reason.
    Canvas c(e.width + 2 * margin, e.height + 2 * margin);
    const float x = float(margin), y = float(margin), w = float(e.width), h = float(e.height);
    const std::string stateKey = "state" + std::to_string(state);
    // Looks for "state2.color" first, then "color", then the fallback. An empty override counts as
    // unset, so a state cannot clear a caption by giving an empty one.
    auto pick = [&](const std::string& key, const std::string& fallback) {
        std::string v = e.get(stateKey + "." + key);
        return v.empty() ? e.get(key, fallback) : v;
    };
    // The default blue is given both as text and as numbers: 0x3c / 255 is about 0.24, and so on.
    // Change both together.
    Rgba base = ParseColor(pick("color", "#3c78d8"), {0.24f, 0.47f, 0.85f, 1});
    Rgba ink = ParseColor(pick("ink", "#ffffff"), {1, 1, 1, 1});
    const std::string shape = pick("shape", "round");
    const std::string icon = pick("icon", "");
    const std::string caption = pick("caption", "");
    // Read straight from the entry, so the radius is the same in every state. The default for a
    // 200 x 100 frame is 22.
    const float radius = e.getFloat("radius", std::min(w, h) * 0.22f);

    auto body = [&](float bx, float by, float bw, float bh, float r) {
        // Body with a soft top-to-bottom shade and a darker rim, so frames read as buttons.
        Rgba top = Lighten(base, 0.18f), bottom = Darken(base, 0.12f);
        // The shade runs over the body's own height; the lower bound of 1 keeps a body without
        // height from dividing by zero.
        c.fillSdf([=](float px, float py) { return SdRoundRect(px, py, bx, by, bw, bh, r); },
                  [=](float, float py) { return Mix(top, bottom, (py - by) / std::max(1.0f, bh)); }, int(bx) - 1,
                  int(by) - 1, int(bx + bw) + 2, int(by + bh) + 2);
        // The rim is set in by one pixel, and its radius is reduced by the same amount so that it
        // follows the corner, but never below 0.
        c.strokeRoundRect(bx + 1, by + 1, bw - 2, bh - 2, std::max(0.0f, r - 1), 2, Darken(base, 0.35f));
    };

    if (shape == "round" || shape == "pill" || shape == "square") {
        // A pill's ends are half circles, as the radius is half the height. A square keeps a
        // slight rounding of 4.
        float r = shape == "pill" ? h / 2 : (shape == "square" ? 4 : radius);
        body(x, y, w, h, r);
    } else if (shape == "circle") {
        float r = std::min(w, h) / 2;
        Rgba top = Lighten(base, 0.2f), bottom = Darken(base, 0.12f);
        c.fillSdf([=](float px, float py) { return SdCircle(px, py, x + w / 2, y + h / 2, r); },
                  [=](float, float py) { return Mix(top, bottom, (py - y) / h); });
        // With a radius 1.5 smaller and a width of 2, the rim's outer edge stays half a pixel
        // inside the disc.
        c.strokeCircle(x + w / 2, y + h / 2, r - 1.5f, 2, Darken(base, 0.35f));
    } else if (shape == "panel") {
        // Dialog and board backgrounds: a light card with a coloured title band.
        c.fillRoundRect(x, y, w, h, 18, Darken(base, 0.3f));
        // Set in by 4 on all sides, the light card leaves the dark one beneath it visible as a
        // border.
        c.fillRoundRect(x + 4, y + 4, w - 8, h - 8, 15, ParseColor(e.get("fill", "#f4f1ea"), {0.96f, 0.95f, 0.92f, 1}));
        // band=no: a box whose rows start at its top, with no title to show.
        if (e.get("band", "yes") == "yes") {
            // The band takes a fifth of the height up to 56 pixels: 40 for a panel of 200, 56 for
            // one of 400. The plain rectangle over its last 15 pixels squares the lower corners
            // while the upper ones stay round.
            c.fillRoundRect(x + 4, y + 4, w - 8, std::min(56.0f, h / 5), 15, base);
            c.fillRect(x + 4, y + 4 + std::min(56.0f, h / 5) - 15, w - 8, 15, base);
        }
    } else if (shape == "window") {
        // A tile holding a picture: a dark window `inset` in from the top and the
        // sides, a band of `band` pixels below it for the caption.
        const float inset = e.getFloat("inset", 8), band = e.getFloat("band", 60);
        body(x, y, w, h, radius);
        // The window is 2 pixels larger than the picture's place on each side. At a height of 240
        // with the defaults it runs from 6 to 182, while the place itself is 8 to 180.
        c.fillRoundRect(x + inset - 2, y + inset - 2, w - 2 * inset + 4, h - inset - band + 4, 6, Darken(base, 0.45f));
    } else if (shape == "box") {
        c.fillRoundRect(x + 2, y + 2, w - 4, h - 4, 6, {1, 1, 1, 1});
        c.strokeRoundRect(x + 3, y + 3, w - 6, h - 6, 5, 3, base);
    } else if (shape == "frame") {
        // A picture frame: a border of the given thickness around a clear middle.
        float t = e.getFloat("thick", std::max(4.0f, std::min(w, h) * 0.04f));
        // The larger of the outer distance and the negated inner one is the outer shape minus the
        // inner one, so the middle is never painted. The default thickness is 4 percent of the
        // smaller side but at least 4 pixels.
        c.fillSdf(
            [=](float px, float py) {
                float outer = SdRoundRect(px, py, x, y, w, h, t);
                float inner = SdRoundRect(px, py, x + t, y + t, w - 2 * t, h - 2 * t, 2);
                return std::max(outer, -inner);
            },
            [=](float px, float py) {
                // The shade runs diagonally, from 0 at the top left corner to 1 at the bottom
                // right.
                return Mix(Lighten(base, 0.25f), Darken(base, 0.2f), (px - x + py - y) / (w + h));
            });
    } else if (shape == "bar") {
        body(x, y, w, h, h / 2);
    } else if (shape == "fill") {
        // Has the same half-round ends as "bar", without the rim.
        Rgba top = Lighten(base, 0.3f), bottom = Darken(base, 0.1f);
        c.fillSdf([=](float px, float py) { return SdRoundRect(px, py, x, y, w, h, h / 2); },
                  [=](float, float py) { return Mix(top, bottom, (py - y) / h); });
    } else if (shape == "tag") {
        c.fillPolygon({x, y + h * 0.2f, x + w * 0.8f, y, x + w, y + h * 0.5f, x + w * 0.8f, y + h, x, y + h * 0.8f},
                      base);
    } else if (shape == "bubble") {
        // The lowest 18 pixels are kept for the tail. The tail starts 22 above the bottom, one
        // pixel inside the light area, so it also covers the dark rim where the two meet.
        c.fillRoundRect(x, y, w, h - 18, 16, Darken(base, 0.25f));
        c.fillRoundRect(x + 3, y + 3, w - 6, h - 24, 14, base);
        c.fillPolygon({x + w / 2 - 16, y + h - 22, x + w / 2 + 16, y + h - 22, x + w / 2, y + h}, base);
    } else if (shape == "none") {
    }

    if (!icon.empty()) {
        // An icon alone takes 80 percent of the height and is centred; beside a caption it takes
        // 60 percent and stands 0.2 of the height from the left. At a height of 50 that is 40 or
        // 30 pixels.
        float isz = e.getFloat("iconsize", caption.empty() ? 0.8f : 0.6f);
        float ih = h * isz;
        float ix = caption.empty() ? x + (w - ih) / 2 : x + h * 0.2f;
        // These two shapes have no body in the base colour, so the icon itself takes that colour
        // instead of the ink.
        DrawIcon(c, icon, ix, y + (h - ih) / 2, ih, ih, shape == "none" || shape == "box" ? base : ink);
    }
    const bool leftBox = e.get("leftbox") == "yes";
    // boxat=X: the check box centred X pixels from the left, where the screen
    // lays its check mark over the item; the caption keeps to the box's left.
    const float boxAt = e.getFloat("boxat", -1);
    const float boxSize = e.getFloat("boxsize", h * 0.7f);
    if (leftBox || boxAt >= 0) {
        // Room for the check mark that the dialogs lay over the row's left end.
        float b = boxSize;
        // `boxat` wins over `leftbox` when both are set. With boxat 30 and a box of 28 the box
        // begins at 16.
        float bx = boxAt >= 0 ? x + boxAt - b / 2 : x + 4;
        c.fillRoundRect(bx, y + (h - b) / 2, b, b, 4, {1, 1, 1, 1});
        c.strokeRoundRect(bx + 1, y + (h - b) / 2 + 1, b - 2, b - 2, 3, 2, Darken(base, 0.2f));
    }
    if (!caption.empty()) {
        const bool withIcon = !icon.empty();
        // The caption starts at 0.8 of the height when there is an icon, which is the right edge
        // of one of the default size; a different `iconsize` does not move it. An icon takes
        // precedence over the left box here.
        float left = withIcon ? x + h * 0.2f + h * 0.6f : (leftBox ? x + h * 0.9f : x + 6);
        float right = boxAt >= 0 ? x + boxAt - boxSize / 2 - 2 : x + w - 6;
        // The tail of a bubble is left out, so the caption is centred in the body above it.
        float cy = y + (shape == "bubble" ? (h - 18) / 2 : h / 2);
        // The default of 60 has to match the one used for the window shape, or the caption would
        // leave the middle of its band.
        if (shape == "window") cy = y + h - e.getFloat("band", 60) / 2;
        // 42 percent of the height, capped at 40: a height of 50 gives 21, and from about 96 on
        // the cap holds.
        int size = e.getInt("textsize", int(std::min(h * 0.42f, 40.0f)));
        text.drawCentred(c, caption, (left + right) / 2, cy, size, right - left - 8,
                         shape == "none" || shape == "box" ? base : ink);
    }
    // Drawn after the caption so that the stroke crosses everything. Being read through `pick`, it
    // can be set for a single state.
    if (pick("slash", "") == "yes") {
        c.line(x + w * 0.2f, y + h * 0.8f, x + w * 0.8f, y + h * 0.2f, std::max(3.0f, h * 0.08f),
               {0.85f, 0.1f, 0.1f, 1});
    }

    // Numbered button states of one base name.
    if (e.kind == "button") {
        // This works on the finished canvas, so icon and caption lighten along with the body.
        // Putting the old alpha back leaves the clear surroundings clear.
        if (state == 2)
            c.map([](const Rgba& p) {
                Rgba q = Lighten(p, 0.28f);
                q.a = p.a;
                return q;
            });
        // Disabled: gray and a little flatter, but as opaque as the normal state,
        // so a busy play background does not show through it.
        if (state == 3)
            c.map([](const Rgba& p) {
                // Mixing in 30 percent of a middle gray narrows the contrast: black rises to about
                // 0.19 and white falls to about 0.89. That gray is opaque, so without restoring
                // the alpha the clear pixels around the button would turn partly solid.
                Rgba q = Mix(Gray(p), Rgba{0.62f, 0.62f, 0.62f, 1}, 0.3f);
                q.a = p.a;
                return q;
            });
    }
    return c;
}

}  // namespace assetmaker
