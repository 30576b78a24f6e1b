/*
 * Draws coloured layers through the director's full frame and checks which pixels they reach and
 * how they blend. The fixture uses a frame half the size of the design space, so each test also
 * covers the scaling and the flip from y-up design units to rows counted from the top. Each test
 * builds a scene, runs it for one frame and reads the renderer's pixels. The director is shared,
 * so the frame size is put back afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

using namespace ve;

namespace {

class LayerColorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        d->reset();
        // Half-size frame: 2 design units per pixel.
        d->getView()->setFrameSize(480, 320);
        d->getView()->setDesignResolutionSize(960, 640);
        // Called after both sizes are set, so that the new frame and design sizes are taken into
        // account together.
        d->onFrameSizeChanged();
    }
    void TearDown() override
    {
        d->reset();
        // The director and its view outlive the fixture, and later tests would otherwise run with
        // the half-size frame.
        d->getView()->setFrameSize(960, 640);
        d->onFrameSizeChanged();
    }
    Director* d = Director::getInstance();
};

TEST_F(LayerColorTest, FullScreenAndSizedLayersLandOnTheRightPixels)
{
    auto* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
    auto* box = LayerColor::create(Color4B(255, 0, 0, 255), 200, 100);
    box->setPosition(100, 100);  // design (100..300, 100..200) -> pixels x 50..150, rows 220..270
    scene->addChild(box);
    auto* veil = LayerColor::create(Color4B(255, 255, 255, 128), 960, 320);  // the lower half
    // Added last but with order -1, so it has to be drawn first and vanish under the opaque blue.
    // Drawn in the order of adding, it would turn the lower half pale.
    scene->addChild(veil, -1);
    d->runWithScene(scene);
    d->mainLoop(0.f);

    const Renderer* r = d->getRenderer();
    ASSERT_EQ(r->width(), 480);
    ASSERT_EQ(r->height(), 320);
    EXPECT_EQ(r->pixelAt(0, 0), Color4B(0, 0, 255, 255)) << "top-left: the full-screen layer";
    EXPECT_EQ(r->pixelAt(479, 319), Color4B(0, 0, 255, 255)) << "the veil is drawn under the full-screen layer";
    // The box's far edges are exclusive: it fills columns 50 to 149 and rows 220 to 269, which
    // makes row 269 its lowest and row 270 already background.
    EXPECT_EQ(r->pixelAt(50, 269), Color4B(255, 0, 0, 255)) << "bottom-left pixel of the box";
    EXPECT_EQ(r->pixelAt(149, 220), Color4B(255, 0, 0, 255)) << "top-right pixel of the box";
    EXPECT_EQ(r->pixelAt(49, 250), Color4B(0, 0, 255, 255)) << "just left of the box";
    EXPECT_EQ(r->pixelAt(100, 270), Color4B(0, 0, 255, 255)) << "just below the box";
    EXPECT_EQ(r->pixelAt(100, 219), Color4B(0, 0, 255, 255)) << "just above the box";
}

TEST_F(LayerColorTest, TranslucentLayerBlendsAndFollowsCascadedOpacity)
{
    auto* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(0, 0, 0, 255)));
    auto* holder = Node::create();
    holder->setCascadeOpacityEnabled(true);
    // The white child is opaque itself and takes 128 from its parent: 255 * 128 / 255 over black
    // gives 128. Without the cascade it would be plain white.
    holder->setOpacity(128);
    scene->addChild(holder);
    holder->addChild(LayerColor::create(Color4B(255, 255, 255, 255), 480, 640));  // the left half
    d->runWithScene(scene);
    d->mainLoop(0.f);
    Color4B left = d->getRenderer()->pixelAt(10, 10);
    EXPECT_NEAR(left.r, 128, 1) << "half-opaque white over black";
    // Blending over an opaque layer keeps the result opaque, although the white on top is
    // translucent.
    EXPECT_EQ(left.a, 255);
    EXPECT_EQ(d->getRenderer()->pixelAt(470, 10), Color4B(0, 0, 0, 255));
}

}  // namespace
