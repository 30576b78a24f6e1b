/*
 * Packs frames into one sheet picture and writes the property list that tells where each frame
 * lies. Frames are optionally trimmed to their visible part, sorted by height, placed on
 * horizontal shelves, copied pixel by pixel, then sorted again by name for the list. Placement has
 * to finish before the canvas is made, because it determines the sheet's size.
 */
#include "tools/assetmaker/Sheet.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace assetmaker {

namespace {

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};

// Smallest box around the pixels whose alpha is not zero, however faint. The minimums start past
// the edge and the maximums at -1, so a maxx still negative means nothing was found.
Box AlphaBounds(const Canvas& c)
{
    int minx = c.width(), miny = c.height(), maxx = -1, maxy = -1;
    const auto& p = c.pixels();
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (p[(size_t(y) * c.width() + x) * 4 + 3]) {
                minx = std::min(minx, x);
                maxx = std::max(maxx, x);
                miny = std::min(miny, y);
                maxy = std::max(maxy, y);
            }
    if (maxx < 0) return {0, 0, 1, 1};  // fully clear: keep one pixel
    return {minx, miny, maxx - minx + 1, maxy - miny + 1};
}

// %g drops trailing zeros, so whole offsets print as "10" and half pixels as "0.5".
std::string Num(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

}  // namespace

PackedSheet PackSheet(std::vector<SheetFrame> frames, const std::string& textureName, int maxWidth)
{
    PackedSheet out;
    struct Item {
        // Points into the frames parameter, so that vector must not grow or be reordered while
        // items are in use.
        const SheetFrame* f;
        Box src;  // part of the art that is stored
        Box at;   // where it lies in the sheet
    };
    std::vector<Item> items;
    for (const auto& f : frames) {
        Item it{&f, f.trim ? AlphaBounds(f.art) : Box{0, 0, f.art.width(), f.art.height()}, {}};
        items.push_back(it);
    }
    // Tallest first, so frames on one shelf have similar heights and waste little space; the name
    // settles equal heights.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.src.h != b.src.h) return a.src.h > b.src.h;
        return a.f->name < b.f->name;
    });
    const int pad = 2;
    int x = pad, y = pad, shelf = 0, width = 0;
    for (auto& it : items) {
        // The frame needs padding on both sides, so the widest that fits is maxWidth - 4. One that
        // is too wide ends the whole packing with an error.
        if (it.src.w + 2 * pad > maxWidth) {
            out.error = "frame " + it.f->name + " is wider than the sheet";
            return out;
        }
        // Starts a new shelf below the tallest frame of the current one. With maxWidth 100, x 70
        // and a frame 30 wide, 70 + 30 + 2 exceeds 100; if the shelf is 40 high, y goes from 2 to
        // 44.
        if (x + it.src.w + pad > maxWidth) {
            x = pad;
            y += shelf + pad;
            shelf = 0;
        }
        it.at = {x, y, it.src.w, it.src.h};
        x += it.src.w + pad;
        shelf = std::max(shelf, it.src.h);
        width = std::max(width, x);
    }
    int height = y + shelf + pad;
    // Both sides are rounded up to a multiple of four: 14 becomes 16, and 16 stays.
    width = (width + 3) / 4 * 4;
    height = (height + 3) / 4 * 4;
    out.picture = Canvas(width, height);
    for (const auto& it : items) {
        const auto& src = it.f->art.pixels();
        auto& dst = out.picture.pixels();
        for (int j = 0; j < it.src.h; ++j)
            for (int i = 0; i < it.src.w; ++i)
                for (int k = 0; k < 4; ++k)
                    dst[(size_t(it.at.y + j) * width + it.at.x + i) * 4 + k] =
                        src[(size_t(it.src.y + j) * it.f->art.width() + it.src.x + i) * 4 + k];
    }
    // Frames listed by name so the list reads in a stable order.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.f->name < b.f->name; });
    std::ostringstream pl;
    pl << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
    for (const auto& it : items) {
        const int sw = it.f->art.width(), sh = it.f->art.height();
        // Offset of the stored part's centre from the source centre, y upward.
        double ox = it.src.x + it.src.w / 2.0 - sw / 2.0;
        // For art of 100 x 80 with a stored part of 30 x 40 at (10, 10), ox is 10 + 15 - 50 = -25
        // and oy is 40 - (10 + 20) = 10: left of the centre and above it. Untrimmed frames get
        // 0,0.
        double oy = sh / 2.0 - (it.src.y + it.src.h / 2.0);
        pl << "<key>" << it.f->name << "</key>\n<dict>\n"
           << "<key>frame</key><string>{{" << it.at.x << "," << it.at.y << "},{" << it.at.w << "," << it.at.h
           << "}}</string>\n"
           << "<key>offset</key><string>{" << Num(ox) << "," << Num(oy) << "}</string>\n"
           << "<key>rotated</key><false/>\n"
           << "<key>sourceColorRect</key><string>{{" << it.src.x << "," << it.src.y << "},{" << it.src.w << ","
           << it.src.h << "}}</string>\n"
           << "<key>sourceSize</key><string>{" << sw << "," << sh << "}</string>\n</dict>\n";
    }
    pl << "</dict>\n<key>metadata</key>\n<dict>\n<key>format</key><integer>2</integer>\n"
       << "<key>size</key><string>{" << width << "," << height << "}</string>\n"
       << "<key>textureFileName</key><string>" << textureName << "</string>\n</dict>\n</dict>\n</plist>\n";
    out.plist = pl.str();
    out.ok = true;
    return out;
}

}  // namespace assetmaker
