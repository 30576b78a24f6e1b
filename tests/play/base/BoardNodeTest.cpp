/*
 * Drives CNodeWithRect and CBoardNode by hand and reads back where the wrapped node and the
 * background sprite end up. Nodes and sprites are added to the fixture's scene, while the wrappers
 * are local objects attached to them. A board gets its size, and possibly a quarter turn, from the
 * background in Attach, so later moves and zooms build on that result.
 */
#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "play/base/CNodeWithRect.h"
#include "tests/ui/UiFixture.h"

namespace {

using ui_test::SolidTexture;

class BoardNode : public ui_test::UiScene {
protected:
    ve::Sprite* Background(int w, int h)
    {
        ve::Sprite* sprite = ve::Sprite::createWithTexture(SolidTexture(w, h, ve::Color4B(0, 128, 0, 255)));
        scene->addChild(sprite);
        return sprite;
    }
    ve::Node* Plain()
    {
        ve::Node* node = ve::Node::create();
        scene->addChild(node);
        return node;
    }
};

TEST_F(BoardNode, ANodeIsPlacedByTheCentreOfItsRectangle)
{
    ve::Node* node = Plain();
    node->setScale(2.0f, 0.5f);
    CNodeWithRect wrapped(node, ve::Rect(0, 0, 100, 40));
    wrapped.setPosition(ve::Vec2(300, 200));
    // The position names the centre of the scaled rectangle and the node gets its corner: x is 300
    // - 100 * 2 / 2 = 200, y is 200 - 40 * 0.5 / 2 = 190.
    EXPECT_EQ(node->getPosition(), ve::Vec2(200, 190));
    EXPECT_EQ(wrapped.getPosition(), ve::Vec2(300, 200));

    CNodeWithRect empty;
    empty.setPosition(ve::Vec2(5, 5));
    EXPECT_EQ(empty.getPosition(), ve::Vec2(0, 0)) << "no node: (0, 0)";
    CBoardNode board;
    board.setScale(3.0f);
    EXPECT_FLOAT_EQ(board.getScaleX(), 1.0f) << "no node: scale 1";
}

TEST_F(BoardNode, EnlargeGrowsTheShorterSideBy200Units)
{
    ve::Sprite* sprite = Background(1024, 768);
    CBoardNode board;
    board.Attach(Plain(), sprite, true, false);
    // One factor for both sides keeps the proportions: 768 grows to 968, so k is about 1.26 and
    // 1024 becomes about 1290.7.
    const float k = 200.0f / 768.0f + 1.0f;
    EXPECT_NEAR(board.GetRect().size.width, 1024 * k, 0.01f);
    EXPECT_NEAR(board.GetRect().size.height, 968.0f, 0.01f);
    EXPECT_NEAR(sprite->getScaleX(), k, 1e-5f);
    EXPECT_FALSE(board.IsRotated());
}

TEST_F(BoardNode, RotateTurnsOnlyAPictureMoreThan100UnitsWiderThanHigh)
{
    // 1024 - 768 = 256 passes the limit of 100 and swaps the rectangle's sides; 900 - 850 = 50
    // does not.
    const struct {
        int w, h;
        bool turned;
        float rectW, rectH;
    } rows[] = {{1024, 768, true, 768, 1024}, {900, 850, false, 900, 850}};
    for (const auto& r : rows) {
        ve::Sprite* sprite = Background(r.w, r.h);
        CBoardNode board;
        board.Attach(Plain(), sprite, false, true);
        EXPECT_EQ(board.IsRotated(), r.turned) << r.w << " x " << r.h;
        EXPECT_EQ(board.GetRect().size, ve::Size(r.rectW, r.rectH)) << r.w << " x " << r.h;
        EXPECT_FLOAT_EQ(sprite->getRotation(), r.turned ? 90.0f : 0.0f);
    }
}

TEST_F(BoardNode, MovingAndZoomingTheBoardCarriesTheBackgroundAlong)
{
    ve::Sprite* sprite = Background(1024, 768);
    ve::Node* node = Plain();
    CBoardNode board;
    board.Attach(node, sprite, false, true);  // turned: 768 x 1024
    board.setPosition(ve::Vec2(480, 320));
    EXPECT_EQ(node->getPosition(), ve::Vec2(480 - 384, 320 - 512));
    EXPECT_EQ(sprite->getPosition(), ve::Vec2(480, 320));

    board.setScaleX(2.0f);
    EXPECT_EQ(board.getPosition(), ve::Vec2(480, 320)) << "zoom keeps the centre";
    EXPECT_FLOAT_EQ(sprite->getScaleY(), 2.0f) << "a turned background zooms its own Y for the board's X";
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 1.0f);
    // A uniform scale replaces the uneven one set before instead of multiplying it, or the
    // sprite's Y would read 1.0 here.
    board.setScale(0.5f);
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), 0.5f);
    EXPECT_EQ(board.getPosition(), ve::Vec2(480, 320));
    board.setPosition(ve::Vec2(500, 300));
    EXPECT_EQ(sprite->getPosition(), ve::Vec2(500, 300));
}

}  // namespace
