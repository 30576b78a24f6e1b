// Every sheet's frames drawn through the engine in a grid, each above its name
// in the shipped font, and saved under the build folder ("screenshots/") for
// a look at the stand-in art.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/io/SpriteFrame.h"
#include "engine/io/SpriteFrameCache.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/tools/MadeAssets.h"

namespace fs = std::filesystem;
using namespace tools_test;

namespace {

// Draws sprite sheets and char-map text through the engine and saves each picture as a PNG. The
// first test reads the manifest, gathers the frame names of each sheet, lays them out as a grid of
// checkered cells, runs one pass of the main loop and then reads pixels back to see that every
// frame left a mark. The second test draws fixed lines of text and only saves the result. Both
// share the one Director, so each picture starts with a reset, then the view size, then the scene,
// and pixels exist only after mainLoop.
constexpr int kCell = 180, kCaption = 26, kColumns = 8, kTile = 30;
// Captions sit on a dark strip; every frame on a light checker, so that dark
// ink, light ink and see-through parts all show.
const ve::Color4B kGround(58, 62, 70, 255), kChecker(168, 172, 180, 255), kCheckerLight(200, 204, 210, 255);

// The checker colour at column x and row y (from the top) of a cell.
ve::Color4B CheckerAt(int x, int y) { return (x / kTile + y / kTile) % 2 == 0 ? kCheckerLight : kChecker; }

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class SheetScreenshot : public MadeAssetsTest {};

TEST_F(SheetScreenshot, FramesDrawnInAGrid)
{
    // One manifest lists both the sheets and the entries drawn on them: an entry belongs to a
    // sheet when its sheet field equals that sheet's name.
    const auto manifest = ReadManifest();
    const fs::path dir = fs::path(AssetsDir()).parent_path() / "screenshots";
    fs::create_directories(dir);
    auto* director = ve::Director::getInstance();
    int shots = 0;
    for (const auto& sheet : manifest) {
        if (sheet.kind != "sheet") continue;
        std::vector<std::string> names;
        // A second pass over the whole manifest, so entries are found wherever they stand relative
        // to their sheet. One entry can yield several frame names.
        for (const auto& l : manifest)
            if (l.sheet == sheet.name)
                for (const auto& n : FrameNames(l)) names.push_back(n);
        // Rounds up, so a part-filled last row counts: 9 names give (9 + 7) / 8 = 2 rows, 8 names
        // give 1.
        const int rows = (int(names.size()) + kColumns - 1) / kColumns;
        const float width = float(kColumns * kCell), height = float(rows * (kCell + kCaption));
        director->reset();  // a fresh scene and caches for every sheet
        // Must follow the reset, which empties the caches; frames loaded before it would be gone
        // when the sprites ask for them by name.
        ASSERT_TRUE(ve::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet.name + ".plist.cpt",
                                                                                 sheet.name + ".png.cpt"))
            << sheet.name;
        // Frame size and design size are equal, so one design unit is one pixel. The pixel check
        // below relies on this when it uses cell numbers directly.
        director->getView()->setFrameSize(width, height);
        director->getView()->setDesignResolutionSize(width, height);
        director->onFrameSizeChanged();

        auto* scene = ve::Scene::create();
        scene->addChild(ve::LayerColor::create(kGround));
        for (size_t k = 0; k < names.size(); ++k) {
            // Cell k: column k % kColumns from the left, row k / kColumns from the top (y up).
            const float cx = (k % kColumns) * kCell + kCell / 2.0f;
            // Rows are counted downwards while y grows upwards. With two rows the height is 412,
            // so cell 8 has its top at 412 - 206 = 206.
            const float top = height - float(k / kColumns) * (kCell + kCaption);
            auto* cell = ve::LayerColor::create(kChecker, kCell, kCell);
            cell->setPosition(cx - kCell / 2.0f, top - kCell);
            scene->addChild(cell);
            for (int ty = 0; ty < kCell / kTile; ++ty)
                for (int tx = 0; tx < kCell / kTile; ++tx) {
                    // The cell is already filled with the darker colour, so only the light tiles
                    // are added: 18 of the 36.
                    if (!(CheckerAt(tx * kTile, ty * kTile) == kCheckerLight)) continue;
                    auto* tile = ve::LayerColor::create(kCheckerLight, kTile, kTile);
                    // Flips the row, since CheckerAt counts from the top: row 0 lands at y = 180 -
                    // 30 = 150, the highest tile of the cell.
                    tile->setPosition(float(tx * kTile), float(kCell - (ty + 1) * kTile));
                    cell->addChild(tile);
                }
            auto* sprite = ve::Sprite::createWithSpriteFrameName(names[k]);
            ASSERT_NE(sprite, nullptr) << names[k];
            const ve::Size size = sprite->getContentSize();
            // Shrinks a large frame to fit with 6 units free on each side, but never enlarges a
            // small one: a longer side of 336 gives 168 / 336 = 0.5, one of 50 stays at 1.
            sprite->setScale(std::min(1.0f, (kCell - 12) / std::max(size.width, size.height)));
            sprite->setPosition(cx, top - kCell / 2.0f);
            // Order 1 puts the frame above the cells, which are added at the default order.
            scene->addChild(sprite, 1);
            auto* caption = ve::Label::createWithTTF(names[k], "font.ttf.cpt", 13, ve::Size(kCell - 4, kCaption),
                                                     ve::TextHAlignment::CENTER, ve::TextVAlignment::CENTER);
            ASSERT_NE(caption, nullptr) << "the shipped font draws the captions";
            caption->setTextColor(ve::Color4B(235, 235, 235, 255));
            // The middle of the 26 unit strip below the cell, that is 13 units under its lower
            // edge.
            caption->setPosition(cx, top - kCell - kCaption / 2.0f);
            scene->addChild(caption);
        }
        director->runWithScene(scene);
        // Draws the scene once with no time passing; the renderer has nothing of this sheet to
        // read before it.
        director->mainLoop(0);

        // Every frame draws something inside its cell.
        const ve::Renderer* r = director->getRenderer();
        // Checks that the picture is one pixel per unit before pixels are addressed by cell.
        ASSERT_EQ(r->width(), int(width));
        for (size_t k = 0; k < names.size(); ++k) {
            // Pixel rows count from the top, so y0 needs no flip, unlike the scene positions
            // above.
            const int x0 = int(k % kColumns) * kCell, y0 = int(k / kColumns) * (kCell + kCaption);
            int drawn = 0;
            // Samples every second pixel both ways, 90 x 90 = 8100 per cell, and counts those that
            // differ from the checker expected there. The comparison is exact, so the checker here
            // and the tiles drawn above must come from the same colours and the same CheckerAt.
            for (int y = y0; y < y0 + kCell; y += 2)
                for (int x = x0; x < x0 + kCell; x += 2) drawn += !(r->pixelAt(x, y) == CheckerAt(x - x0, y - y0));
            EXPECT_GT(drawn, 20) << sheet.name << ": " << names[k] << " shows in its cell";
        }
        const fs::path file = dir / ("tools_sheet_" + sheet.name + ".png");
        ASSERT_TRUE(r->savePNG(file.string())) << file;
        ++shots;
    }
    // Without a lower bound, a manifest with no sheets would skip the loop and pass.
    EXPECT_GE(shots, 5);
}

// Lines of play text in each char map, as the play screens show them.
TEST_F(SheetScreenshot, CharMapTextInAScreenshot)
{
    // cw and ch are the size of one cell in the map, and first is the character code of its first
    // cell.
    struct Line {
        const char* map;
        int cw, ch, first;
        const char* text;
    } lines[] = {
        {"char.png", 20, 40, 32, "MOVES 128  TIME 04:37"},
        {"char.png", 20, 40, 32, "Wow! Good game @ 100% - QGHDMW mw"},
        {"digit1.png", 20, 40, 34, "MOVES 0123456789"},
        {"digit3.png", 18, 36, 46, "01:23:45.6789"},
    };
    // 60 units for each line plus a margin of 20: four lines give 260.
    const float width = 760, height = 60.0f * (sizeof lines / sizeof lines[0]) + 20;
    auto* director = ve::Director::getInstance();
    director->reset();
    director->getView()->setFrameSize(width, height);
    director->getView()->setDesignResolutionSize(width, height);
    director->onFrameSizeChanged();
    auto* scene = ve::Scene::create();
    scene->addChild(ve::LayerColor::create(ve::Color4B(52, 73, 94, 255)));
    int row = 0;
    for (const Line& l : lines) {
        auto* label = ve::Label::createWithCharMap(l.map + std::string(".cpt"), l.cw, l.ch, l.first);
        ASSERT_NE(label, nullptr) << l.map;
        label->setString(l.text);
        // Anchored at the middle of the left edge, so lines of different lengths all start at x =
        // 20.
        label->setAnchorPoint(ve::Vec2(0, 0.5f));
        // Goes down the screen with y up: the four lines stand at 220, 160, 100 and 40.
        label->setPosition(20, height - 40 - 60.0f * row++);
        scene->addChild(label);
    }
    director->runWithScene(scene);
    director->mainLoop(0);
    const fs::path dir = fs::path(AssetsDir()).parent_path() / "screenshots" / "tools";
    fs::create_directories(dir);
    EXPECT_TRUE(director->getRenderer()->savePNG((dir / "charmap_text.png").string()));
}

}  // namespace
