// Every box drawn on the made "messagebox" art, laid out as the screens lay
// them out, over a busy play background: the info text of CInfoMessageBox,
// the options dialog's rows and the jigsaw options' rows must read on the
// box's body. Screenshots go to the build's "screenshots/tools/".
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"
#include "framework/platform/Globaldef.h"
#include "tests/support/RunningScene.h"
#include "tests/tools/MadeAssets.h"
#include "ui/CMenuItemFrame.h"
#include "ui/CMessageBox.h"

namespace fs = std::filesystem;
using namespace tools_test;

namespace {

// The scene's size, which is also what At needs to turn a y-up point into a pixel row.
constexpr int kWidth = 960, kHeight = 640;

// The boxes are given a result callback, but these tests judge pixels alone, so it does nothing.
void NoResult(void*, int) {}

// Relative luminance and contrast ratio as web text guidelines define them.
double Luminance(const ve::Color4B& c)
{
    // Undoes the sRGB curve before weighting, since luminance is a sum of linear light. A channel
    // of 128 is 0.502 encoded but about 0.216 linear. Alpha plays no part.
    auto lin = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
// The order of the arguments doesn't matter, and the result runs from 1 for equal colours to 21
// for white on black (1.05 / 0.05). The tests' limit of 4.5 lets white ink stand on a body of
// luminance up to about 0.183: gray 118 passes with 4.54, gray 119 fails with 4.48.
double Contrast(const ve::Color4B& a, const ve::Color4B& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class MessageBoxArt : public MadeAssetsTest {
protected:
    void SetUp() override
    {
        MadeAssetsTest::SetUp();
        Globaldef::SetLandscapeQuery(nullptr);  // boxes centre on the landscape design area
        // The boxes and menu items below are asked for by frame name, so the sheets go into the
        // frame cache before a test body builds them.
        ASSERT_TRUE(LoadAllSheets());
        scene_ = testsupport::RunSceneShownOneToOne(kWidth, kHeight);
        auto* back = ve::Sprite::create("play_background3.jpg.cpt");
        ASSERT_NE(back, nullptr);
        back->setPosition(kWidth / 2.0f, kHeight / 2.0f);
        scene_->addChild(back);
    }
    // Runs past the box's fade-in and saves the screen.
    void Show(const std::string& file)
    {
        // Forty steps of 1/60 s are about 0.67 s of scene time. At reads back what the renderer
        // last drew, so Show has to come before any measuring; sampling earlier would miss the box
        // or catch it half faded.
        for (int k = 0; k < 40; ++k) ve::Director::getInstance()->mainLoop(1 / 60.0f);
        fs::create_directories(Dir());
        EXPECT_TRUE(ve::Director::getInstance()->getRenderer()->savePNG((Dir() / file).string()));
    }
    // A screen pixel at a point given from the box's lower-left corner (y up).
    template <class Box>
    ve::Color4B At(const Box* box, float bx, float by) const
    {
        // Half the background's size is taken off because the box's own origin is its centre: for
        // a box W wide, bx = W/2 becomes local 0. The row is then flipped, as pixel rows count
        // from the top: world y 0 is row 639.
        const ve::Vec2 p = box->convertToWorldSpace(
            ve::Vec2(bx - box->GetBackgroundRect().size.width / 2, by - box->GetBackgroundRect().size.height / 2));
        return ve::Director::getInstance()->getRenderer()->pixelAt(int(p.x), kHeight - 1 - int(p.y));
    }
    // The brightest pixel of a box region (a caption's ink).
    template <class Box>
    ve::Color4B Brightest(const Box* box, float x0, float y0, float x1, float y1) const
    {
        // Starting from black means an empty region gives black. The upper bounds are exclusive,
        // so the info text's region of 200..480 by 250..300 reads 280 x 50 = 14000 pixels.
        ve::Color4B best(0, 0, 0, 255);
        for (float y = y0; y < y1; y += 1)
            for (float x = x0; x < x1; x += 1) {
                const ve::Color4B c = At(box, x, y);
                if (Luminance(c) > Luminance(best)) best = c;
            }
        return best;
    }
    // The body at a few text-free spots, the worst for light ink.
    template <class Box>
    ve::Color4B LightestBody(const Box* box, std::initializer_list<ve::Vec2> spots) const
    {
        // Light text has its lowest contrast on the lightest spot, so a caption that passes
        // against this colour passes against the other listed spots too.
        ve::Color4B worst(0, 0, 0, 255);
        for (const ve::Vec2& s : spots) {
            const ve::Color4B c = At(box, s.x, s.y);
            if (Luminance(c) > Luminance(worst)) worst = c;
        }
        return worst;
    }
    static fs::path Dir() { return fs::path(AssetsDir()).parent_path() / "screenshots" / "tools"; }

    ve::Scene* scene_ = nullptr;
};

TEST_F(MessageBoxArt, InfoTextReadsOnTheBody)
{
    auto* box = CInfoMessageBox<MessageBoxFunc>::CreateInstance(
        "messagebox", scene_, "Do you want to remove\nCountryside?", &NoResult, "Ok", "Cancel");
    ASSERT_NE(box->GetLabel(), nullptr) << "the shipped font draws the text";
    Show("messagebox_info.png");
    // The spots lie below, left, right and above the rectangle searched for ink on the next line,
    // so the text can't be mistaken for the body.
    const ve::Color4B body = LightestBody(box, {{340, 190}, {60, 300}, {620, 300}, {340, 360}});
    const ve::Color4B ink = Brightest(box, 200, 250, 480, 300);
    EXPECT_GE(Contrast(ink, body), 4.5) << "white text on the body";
}

TEST_F(MessageBoxArt, OptionRowsReadOnTheBody)
{
    auto* box = new CDefMessageBox("messagebox", scene_, &NoResult, "Ok", nullptr, nullptr, true, 64, true);
    // Hands the reference from new to the autorelease pool, so the test must not delete the box.
    box->autorelease();
    const struct {
        const char* label;
        float y;
    } rows[] = {{"o_music", 328}, {"o_sound", 212}, {"o_landscape", 152}};
    for (const auto& row : rows) {
        ve::Sprite* label = box->AddSprite(row.label, ve::Vec2(70, row.y), 0);
        ASSERT_NE(label, nullptr) << row.label;
        // Anchored at its left middle, a label starts at x = 70 whatever its width and is centred
        // on the row. That lets one sample window, x from 80 and 15 up and down, serve the three
        // rows.
        label->setAnchorPoint(ve::Vec2(0, 0.5f));
        ASSERT_NE(box->AddSprite("o_choose", ve::Vec2(518, row.y), 0), nullptr);
        ASSERT_NE(box->AddSprite("option_choose", ve::Vec2(518, row.y), 0), nullptr);
    }
    ASSERT_NE(box->AddMenuItem(CMenuItemFrame::Create("policy", nullptr), ve::Vec2(510, 80)), nullptr);
    Show("messagebox_options.png");
    // These spots keep clear of the sampled rows: y = 270 lies between the windows 313..343 and
    // 197..227, and y = 120 lies below the lowest one, 137..167.
    const ve::Color4B body = LightestBody(box, {{340, 270}, {620, 270}, {40, 380}, {300, 120}});
    for (const auto& row : rows)
        EXPECT_GE(Contrast(Brightest(box, 80, row.y - 15, 300, row.y + 15), body), 4.5)
            << row.label << " reads on the body";
}

TEST_F(MessageBoxArt, JigsawOptionRowsReadOnTheBody)
{
    auto* box = new CDefMessageBox("messagebox", scene_, &NoResult, "Ok", nullptr, nullptr, true, 64, true);
    box->autorelease();
    const struct {
        const char* frame;
        float y;
    } rows[] = {{"AutoScroll", 370}, {"SnapBackground", 330}, {"TapToDrag", 290},    {"piecelines", 250},
                {"BoardSize", 210},  {"ShowTime", 170},       {"ShowGrayLayer", 130}};
    for (const auto& row : rows) {
        CMenuItemFrame* item = CMenuItemFrame::Create(row.frame, nullptr);
        ASSERT_NE(item, nullptr) << row.frame;
        // Adding half the item's width lines the rows up at a common left edge of 60: an item 200
        // wide is centred at 160.
        box->AddMenuItem(item, ve::Vec2(item->GetRect().size.width / 2 + 60, row.y));
        ve::Sprite* mark = box->AddSprite("option_choose", ve::Vec2(78, row.y), 1000);
        ASSERT_NE(mark, nullptr);
        mark->setScale(0.8f);
    }
    const struct {
        const char* frame;
        float x;
    } buttons[] = {{"rearrange_e", 330}, {"rearrange_a", 406}, {"rearrange_s", 482}, {"rearrange_5", 554}};
    for (const auto& b : buttons) {
        CMenuItemFrame* item = CMenuItemFrame::Create(b.frame, nullptr);
        ASSERT_NE(item, nullptr) << b.frame;
        // The buttons sit between the rows at 170 and 130, and their centres start at x = 330, to
        // the right of the ink windows that end at 280.
        box->AddMenuItem(item, ve::Vec2(b.x, 152));
        item->setScale(0.5f);
    }
    Show("messagebox_jigsaw_options.png");
    const ve::Color4B body = LightestBody(box, {{620, 300}, {620, 360}, {30, 250}, {450, 250}});
    for (const auto& row : rows) {
        // The window starts at 110 to stay right of the check mark centred at 78, whose bright
        // pixels could otherwise pass for caption ink. Rows are 40 apart, so 10 up and down can't
        // reach a neighbour.
        const ve::Color4B ink = Brightest(box, 110, row.y - 10, 280, row.y + 10);
        EXPECT_GE(Contrast(ink, body), 4.5) << row.frame << " reads on the body";
    }
}

}  // namespace
