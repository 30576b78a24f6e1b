// Sprites, nine-slice sprites and clipping nodes drawn through the director, checked
// at a few frame pixels.
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/io/SpriteFrame.h"
#include "engine/io/SpriteFrameCache.h"
#include "engine/io/Texture2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "tests/engine/io/SheetFixtures.h"
#include "tests/support/SameColour.h"
#include "tests/support/TextureOf.h"

using namespace ve;
using testsupport::sameColour;
using testsupport::textureOf;

namespace {

// Fully opaque colours, so a pixel differs from its source texel only through the opacity, tint or
// mode a test sets.
const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kWhite(255, 255, 255, 255),
    kYellow(255, 255, 0, 255), kBlack(0, 0, 0, 255);

// A 64 x 48 frame, design units = pixels, a scene over a blue layer.
class SpriteScene : public ::testing::Test {
protected:
    // The frame size and the design size are both set before onFrameSizeChanged(), so that call
    // sees the final pair. Equal sizes make one design unit one pixel, which lets the tests name
    // exact pixels. The blue layer is added first and shows wherever nothing else is drawn.
    void SetUp() override
    {
        director = Director::getInstance();
        director->reset();
        director->getView()->setFrameSize(64, 48);
        director->getView()->setDesignResolutionSize(64, 48);
        director->onFrameSizeChanged();
        scene = Scene::create();
        scene->addChild(LayerColor::create(kBlue));
        director->runWithScene(scene);
    }
    void TearDown() override { director->reset(); }

    // Runs one whole director frame. Changes to a sprite show up in at() only after this has been
    // called again.
    void frame() { director->mainLoop(1.f / 60); }
    // The frame pixel at design (x, y) pixel centre: column x, row 47 - y.
    Color4B at(int x, int y) const { return director->getRenderer()->pixelAt(x, 47 - y); }

    Director* director = nullptr;
    Scene* scene = nullptr;
};

}  // namespace

TEST_F(SpriteScene, RedSpriteAtHalfOpacityOverBlueLayer)
{
    Sprite* s = Sprite::createWithTexture(textureOf(10, 10, [](int, int) { return kRed; }));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f)) << "sprites are anchored at their centre";
    // Centred on (20,20), the 10 x 10 sprite covers columns and rows 15 to 24. That is why 15 is
    // still inside while 14 and 25 are already blue.
    s->setPosition(20, 20);
    // Opacity 128 of 255 keeps 128 of the red and lets 127 of the blue layer through, which is the
    // expected (128, 0, 127).
    s->setOpacity(128);
    scene->addChild(s);
    frame();
    EXPECT_TRUE(sameColour(at(20, 20), Color4B(128, 0, 127, 255))) << "half red, half blue";
    EXPECT_TRUE(sameColour(at(15, 15), Color4B(128, 0, 127, 255))) << "the sprite's bottom-left pixel";
    EXPECT_TRUE(sameColour(at(14, 15), kBlue)) << "left of the sprite";
    EXPECT_TRUE(sameColour(at(25, 20), kBlue)) << "right of the sprite";
}

TEST_F(SpriteScene, RotatedSheetFrameIsDrawnUpright)
{
    // The frame's own picture: 2 wide, 3 high, one colour per pixel.
    const Color4B pic[3][2] = {{kRed, kGreen}, {kWhite, kYellow}, {kBlack, Color4B(0, 255, 255, 255)}};
    // Stored in the sheet at (4, 1) turned a quarter turn clockwise: 3 wide, 2 high.
    Texture2D* sheet = textureOf(8, 4, [&](int x, int y) {
        // Coordinates relative to the stored block. Texels outside it are magenta, a colour the
        // picture does not contain, so a wrong rectangle or a bleeding edge shows up at once.
        const int sx = x - 4, sy = y - 1;
        if (sx < 0 || sx >= 3 || sy < 0 || sy >= 2) return Color4B(255, 0, 255, 255);
        // Stored texel (sx, sy) holds picture pixel (fx = sy, fy = 2 - sx).
        return pic[2 - sx][sy];
    });
    // The rectangle gives the upright size 2 x 3 although the texels occupy 3 x 2 in the sheet,
    // and the true flag marks the frame as turned. The frame must be in the cache before the
    // sprite is created by name.
    SpriteFrameCache::getInstance()->addSpriteFrame(
        SpriteFrame::createWithTexture(sheet, Rect(4, 1, 2, 3), true, Vec2(0, 0), Size(2, 3)), "turned.png");
    Sprite* s = Sprite::createWithSpriteFrameName("turned.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(2, 3));
    s->setAnchorPoint(Vec2(0, 0));
    s->setPosition(10, 10);  // picture pixel (fx, fy) lands at design (10 + fx, 12 - fy)
    scene->addChild(s);
    frame();
    // Checking all six pixels, each with its own colour, tells a correct quarter turn from a
    // mirrored one or from a turn the wrong way.
    for (int fy = 0; fy < 3; ++fy)
        for (int fx = 0; fx < 2; ++fx)
            EXPECT_TRUE(sameColour(at(10 + fx, 12 - fy), pic[fy][fx])) << "picture pixel " << fx << "," << fy;
    EXPECT_TRUE(sameColour(at(12, 11), kBlue)) << "nothing of the sheet around the frame is drawn";

    // Upside down (turned 180 on screen) it is still the same picture, rotated.
    s->setRotation(180);
    // The anchor is still the bottom-left corner, so a half turn makes the sprite extend left and
    // down from (12,13), covering x 10 to 11 and y 10 to 12. The picture's top-left pixel then
    // lands at (11,10).
    s->setPosition(12, 13);
    frame();
    EXPECT_TRUE(sameColour(at(11, 10), pic[0][0])) << "the top-left pixel is now bottom-right";
}

TEST_F(SpriteScene, GrayscaleFlipAndTint)
{
    // One red and one green texel side by side are enough to tell the channel weights, the flip
    // and the tint apart.
    Texture2D* t = textureOf(2, 1, [](int x, int) { return x == 0 ? kRed : kGreen; });
    Sprite* s = Sprite::createWithTexture(t);
    s->setAnchorPoint(Vec2(0, 0));
    s->setPosition(4, 4);
    scene->addChild(s);

    // The three effects are tried one after another on the same sprite, and each is switched off
    // before the next so they do not mix.
    s->setGrayscale(true);
    frame();
    const Color4B g = at(4, 4);
    EXPECT_EQ(g.r, g.g) << "grayscale mode draws gray";
    EXPECT_EQ(g.g, g.b);
    // Red weighs about 0.299 and green about 0.587 in the luminance: 255 * 0.299 is about 76 and
    // 255 * 0.587 about 150. The tolerance of 2 leaves room for rounding.
    EXPECT_NEAR(g.r, 76, 2) << "the luminance of red";
    EXPECT_NEAR(at(5, 4).r, 150, 2) << "the luminance of green";

    s->setGrayscale(false);
    s->setFlippedX(true);
    frame();
    EXPECT_TRUE(sameColour(at(4, 4), kGreen)) << "flipped: the right texel on the left";
    EXPECT_TRUE(sameColour(at(5, 4), kRed));

    s->setFlippedX(false);
    // A tint multiplies each channel. Green (0,255,0) times (255,0,0) leaves zero everywhere,
    // while alpha stays full, so the pixel is black and not the blue behind it.
    s->setColor(Color3B(255, 0, 0));
    frame();
    EXPECT_TRUE(sameColour(at(5, 4), kBlack)) << "a red tint leaves nothing of green";
}

TEST_F(SpriteScene, CroppedTextureRectStaysCentredInTheUntrimmedSize)
{
    // 10 x 8 picture, left half red, right half green; only its left 4 columns shown.
    Sprite* s = Sprite::createWithTexture(textureOf(10, 8, [](int x, int) { return x < 5 ? kRed : kGreen; }));
    // Only the drawn rectangle shrinks, because the untrimmed size is passed separately. The spare
    // 10 - 4 = 6 columns are split into 3 on each side, so drawing starts at 20 + 3 = 23.
    s->setTextureRect(Rect(0, 0, 4, 8), false, Size(10, 8));
    EXPECT_EQ(s->getContentSize(), Size(10, 8)) << "the content keeps the untrimmed size";
    EXPECT_EQ(s->getSpriteFrame()->getRect(), Rect(0, 0, 10, 8)) << "the frame is still the whole picture";
    s->setAnchorPoint(Vec2(0, 0));
    s->setPosition(20, 20);
    scene->addChild(s);
    frame();
    // The 4 columns are centred in 10: design x 23..26.
    EXPECT_TRUE(sameColour(at(22, 22), kBlue));
    // Columns 23 and 26 are the first and last of the four shown, and both are red because the
    // crop stops before the green half begins at texel 5.
    EXPECT_TRUE(sameColour(at(23, 22), kRed));
    EXPECT_TRUE(sameColour(at(26, 22), kRed));
    EXPECT_TRUE(sameColour(at(27, 22), kBlue));
}

TEST_F(SpriteScene, FrameAnimationHookShowsTheFrame)
{
    Texture2D* t = textureOf(4, 2, [](int x, int) { return x < 2 ? kRed : kGreen; });
    SpriteFrame* left = SpriteFrame::createWithTexture(t, Rect(0, 0, 2, 2));
    SpriteFrame* right = SpriteFrame::createWithTexture(t, Rect(2, 0, 2, 2));
    Sprite* s = Sprite::createWithSpriteFrame(left);
    // The calls go through a Node pointer, so they reach the sprite's behaviour through the base
    // class interface, without the caller knowing the concrete type.
    Node* asNode = s;
    asNode->setDisplayFrameForAnimation(right);
    EXPECT_EQ(asNode->getDisplayFrameForAnimation(), right);
    // Both frames share one texture, so the comparison has to take the rectangle into account to
    // tell right from left.
    EXPECT_TRUE(s->isFrameDisplayed(right));
    EXPECT_FALSE(s->isFrameDisplayed(left));
    s->setPosition(30, 30);
    scene->addChild(s);
    frame();
    EXPECT_TRUE(sameColour(at(30, 30), kGreen));
}

TEST_F(SpriteScene, NineSliceKeepsCornersAndStretchesTheMiddle)
{
    // 3 x 3: red corners, green edges, white centre.
    Texture2D* t = textureOf(3, 3, [](int x, int y) {
        // A texel outside the middle column sets ex and one outside the middle row sets ey. Both
        // together make a corner, exactly one an edge, and neither the centre.
        const bool ex = x != 1, ey = y != 1;
        return ex && ey ? kRed : (ex || ey ? kGreen : kWhite);
    });
    // The second rectangle marks the stretchable centre inside the frame: one texel at (1,1),
    // which leaves a border one texel wide on each side.
    Scale9Sprite* box =
        Scale9Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(t, Rect(0, 0, 3, 3)), Rect(1, 1, 1, 1));
    ASSERT_NE(box, nullptr);
    // At 12 x 8 the box covers x 10 to 21 and y 10 to 17. The corners stay one pixel in size, so
    // the centre stretches to 10 x 6.
    box->setPreferredSize(Size(12, 8));
    box->setAnchorPoint(Vec2(0, 0));
    box->setPosition(10, 10);
    scene->addChild(box);
    frame();
    EXPECT_TRUE(sameColour(at(10, 10), kRed)) << "bottom-left corner";
    EXPECT_TRUE(sameColour(at(21, 17), kRed)) << "top-right corner";
    // Pixels 11 and 20 are the two ends of the stretched bottom edge, right next to the corners. A
    // corner that had been scaled as well would show red there.
    EXPECT_TRUE(sameColour(at(11, 10), kGreen)) << "the bottom edge, stretched";
    EXPECT_TRUE(sameColour(at(20, 10), kGreen));
    EXPECT_TRUE(sameColour(at(10, 13), kGreen)) << "the left edge, stretched";
    EXPECT_TRUE(sameColour(at(15, 13), kWhite)) << "the centre";
    EXPECT_TRUE(sameColour(at(22, 13), kBlue)) << "nothing beyond the preferred size";
    EXPECT_TRUE(sameColour(at(15, 18), kBlue));
}

TEST_F(SpriteScene, ClippingNodeCutsItsChildren)
{
    // The rectangle is in the clipping node's own space. With the node at (10,10) it lets x 10 to
    // 14 through, half of the sprite's ten columns.
    ClippingNode* clip = ClippingNode::create(Rect(0, 0, 5, 10));
    clip->setPosition(10, 10);
    Sprite* s = Sprite::createWithTexture(textureOf(10, 10, [](int, int) { return kRed; }));
    s->setAnchorPoint(Vec2(0, 0));
    clip->addChild(s);
    scene->addChild(clip);
    frame();
    EXPECT_TRUE(sameColour(at(14, 15), kRed)) << "inside the clip";
    EXPECT_TRUE(sameColour(at(15, 15), kBlue)) << "right of the clip";

    clip->setClippingEnabled(false);
    frame();
    // The same pixel that was blue a frame earlier is now red, so the sprite did reach it and only
    // the clip had held it back.
    EXPECT_TRUE(sameColour(at(15, 15), kRed)) << "clipping switched off";
    EXPECT_EQ(director->getRenderer()->clipDepth(), 0u) << "every clip pushed is popped";
}

TEST_F(SpriteScene, FactoriesReturnNullForMissingPictures)
{
    // Factories report a missing picture, frame or texture with null, so callers must test the
    // result before using it.
    EXPECT_EQ(Sprite::create("no/such/picture.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("no-such-frame.png"), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(Scale9Sprite::create("no/such/picture.png"), nullptr);
    // Without arguments the factory does return a sprite, one with no picture. It may be put in
    // the scene and drawn.
    Sprite* empty = Sprite::create();
    ASSERT_NE(empty, nullptr);
    scene->addChild(empty);
    frame();  // an empty sprite draws nothing and does not fail
    EXPECT_TRUE(sameColour(at(0, 0), kBlue));
}

TEST_F(SpriteScene, SpriteFromFileShowsThePicture)
{
    engine_test::TempFolder dir;
    // The picture has to be on disk before the sprite is created from its path.
    dir.writePng("pic.png", 4, 4, [](int x, int) { return x < 2 ? kYellow : kGreen; });
    Sprite* s = Sprite::create(dir.file("pic.png"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(4, 4));
    s->setPosition(40, 40);  // centred: design x 38..41
    scene->addChild(s);
    frame();
    EXPECT_TRUE(sameColour(at(38, 40), kYellow));
    EXPECT_TRUE(sameColour(at(41, 40), kGreen));
}
