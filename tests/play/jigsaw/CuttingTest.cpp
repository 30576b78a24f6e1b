// Cutting with the masks: rectangle sizes, every pixel owned by exactly one
// piece, tabs that reach into the neighbour, the bevel and the share picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/io/Image.h"
#include "framework/fund/Singleton.h"
#include "play/jigsaw/CMaskHelper.h"
#include "play/jigsaw/JigsawHelper.h"
#include "play/jigsaw/JigsawSprite.h"
#include "play/jigsaw/rules/CRand.h"
#include "play/jigsaw/rules/EdgeMgr.h"
#include "tests/play/jigsaw/JigsawAssets.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextureOf.h"

using Jigsaw::JigsawHelper;
using Jigsaw::JigsawSprite;

namespace {

// Mid-gray leaves room on both sides: a lit pixel reads above 128 and a shaded one below it, and
// the strongest step the corner test expects, 128 + 80 = 208, does not clip at 255.
constexpr int kGray = 128;

// A test cuts first with CutGray, then reads pixels from the four copies. A piece's column and
// picture row pick its copy through Parity, so neighbours across a joint lie in different copies.
class JigsawCutting : public jigsaw_test::AssetsTest {
protected:
    // Cuts a uniform gray 600 x 600 picture (a non-HD package) at the side.
    void CutGray(JigsawHelper& helper, int side, int style = 1)
    {
        // The integer division keeps whole cells only: side 8 gives 75 * 8 = 600, while side 7
        // would give 85 * 7 = 595.
        const int c = (600 / side) * side;
        std::vector<unsigned char> px =
            testsupport::rgbaPixels(c, c, [](int, int) { return ve::Color4B(kGray, kGray, kGray, 255); });
        ASSERT_TRUE(helper.GetPicture().Load(px.data(), 4, c, c));
        // The generator is shared by the whole program, so its state is set right before the cut.
        // The joint test sets 17 again to get the same edges; change both together.
        fund::Singleton<Jigsaw::CRand>::Instance()->SetState(17);
        ASSERT_TRUE(helper.Cut(false, style));
    }
    static int Alpha(const CImage& image, int x, int y)
    {
        // Four bytes a pixel with alpha last. This fits the parity copies, not the share picture,
        // which has three bytes a pixel.
        return image.getData()[(static_cast<size_t>(y) * image.getWidth() + x) * 4 + 3];
    }
    static int Red(const CImage& image, int x, int y)
    {
        return image.getData()[(static_cast<size_t>(y) * image.getWidth() + x) * 4];
    }
    // The copy that holds the piece of column x, picture row y.
    static int Parity(int x, int y) { return (x % 2) + 2 * (y % 2); }
    // The four parity copies as cut.
    static std::vector<std::unique_ptr<CImage>> Copies(const JigsawHelper& helper)
    {
        // The vector owns the images, so it must outlive every reference taken from it. Index e
        // matches Parity: column 3, picture row 2 gives 1 + 0 = copy 1.
        std::vector<std::unique_ptr<CImage>> copies;
        for (int e = 0; e < 4; ++e) {
            copies.push_back(helper.GetParityImage(e));
            EXPECT_NE(copies.back(), nullptr) << "copy " << e;
        }
        return copies;
    }
};

}  // namespace

TEST_F(JigsawCutting, PieceRectanglesCellsAndCentres)
{
    for (int side : {3, 8}) {
        JigsawHelper helper(side);
        CutGray(helper, side);
        ASSERT_TRUE(helper.IsWorkScale2()) << "the device is HD: every cut works at twice the size";
        const int w = helper.GetWorkCell();
        // Side 3 gives cells of 400 work pixels, side 8 cells of 150.
        EXPECT_EQ(w, (600 / side) * 2);
        const auto copies = Copies(helper);
        for (int x = 0; x < side; ++x)
            for (int row = 0; row < side; ++row) {
                // At counts rows from the bottom while the copies' pixels count from the top: on
                // side 3, row 0 is picture row 2.
                JigsawSprite* p = helper.At(x, row);
                ASSERT_NE(p, nullptr);
                EXPECT_EQ(p->GetColumn(), x);
                EXPECT_EQ(p->GetRow(), row);
                EXPECT_EQ(p->GetCellSize(), 600 / side);
                // Half scale brings the doubled work cell back to the design size: 400 * 0.5 = 200
                // = 600 / 3.
                EXPECT_FLOAT_EQ(p->getScale(), 0.5f);
                const ve::Rect& r = p->getTextureRect();
                // A piece may reach half a cell, less one pixel, past each inner side, and nothing
                // past the picture's edge. With w = 400 that is 599 for an outer piece and 798 for
                // a middle one.
                const float outer = 1.5f * w - 1, middle = 2.0f * w - 2;
                const int y = side - 1 - row;  // picture row
                EXPECT_EQ(r.size.width, (x == 0 || x == side - 1) ? outer : middle) << side << ": " << x;
                EXPECT_EQ(r.size.height, (y == 0 || y == side - 1) ? outer : middle) << side << ": " << y;
                // With w = 400, column 1 starts at 201 and ends before 999, 199 pixels past its
                // cell on either side. Column 0 ends before 599 and column 2 starts at 601, so
                // pieces two columns apart can share a copy.
                EXPECT_EQ(r.origin.x, x == 0 ? 0 : x * w - w / 2 + 1);
                // The cell centre is opaque in the piece's own copy and its colour untouched.
                const CImage& own = *copies[Parity(x, y)];
                EXPECT_EQ(Alpha(own, x * w + w / 2, y * w + w / 2), 255);
                EXPECT_NEAR(Red(own, x * w + w / 2, y * w + w / 2), kGray, 1);
                EXPECT_EQ(p->getTexture(), helper.GetParityTexture(Parity(x, y)));
            }
        // Cells outside the grid give null, at the far end as well as below zero.
        EXPECT_EQ(helper.At(side, 0), nullptr);
        EXPECT_EQ(helper.At(0, -1), nullptr);
    }
}

TEST_F(JigsawCutting, EveryPixelBelongsToExactlyOnePieceAndTabsReachIntoTheNeighbour)
{
    struct Case {
        int side, style;
    } cases[] = {{3, 1}, {8, 1}, {8, 4}, {5, 2}};
    for (const Case& c : cases) {
        JigsawHelper helper(c.side);
        CutGray(helper, c.side, c.style);
        const int w = helper.GetWorkCell();
        const int S = w * c.side;
        const auto copies = Copies(helper);
        // Inside the outer half cells (which no piece reaches) the four copies
        // share each pixel's alpha: the joints neither overlap nor leave gaps.
        int bad = 0;
        for (int y = w / 2; y < S - w / 2; ++y)
            for (int x = w / 2; x < S - w / 2; ++x) {
                int sum = 0;
                // On a soft joint two copies may split a pixel, as 100 + 155. A gap would sum to
                // less than 255, an overlap to more.
                for (int e = 0; e < 4; ++e) sum += Alpha(*copies[e], x, y);
                bad += sum != 255;
            }
        EXPECT_EQ(bad, 0) << "side " << c.side << " style " << c.style;

        // Each shaped joint: the kind-1 piece owns pixels inside its neighbour's cell
        // (the tab), which the neighbour's copy leaves transparent.
        fund::Singleton<Jigsaw::CRand>::Instance()->SetState(17);
        // Built from the same state as the cut, so these edges are the ones the copies were carved
        // with.
        Jigsaw::EdgeMgr edges(c.side, *fund::Singleton<Jigsaw::CRand>::Instance());
        for (int x = 0; x + 1 < c.side; ++x)
            for (int y = 0; y < c.side; ++y) {
                const bool leftOwns = edges.At(x, y)->right == 1;
                const CImage& tabOwner = *copies[Parity(leftOwns ? x : x + 1, y)];
                const CImage& notch = *copies[Parity(leftOwns ? x + 1 : x, y)];
                // The tab lies in the neighbour's half cell next to the joint. With w = 400 and x
                // = 0, that is columns 400 to 599 when the left piece owns it, else 200 to 399.
                const int from = leftOwns ? (x + 1) * w : x * w + w / 2;
                int tab = 0;
                for (int px = from; px < from + w / 2; ++px)
                    for (int py = y * w; py < (y + 1) * w; ++py)
                        tab += Alpha(tabOwner, px, py) == 255 && Alpha(notch, px, py) == 0;
                // Only fully opaque against fully clear pixels count, so soft edges add nothing.
                // The floor is low, 100 of 80000 pixels for w = 400: it tells a tab from a
                // straight joint and does not measure its shape.
                EXPECT_GT(tab, w / 4) << "side " << c.side << " joint right of (" << x << ", " << y << ")";
            }
    }
}

TEST_F(JigsawCutting, BevelLightsTheTopLeftAndShadesTheBottomRight)
{
    JigsawHelper helper(3);
    CutGray(helper, 3);
    // Copy 0 holds the even columns and even picture rows, so its pixel (0, 0) is the corner of
    // the picture's top-left piece.
    const auto copy = helper.GetParityImage(0);
    ASSERT_NE(copy, nullptr);
    const CImage& image = *copy;
    // The top-left piece's corner: +20, +40, +60, +80 along the diagonal (depth 4).
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(Red(image, k, k), kGray + 20 * (k + 1), 1) << k;
    EXPECT_NEAR(Red(image, 4, 4), kGray, 1);
    int lit = 0, shaded = 0;
    const unsigned char* p = image.getData();
    for (int i = 0; i < image.getWidth() * image.getHeight(); ++i, p += 4) {
        // A clear pixel belongs to no piece of this copy, so whatever colour it keeps must not
        // count as light or shade.
        if (p[3] == 0) continue;
        lit += p[0] > kGray + 1;
        shaded += p[0] < kGray - 1;
    }
    EXPECT_GT(lit, 1000);
    EXPECT_GT(shaded, 1000);
}

TEST_F(JigsawCutting, MaskNamesAndCache)
{
    Jigsaw::CMaskHelper* masks = Jigsaw::CMaskHelper::Instance();
    struct Case {
        // The width expected is twice the design cell: 600 / 13 = 46, so 92 for side 13.
        int side, style, width;
    } cases[] = {{4, 4, 300}, {4, 0, 300}, {40, 7, 30}, {13, 5, 92}};
    for (const Case& c : cases) {
        std::vector<CImage*> list = masks->Get(c.side, c.style, false);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0]->getWidth(), c.width) << c.side << "/" << c.style;
        EXPECT_TRUE(list[0]->hasAlpha());
        EXPECT_EQ(masks->Get(c.side, c.style, false)[0], list[0]) << "kept, not reloaded";
    }
    // This is the style of the loop's last request, so it is read before the next Get asks for
    // style 1.
    EXPECT_EQ(masks->GetStyle(), 5);
    std::vector<CImage*> none = masks->Get(2, 1, false);
    // The list still has one entry, so callers can use the first without a check for an empty
    // list.
    ASSERT_EQ(none.size(), 1u);
    EXPECT_TRUE(none[0]->isEmpty()) << "no mask for side 2: an empty picture, which carves nothing";
}

TEST_F(JigsawCutting, PictureOfTheWrongSizeIsNotCut)
{
    testsupport::TempDir dir;
    auto save = [&](const std::string& name, int size) {
        ve::Image image;
        std::vector<unsigned char> px = testsupport::rgbaPixels(
            size, size, [](int x, int) { return ve::Color4B(static_cast<uint8_t>(x), 90, 30, 255); });
        EXPECT_TRUE(image.initWithRawData(px.data(), px.size(), size, size, ve::PixelFormat::RGBA8888));
        EXPECT_TRUE(image.saveToFile(dir.file(name)));
        return dir.file(name);
    };
    JigsawHelper seven(7);
    EXPECT_FALSE(seven.Create(save("600.png", 600), false)) << "side 7 needs 595 pixels";
    EXPECT_EQ(seven.At(0, 0), nullptr);
    // The same helper takes a good picture after a refused one: the failed Create left no pieces
    // behind and did not block the next.
    EXPECT_TRUE(seven.Create(save("595.png", 595), false));
    EXPECT_NE(seven.At(6, 6), nullptr);
    JigsawHelper missing(4);
    EXPECT_FALSE(missing.Create(dir.file("none.png"), false));
}

TEST_F(JigsawCutting, SharePictureMergesTheCopiesWithoutHoles)
{
    testsupport::TempDir dir;
    for (int side : {3, 4}) {
        JigsawHelper helper(side);
        CutGray(helper, side);
        const std::string path = dir.file("share" + std::to_string(side) + ".png");
        ASSERT_TRUE(helper.SaveToFile(path));
        ve::Image back;
        ASSERT_TRUE(back.initWithImageFile(path));
        EXPECT_EQ(back.getWidth(), 600) << "a non-HD cut at work scale 2 shares at half size";
        // Without alpha the pixels are three bytes each, which the step of the loop below depends
        // on.
        EXPECT_FALSE(back.hasAlpha());
        // Merged: every pixel carries a piece's colour (gray, lit or shaded), none black.
        int black = 0;
        const unsigned char* p = back.getData();
        for (int i = 0; i < back.getWidth() * back.getHeight(); ++i, p += 3) black += p[0] < 60;
        EXPECT_EQ(black, 0) << "side " << side;
        // The merge works on its own pixels: the copies stay as cut (their pieces
        // keep drawing the same), and a second share picture is the same file.
        const auto copy = helper.GetParityImage(0);
        ASSERT_NE(copy, nullptr);
        int holes = 0;
        for (int y = 0; y < copy->getHeight(); ++y)
            for (int x = 0; x < copy->getWidth(); ++x) holes += Alpha(*copy, x, y) == 0;
        // Side 3 is the tight case: copy 0 holds 4 of 9 pieces, so about 5/9 of it is clear, just
        // over the half asked for. On side 4 it holds 4 of 16.
        EXPECT_GT(holes, copy->getWidth() * copy->getHeight() / 2) << "side " << side << ": copy 0 keeps its holes";
        const std::string again = dir.file("again" + std::to_string(side) + ".png");
        ASSERT_TRUE(helper.SaveToFile(again));
        EXPECT_EQ(ve::FileUtils::getInstance()->getDataFromFile(again),
                  ve::FileUtils::getInstance()->getDataFromFile(path))
            << "side " << side;
    }
}
