// The shipped puzzle pictures as a player about to cut them meets them: every
// picture its own scene under its own caption, and detail everywhere, so that
// no piece of a 20 x 20 cut looks like another. Also writes a contact sheet
// of both shipped packages under the build's "screenshots/tools/".
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/io/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/files/Ini.h"
#include "tests/tools/MadeAssets.h"

namespace fs = std::filesystem;
using namespace tools_test;

namespace {

constexpr int kCut = 20;             // pieces a side
// Gives 8 x 8 x 3 = 192 numbers a piece, which the twin limit is scaled by.
constexpr int kShrunk = 8;           // each piece compared at 8 x 8
constexpr double kTwinRms = 4.0;     // root mean square difference on 0..255
constexpr double kMostTwins = 0.10;  // of a picture's pieces

// The pieces of a cut, each shrunk to kShrunk x kShrunk RGB by area averages.
std::vector<std::vector<float>> ShrunkPieces(const ve::Image& pic, int cut)
{
    // The stride follows the alpha channel, but only the three colour channels are averaged.
    const int bpp = pic.hasAlpha() ? 4 : 3, w = pic.getWidth(), h = pic.getHeight();
    const unsigned char* px = pic.getData();
    std::vector<std::vector<float>> pieces;
    for (int pj = 0; pj < cut; ++pj)
        for (int pi = 0; pi < cut; ++pi) {
            // Multiplying before dividing makes one piece end exactly where the next begins, so no
            // pixel is lost or counted twice even when the cut doesn't divide the size. A width of
            // 50 cut in 20 gives 0..2, 2..5, 5..7; a width of 1200 gives even steps of 60.
            const int x0 = pi * w / cut, x1 = (pi + 1) * w / cut, y0 = pj * h / cut, y1 = (pj + 1) * h / cut;
            std::vector<float> v;
            for (int sj = 0; sj < kShrunk; ++sj)
                for (int si = 0; si < kShrunk; ++si) {
                    // Cells are bounded the same way inside the piece: 60 pixels split into 0..7,
                    // 7..15, 15..22 and so on. A piece must measure at least 8 pixels each way, or
                    // a cell would have no pixels to average.
                    const int ax = x0 + si * (x1 - x0) / kShrunk, bx = x0 + (si + 1) * (x1 - x0) / kShrunk;
                    const int ay = y0 + sj * (y1 - y0) / kShrunk, by = y0 + (sj + 1) * (y1 - y0) / kShrunk;
                    float sum[3] = {0, 0, 0};
                    for (int y = ay; y < by; ++y)
                        for (int x = ax; x < bx; ++x)
                            for (int k = 0; k < 3; ++k) sum[k] += px[(size_t(y) * w + x) * bpp + k];
                    for (float s : sum) v.push_back(s / float((bx - ax) * (by - ay)));
                }
            // Pieces are stored row by row, so piece (pi, pj) has index pj * cut + pi. MarkTwins
            // relies on that order.
            pieces.push_back(std::move(v));
        }
    return pieces;
}

// Which pieces have another piece of the same picture nearer than the limit.
std::vector<bool> NearTwins(const std::vector<std::vector<float>>& pieces, double limit)
{
    std::vector<bool> twin(pieces.size(), false);
    // The limit in squared, summed form: rms < limit is the same as sum < limit² x count, which
    // saves a root and a division per pair. For 4.0 and 192 values it is 16 x 192 = 3072. The list
    // must not be empty, as the first piece is read here.
    const double most = limit * limit * double(pieces[0].size());
    for (size_t a = 0; a < pieces.size(); ++a)
        for (size_t b = a + 1; b < pieces.size(); ++b) {
            // A pair already known to be twins on both sides can't change the result. A 20 x 20
            // cut has 400 pieces and so 79800 pairs, which makes the skip worthwhile.
            if (twin[a] && twin[b]) continue;
            double sum = 0;
            // Squares only add up, so once the sum reaches the limit the pair is settled and the
            // rest need not be read. A difference exactly at the limit is no twin.
            for (size_t k = 0; k < pieces[a].size() && sum < most; ++k) {
                const double d = pieces[a][k] - pieces[b][k];
                sum += d * d;
            }
            if (sum < most) twin[a] = twin[b] = true;
        }
    return twin;
}

fs::path ScreenshotDir() { return fs::path(AssetsDir()).parent_path() / "screenshots" / "tools"; }

// Saves the picture with its twinned pieces darkened and crossed, for whoever
// mends a picture that comes near the limit.
void MarkTwins(const ve::Image& pic, const std::vector<bool>& twins, const std::string& file)
{
    ve::Image marked = pic;
    const int bpp = marked.hasAlpha() ? 4 : 3, w = marked.getWidth(), h = marked.getHeight();
    unsigned char* px = marked.getMutableData();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Goes from a pixel back to its piece's index in the order ShrunkPieces stores them.
            // At width 1200, x = 130 gives 130 * 20 / 1200 = column 2, which spans 120..179.
            const int piece = (y * kCut / h) * kCut + x * kCut / w;
            if (!twins[size_t(piece)]) continue;
            unsigned char* p = px + (size_t(y) * w + x) * bpp;
            const int lx = x % (w / kCut), ly = y % (h / kCut);
            // The two diagonals of the piece, with a tolerance of one pixel either side. In a
            // piece 60 wide, (10, 10) lies on the first and (10, 50) on the second.
            const bool cross = std::abs(lx - ly) < 2 || std::abs(lx + ly - w / kCut) < 2;
            // A marked pixel turns reddish but keeps a third of its own shade, so the motif can
            // still be made out. The largest red is 255 / 3 + 120 = 205, which fits the byte.
            p[0] = cross ? 255 : static_cast<unsigned char>(p[0] / 3 + 120);
            p[1] = static_cast<unsigned char>(p[1] / 3);
            p[2] = static_cast<unsigned char>(p[2] / 3);
        }
    fs::create_directories(ScreenshotDir() / "twins");
    marked.saveToFile((ScreenshotDir() / "twins" / file).string());
}

TEST(PictureDetailMeasure, FindsTwinsInFlatAndRepeatedPictures)
{
    // Three 160 x 160 pictures cut 4 x 4: flat gray (every piece a twin), a
    // ramp that curves (none), and a ramp repeated in halves
    // (each piece has its copy in the other half).
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table can't capture anything.
        int (*value)(int x, int y);
        size_t twins;
    } cases[] = {
        {"flat", [](int, int) { return 128; }, 16},
        {"curved ramp", [](int x, int y) { return x * x / 128 + y / 4; }, 0},
        {"repeated", [](int x, int y) { return (x % 80) * 2 + y / 3; }, 16},
    };
    // The pieces here are 40 x 40. In "repeated" the pattern starts again after 80 pixels, so a
    // piece is identical to the one two columns away and all 16 count. In the curved ramp the
    // slope changes with x, and a step of one row shifts the gray by 40 / 4 = 10, well over the
    // limit of 4.
    for (const Case& c : cases) {
        std::vector<unsigned char> px;
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 160; ++x)
                for (int k = 0; k < 3; ++k) px.push_back(static_cast<unsigned char>(c.value(x, y)));
        ve::Image pic;
        ASSERT_TRUE(pic.initWithRawData(px.data(), px.size(), 160, 160, ve::PixelFormat::RGB888));
        const auto twins = NearTwins(ShrunkPieces(pic, 4), kTwinRms);
        EXPECT_EQ(size_t(std::count(twins.begin(), twins.end(), true)), c.twins) << c.what;
    }
}

// One shipped picture: its package, number, scene key and caption (the maker's index).
struct Shipped {
    std::string package, scene, caption;
    int number = 0;
};

std::vector<Shipped> ShippedPictures()
{
    std::vector<Shipped> out;
    std::ifstream in(AssetsDir() + "/index.txt");
    std::string line;
    while (std::getline(in, line)) {
        // Only lines that begin with "picture " count, and the eight characters of that prefix are
        // cut off below. The rest is three tab-separated fields: file, scene, caption. A missing
        // field stays empty.
        if (line.rfind("picture ", 0) != 0) continue;
        std::istringstream fields(line.substr(8));
        std::string file;
        Shipped s;
        std::getline(fields, file, '\t');
        std::getline(fields, s.scene, '\t');
        std::getline(fields, s.caption, '\t');
        // "Countryside/1.jpg" becomes package "Countryside" and number 1, as atoi stops at the
        // dot.
        const size_t slash = file.find('/');
        s.package = file.substr(0, slash);
        s.number = std::atoi(file.c_str() + slash + 1);
        out.push_back(s);
    }
    // Numbers are compared as integers, so picture 2 comes before picture 10, which sorting by
    // file name would reverse.
    std::sort(out.begin(), out.end(), [](const Shipped& a, const Shipped& b) {
        return std::tie(a.package, a.number) < std::tie(b.package, b.number);
    });
    return out;
}

// Adds nothing to the fixture but gives these tests a suite name of their own. The measure test
// above uses plain TEST because it draws its own pictures and needs no asset tree.
class ShippedPicturesTest : public MadeAssetsTest {};

TEST_F(ShippedPicturesTest, EachCaptionNamesItsOwnPictureAndNoSceneRepeats)
{
    const auto shipped = ShippedPictures();
    std::map<std::string, int> perPackage;
    std::map<std::string, std::set<std::string>> scenes;
    for (const Shipped& s : shipped) {
        ++perPackage[s.package];
        // insert reports false for a scene already in the set. The sets are kept per package, so
        // two packages may share a scene.
        EXPECT_TRUE(scenes[s.package].insert(s.scene).second) << s.package << ": the scene " << s.scene << " twice";
        EXPECT_FALSE(s.caption.empty()) << s.package << " picture " << s.number;
    }
    // An unreadable index gives an empty list, and the loops would then check nothing; this stops
    // the test first.
    ASSERT_GE(perPackage.size(), 2u) << "both shipped packages are in the index";
    for (const auto& [package, count] : perPackage) {
        // Captions as the package descriptor reads them: keys p1..pN of section "info".
        CIni info(package + "/info.xml");
        const CSection* section = info.GetSection("info");
        ASSERT_NE(section, nullptr) << package;
        // The records of the section are merged into one map, so a caption is found by its key
        // whichever record holds it.
        std::map<std::string, std::string> captions;
        section->ForEach(
            [&](const CRecord& r) { r.ForEach([&](const std::string& k, const std::string& v) { captions[k] = v; }); });
        // Looking up a missing key inserts an empty caption, which fails the comparison because
        // the index captions are expected to be non-empty.
        for (const Shipped& s : shipped)
            if (s.package == package)
                EXPECT_EQ(captions["p" + std::to_string(s.number)], s.caption)
                    << package << " picture " << s.number << " (" << s.scene << ") is captioned by its own scene";
        // By now the map has a key for every picture of the package, as the lookups above insert
        // missing ones, so what this adds is catching captions that belong to no picture.
        EXPECT_EQ(int(captions.size()), count) << package << ": one caption a picture";
    }
}

TEST_F(ShippedPicturesTest, NoPieceOfATwentyByTwentyCutHasANearTwin)
{
    const auto shipped = ShippedPictures();
    ASSERT_GE(shipped.size(), 24u);
    std::string report;
    for (const Shipped& s : shipped) {
        const std::string name = s.package + "/" + std::to_string(s.number) + ".jpg.cpt";
        ve::Image pic;
        ASSERT_TRUE(pic.initWithImageFile(name)) << name;
        // At this width a cut of 20 gives pieces 60 pixels wide, the size the limit is applied to.
        ASSERT_EQ(pic.getWidth(), 1200) << name;
        const auto twins = NearTwins(ShrunkPieces(pic, kCut), kTwinRms);
        // Out of 400 pieces, 40 with a twin make 0.10 and still pass; 41 make 0.1025 and fail.
        const double share = double(std::count(twins.begin(), twins.end(), true)) / twins.size();
        EXPECT_LE(share, kMostTwins) << name << " (" << s.caption << "): " << share * 100
                                     << " % of its pieces have a near twin";
        // The marked picture is written from half the limit on, that is above 20 twinned pieces,
        // so a picture drifting towards the limit can be looked at while the test still passes.
        if (share > kMostTwins / 2) MarkTwins(pic, twins, s.package + "_" + std::to_string(s.number) + ".png");
        char line[160];
        std::snprintf(line, sizeof line, "%-28s %-16s %5.1f %%\n", name.c_str(), s.scene.c_str(), share * 100);
        report += line;
    }
    std::printf("pieces with a near twin (20 x 20 cut):\n%s", report.c_str());
}

TEST_F(ShippedPicturesTest, ContactSheetOfBothPackages)
{
    const auto shipped = ShippedPictures();
    ASSERT_FALSE(shipped.empty());
    constexpr int kColumns = 7, kTile = 300, kGap = 12, kCaption = 34, kTitle = 48;
    std::vector<std::string> packages;
    // The list is sorted by package, so the packages are collected in that order and the sheet's
    // layout is the same on every run.
    for (const Shipped& s : shipped)
        if (std::find(packages.begin(), packages.end(), s.package) == packages.end()) packages.push_back(s.package);
    // Rows from the top: per package a title row and its tile rows.
    std::map<std::string, int> firstRowY;
    int height = kGap;
    for (const auto& p : packages) {
        const int count =
            int(std::count_if(shipped.begin(), shipped.end(), [&](const Shipped& s) { return s.package == p; }));
        // Stores the top of the package's first tile row, just below its title, measured downwards
        // from the sheet's top edge.
        firstRowY[p] = height + kTitle;
        // Adding kColumns - 1 rounds the row count up: 12 pictures give (12 + 6) / 7 = 2 rows,
        // hence 48 + 2 x 346 = 740 pixels for that package.
        height += kTitle + ((count + kColumns - 1) / kColumns) * (kTile + kCaption + kGap);
    }
    const int width = kColumns * (kTile + kGap) + kGap;
    auto* director = ve::Director::getInstance();
    // Frame and design size are set alike so that one layout unit is one pixel of the saved sheet,
    // here 7 x 312 + 12 = 2196 wide.
    director->getView()->setFrameSize(float(width), float(height));
    director->getView()->setDesignResolutionSize(float(width), float(height));
    director->onFrameSizeChanged();
    auto* scene = ve::Scene::create();
    scene->addChild(ve::LayerColor::create(ve::Color4B(40, 44, 52, 255)));
    // Takes its place from the top like the layout sums and converts it to the engine's y-up
    // centre point. The ASSERT inside leaves only the lambda, so a label that fails is recorded
    // and the remaining ones are still placed.
    auto label = [&](const std::string& text, int size, float x, float top, float w, float h) {
        auto* l = ve::Label::createWithTTF(text, "font.ttf.cpt", float(size), ve::Size(w, h),
                                           ve::TextHAlignment::CENTER, ve::TextVAlignment::CENTER);
        ASSERT_NE(l, nullptr);
        l->setTextColor(ve::Color4B(235, 235, 235, 255));
        l->setPosition(x + w / 2, float(height) - top - h / 2);
        scene->addChild(l, 2);
    };
    for (const auto& p : packages) label(p, 30, 0, float(firstRowY[p] - kTitle), float(width), float(kTitle));
    for (const Shipped& s : shipped) {
        // The place follows from the picture's number, which counts from 1. Number 9 gives k = 8,
        // so column 1 of row 1: x = 12 + 312 = 324, and 346 below the package's first row.
        const int k = s.number - 1;
        const float x = float(kGap + (k % kColumns) * (kTile + kGap));
        const float top = float(firstRowY[s.package] + (k / kColumns) * (kTile + kCaption + kGap));
        auto* sprite = ve::Sprite::create(s.package + "/" + std::to_string(s.number) + ".jpg.cpt");
        ASSERT_NE(sprite, nullptr) << s.package << " " << s.number;
        // Scaled by width alone, so a picture 1200 wide is drawn at 0.25 and keeps its
        // proportions.
        sprite->setScale(float(kTile) / sprite->getContentSize().width);
        sprite->setPosition(x + kTile / 2.0f, float(height) - top - kTile / 2.0f);
        scene->addChild(sprite, 1);
        label(std::to_string(s.number) + ". " + s.caption, 18, x, top + kTile, float(kTile), float(kCaption));
    }
    director->runWithScene(scene);
    // Draws one frame without advancing time; savePNG needs a rendered frame to write.
    director->mainLoop(0);
    fs::create_directories(ScreenshotDir());
    EXPECT_TRUE(director->getRenderer()->savePNG((ScreenshotDir() / "shipped_pictures.png").string()));
}

}  // namespace
