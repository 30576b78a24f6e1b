// A test scene with a message box, labels, a slider and a progress bar, drawn
// headless and written as "ui_widgets.png" in the build folder (beside the assets).
#include <gtest/gtest.h>

#include "BuildSettings.h"
#include "engine/scene/LayerColor.h"
#include "tests/ui/UiFixture.h"
#include "ui/CLabel.h"
#include "ui/CMessageBox.h"
#include "ui/CProgressBar.h"
#include "ui/CSliderBar.h"
#include "ui/CTTFLabel.h"
#include "ui/Shapes.h"

using ui_test::AddFrame;
using ui_test::UiScene;

namespace {

// Has the signature a message box callback needs. The box in this test is never closed, so no
// result matters.
void Ignore(void*, int) {}

// A char map of 10 digits, 16 x 24 cells: each digit a bar whose height grows with it.
std::vector<unsigned char> DigitMap()
{
    const int w = 160, h = 24;
    // Filled with zeros, so pixels outside the bars are fully transparent.
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4, 0);
    // Digit d fills the rows from 20 - 2d to 21, a bar 2 + 2d pixels high: 2 for digit 0 and 20
    // for digit 9. It takes 10 of the 16 columns, leaving 3 free on each side.
    for (int d = 0; d < 10; ++d)
        for (int y = h - 4 - 2 * d; y < h - 2; ++y)
            for (int x = d * 16 + 3; x < d * 16 + 13; ++x) {
                // Rows are stored one after another with four bytes to a pixel: red, green, blue,
                // alpha.
                unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
                p[0] = 255;
                p[1] = 220;
                p[2] = 40;
                p[3] = 255;
            }
    return px;
}

// Allows a difference of up to 11 in each colour channel, so slight blending does not fail a
// check. Alpha is not compared.
bool Near(const ve::Color4B& c, int r, int g, int b)
{
    return std::abs(c.r - r) < 12 && std::abs(c.g - g) < 12 && std::abs(c.b - b) < 12;
}

}  // namespace

class WidgetScreenshot : public UiScene {};

// Places widgets apart from each other on one scene, draws it, saves the picture and then samples
// points. Each point is chosen for one widget's colour, so moving or resizing a widget means
// working out its points again.
TEST_F(WidgetScreenshot, WidgetsAreDrawn)
{
    ASSERT_TRUE(WriteFont());
    ASSERT_TRUE(WritePng("digit.png", 160, 24, DigitMap()));
    AddFrame("dialog.png", 420, 260, ve::Color4B(40, 60, 140, 255));
    AddFrame("Ok1.png", 120, 50, ve::Color4B(40, 170, 60, 255));
    AddFrame("Cancel1.png", 120, 50, ve::Color4B(190, 50, 50, 255));
    AddFrame("progressbar1.png", 300, 20, ve::Color4B(90, 90, 90, 255));
    AddFrame("progressbar2.png", 300, 20, ve::Color4B(0, 200, 255, 255));
    AddFrame("progressmark1.png", 16, 36, ve::Color4B(255, 255, 255, 255));
    AddFrame("bar1.png", 400, 24, ve::Color4B(60, 60, 60, 255));
    // 8 narrower than the background, which leaves a margin of 4 at each end when the fill is
    // centred.
    AddFrame("bar2.png", 392, 16, ve::Color4B(250, 140, 0, 255));

    // Drawn behind the rest by its z order of -1, and dark in every channel, so it cannot pass for
    // one of the sampled colours.
    scene->addChild(ve::LayerColor::create(ve::Color4B(20, 20, 24, 255)), -1);
    CLabel* digits = CLabel::Create(2580, "digit.png", 16, 24, '0');
    digits->setPosition(120, 600);
    scene->addChild(digits);
    CTTFLabel* title = CTTFLabel::Create("Widgets", 32, ve::TextHAlignment::LEFT, "font.ttf", 0);
    ASSERT_NE(title, nullptr);
    title->setPosition(480, 600);
    scene->addChild(title);
    CSliderBar* slider = CSliderBar::CreateInstance(0, 10);
    slider->setPosition(240, 80);
    slider->SetVal(7);
    scene->addChild(slider);
    CProgressBar* progress = CProgressBar::Create("bar", 100);
    progress->setPosition(720, 80);
    progress->SetVal(40);
    scene->addChild(progress);
    // 15 sets all four side bits, so the whole frame is drawn.
    CFrame* frame = CFrame::CreateInstance(900, 600, 15, ve::Color4B(255, 255, 255, 255));
    frame->setPosition(480, 320);
    scene->addChild(frame);
    CInfoMessageBox<MessageBoxFunc>::CreateInstance("dialog", scene, "Remove this?", &Ignore, "Ok", "Cancel");
    Run(0.6f);  // past the box's fade-in

    const std::string assets = BuildSettings::kAssetsDir;
    // Cuts the path after its last slash, so "build/assets" gives "build/ui_widgets.png". Without
    // a slash, find_last_of returns npos, adding 1 wraps it to 0, and the file lands in the
    // working directory.
    const std::string shot = assets.substr(0, assets.find_last_of('/') + 1) + "ui_widgets.png";
    ASSERT_TRUE(director->getRenderer()->savePNG(shot)) << "the screenshot is written to " << shot;

    // 100 above the box's centre, inside the 260 high background that spans 190..450 and clear of
    // the message text.
    EXPECT_TRUE(Near(PixelAt(480, 420), 40, 60, 140)) << "the box's background in the middle";
    EXPECT_TRUE(Near(PixelAt(390, 270), 40, 170, 60)) << "the Ok button";
    EXPECT_TRUE(Near(PixelAt(570, 270), 190, 50, 50)) << "the Cancel button";
    // A 300 wide track centred on x = 240 spans 90..390. Value 7 of 10 fills 210 of it, up to x =
    // 300, so 150 is filled and 360 is not.
    EXPECT_TRUE(Near(PixelAt(150, 80), 0, 200, 255)) << "the slider's fill left of the value";
    EXPECT_TRUE(Near(PixelAt(360, 80), 90, 90, 90)) << "the track right of the value";
    // The fill starts near x = 524, and 40 % of 392 is about 157, so it ends near 681. That puts
    // 600 inside it and 800 beyond.
    EXPECT_TRUE(Near(PixelAt(600, 80), 250, 140, 0)) << "the progress bar's fill at 40 %";
    EXPECT_TRUE(Near(PixelAt(800, 80), 60, 60, 60)) << "its background beyond";
    // Four cells of 16 centred on x = 120 span 88..152. The third one, digit 8, covers 120..136
    // with its middle at 128.
    EXPECT_TRUE(Near(PixelAt(128, 600), 255, 220, 40)) << "the char-map digit 8";
    // Searches an area for one bright pixel, because the exact pixels of a glyph depend on how the
    // font is rasterised. Both loops stop at the first hit.
    bool text = false;
    for (int x = 420; x < 560 && !text; ++x)
        for (int y = 585; y < 615 && !text; ++y) text = PixelAt(x, y).r > 200 && PixelAt(x, y).b > 200;
    EXPECT_TRUE(text) << "the TrueType title is drawn";
}
