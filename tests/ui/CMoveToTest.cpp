// Clipped moves: the visible rectangle of the sprite at a few times of the move.
#include "ui/CMoveTo.h"

#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "tests/ui/UiFixture.h"

using ui_test::UiScene;

namespace {

// A 100 x 80 picture: the left half red, the right half green.
ve::Sprite* HalfAndHalf()
{
    // Four bytes a pixel, to match the RGBA8888 format named below.
    const std::vector<unsigned char> px = ui_test::RedLeftGreenRight(100, 80);
    ve::Texture2D* t = ve::Texture2D::create();
    t->initWithData(px.data(), px.size(), ve::PixelFormat::RGBA8888, 100, 80);
    return ve::Sprite::createWithTexture(t);
}

// Puts the sprite's centre at (400, 300), so a window of 100 x 80 covers x 350 to 450 and y 260 to
// 340. The tests' pixel positions and expected cuts are worked out from there. The scene holds the
// sprite; the pointer here is only for access.
class ClippedMove : public UiScene {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it provides the scene used below.
        UiScene::SetUp();
        sprite = HalfAndHalf();
        sprite->setPosition(400, 300);
        scene->addChild(sprite);
    }
    ve::Sprite* sprite = nullptr;
};

}  // namespace

// Checks a move to the right, where columns leave the window on the right and the anchor must
// shift to keep the rest in place.
TEST_F(ClippedMove, RightCutKeepsTheVisibleColumnsInPlace)
{
    CMoveBy* move = CMoveBy::create(1.0f, ve::Vec2(60, 0), sprite, ve::Rect(0, 0, 100, 80));
    move->retain();  // driven by hand across a frame
    move->startWithTarget(sprite);
    EXPECT_EQ(sprite->getTextureRect(), ve::Rect(0, 0, 100, 80)) << "nothing is cut at the start";

    // update takes the share of the whole move done, not a time step: 0.5 of 60 is 30 to the
    // right.
    move->update(0.5f);
    EXPECT_EQ(sprite->getTextureRect(), ve::Rect(0, 0, 70, 80)) << "half way: 30 columns cut on the right";
    // The anchor moves by half the cut share of the width: 0.5 + 30 / 200 = 0.65. The shorter
    // picture sits in the middle of the full content, so without this shift it would not end at
    // the window's edge.
    EXPECT_NEAR(sprite->getAnchorPoint().x, 0.65f, 1e-5);

    move->update(1.0f);
    EXPECT_EQ(sprite->getTextureRect(), ve::Rect(0, 0, 40, 80)) << "the end: the left 40 columns";
    EXPECT_NEAR(sprite->getAnchorPoint().x, 0.8f, 1e-5);
    EXPECT_NEAR(sprite->getAnchorPoint().y, 0.5f, 1e-5);
    EXPECT_EQ(sprite->getContentSize(), ve::Size(100, 80)) << "the content keeps the full size";
    // Draws the new state; the pixel reads below need it.
    Step();
    // The 40 visible columns lie from 10 to 50 right of the window's centre (400).
    EXPECT_EQ(PixelAt(430, 300).r, 255) << "visible red columns inside the window";
    EXPECT_EQ(PixelAt(455, 300).r, 0) << "nothing shows right of the window";
    EXPECT_EQ(PixelAt(455, 300).g, 0) << "not even the green half";
    EXPECT_EQ(PixelAt(405, 300).r, 0) << "the cut-off space left of the visible part stays empty";

    move->stop();
    EXPECT_EQ(sprite->getTextureRect(), ve::Rect(0, 0, 100, 80)) << "the stop restores the picture";
    EXPECT_EQ(sprite->getAnchorPoint(), ve::Vec2(0.5f, 0.5f)) << "and the centred anchor";
    // Pairs with the retain above, and comes last because stop still uses the move.
    move->release();
}

// Here the engine runs the move, so its start, updates and stop come from the action manager
// instead of the test.
TEST_F(ClippedMove, LeftAndTopCutsThroughTheActionManager)
{
    sprite->runAction(CMoveBy::create(1.0f, ve::Vec2(-20, 30), sprite, ve::Rect(0, 0, 100, 80)));
    Run(0.5f);  // displacement (-10, 15)
    const ve::Rect& t = sprite->getTextureRect();
    EXPECT_NEAR(t.origin.x, 10, 1.01) << "the left cut moves the origin";
    EXPECT_NEAR(t.size.width, 90, 1.01);
    EXPECT_NEAR(t.origin.y, 15, 1.01) << "the top cut moves the origin down the texture";
    EXPECT_NEAR(t.size.height, 65, 1.01);
    // 0.5 + 0.6 is more than the one second the move lasts, so it has ended and been stopped.
    Run(0.6f);
    EXPECT_EQ(sprite->getTextureRect(), ve::Rect(0, 0, 100, 80)) << "the move's end gives the picture back";
    EXPECT_EQ(sprite->getAnchorPoint(), ve::Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->getPosition(), ve::Vec2(380, 330));
}

TEST_F(ClippedMove, FullyOutsideLeavesAnEmptyRectAndTheAnchor)
{
    CMoveBy* move = CMoveBy::create(1.0f, ve::Vec2(150, 0), sprite, ve::Rect(0, 0, 100, 80));
    move->startWithTarget(sprite);
    // 60 to the right still leaves 40 columns, so this anchor is already shifted and differs from
    // the centred one.
    move->update(0.4f);  // 60 right
    const ve::Vec2 anchor = sprite->getAnchorPoint();
    // The visible width would be 100 - 150 = -50.
    move->update(1.0f);  // 150 right: 100 + 50 out
    EXPECT_EQ(sprite->getTextureRect().size.width, 0) << "a negative width becomes 0";
    EXPECT_EQ(sprite->getAnchorPoint(), anchor) << "an empty picture keeps the previous anchor";
}

TEST_F(ClippedMove, NarrowWindowIsAPlainMove)
{
    // CMoveTo takes the place to reach, while CMoveBy takes a displacement.
    CMoveTo* move = CMoveTo::create(1.0f, ve::Vec2(460, 300), sprite, ve::Rect(0, 0, 0, 80));
    EXPECT_FALSE(move->IsClipping()) << "a window under 0.1 wide turns clipping off";
    move->startWithTarget(sprite);
    move->update(1.0f);
    EXPECT_EQ(sprite->getTextureRect(), ve::Rect(0, 0, 100, 80)) << "nothing is cut";
    EXPECT_EQ(sprite->getPosition(), ve::Vec2(460, 300)) << "but the target moves";
}

TEST_F(ClippedMove, CopyKeepsDisplacementSpriteAndWindow)
{
    CMoveBy* move = CMoveBy::create(0.5f, ve::Vec2(-50, 20), sprite, ve::Rect(5, 6, 70, 60));
    // clone hands back the base type, so the cast below is what tells a move-by from a move-to. A
    // copy that became a move-to would head for the point (-50, 20).
    CMoveTo* copy = move->clone();
    ASSERT_NE(dynamic_cast<CMoveBy*>(copy), nullptr) << "a move-by copies as a move-by";
    EXPECT_EQ(copy->GetSprite(), sprite);
    EXPECT_EQ(copy->GetViewRect(), ve::Rect(5, 6, 70, 60));
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.5f);
    // The original was never started, so the copy must take its start from the sprite: (400 - 50,
    // 300 + 20).
    copy->startWithTarget(sprite);
    copy->update(1.0f);
    EXPECT_EQ(sprite->getPosition(), ve::Vec2(350, 320)) << "the copy moves by (-50, 20)";
    copy->stop();
}
