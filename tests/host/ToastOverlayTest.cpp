/*
 * Draws a toast over frames of the real renderer and counts bright pixels near the bottom, first
 * while it shows and then after its last frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/render/Renderer.h"
#include "host/ToastOverlay.h"

namespace {

// Number of pixels in the lower quarter of the frame that differ from black.
int litPixelsInLowerQuarter(const ve::Renderer& r)
{
    int lit = 0;
    for (int y = r.height() * 3 / 4; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x) {
            ve::Color4B c = r.pixelAt(x, y);
            // One channel above 40 is enough, so coloured text counts while a nearly black
            // background does not.
            if (c.r > 40 || c.g > 40 || c.b > 40) ++lit;
        }
    return lit;
}

}  // namespace

TEST(ToastOverlay, ShowsTextNearTheBottomForAWhile)
{
    ve::Director* director = ve::Director::getInstance();
    director->reset();
    // At half the design size the counted quarter is rows 240 to 319.
    director->getView()->setFrameSize(480, 320);
    director->getView()->setDesignResolutionSize(960, 640);
    director->onFrameSizeChanged();
    ve::Renderer& renderer = *director->getRenderer();

    vhost::ToastOverlay toast;
    toast.show("Saved to the gallery");
    ASSERT_TRUE(toast.visible());
    director->mainLoop(1 / 60.f);
    toast.drawOver(renderer);
    EXPECT_GT(litPixelsInLowerQuarter(renderer), 50) << "the toast's text is drawn over the frame, near the bottom";

    // Starts at 1 because the draw above was the first of kFrames: the toast's time is counted in
    // draws.
    for (int i = 1; i < vhost::ToastOverlay::kFrames; ++i) toast.drawOver(renderer);
    EXPECT_FALSE(toast.visible()) << "a toast goes after its time";
    // A new frame replaces the pixels that still hold the text.
    director->mainLoop(1 / 60.f);
    toast.drawOver(renderer);
    EXPECT_EQ(litPixelsInLowerQuarter(renderer), 0) << "nothing is drawn once it went";

    // The director is shared with other tests, so its sizes are set again after the reset.
    director->reset();
    director->getView()->setFrameSize(960, 640);
    director->getView()->setDesignResolutionSize(960, 640);
    director->onFrameSizeChanged();
}
