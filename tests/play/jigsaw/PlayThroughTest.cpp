// A 3 x 3 jigsaw played to the end by synthetic touches as a player would, with
// screenshots of the start, the half-joined board and the solved picture; and
// the opening of a 40 x 40 board.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/play/jigsaw/JigsawSceneFixture.h"

using Jigsaw::JigsawSprite;
using jigsaw_test::SceneTest;

namespace {

class JigsawPlayThrough : public SceneTest {
protected:
    bool OnTheScreen(ve::Vec2 p) const { return p.x > 5 && p.x < 955 && p.y > 5 && p.y < 635; }

    // Takes the loose group at the front of the list whose cell centre shows and
    // drags whatever piece the finger gets there to its home. False when none shows.
    bool PlaceOneGroup()
    {
        for (const Jigsaw::JigsawSpriteProxy& g : scene->GetGroupList()) {
            JigsawSprite* piece = g.sprite;
            const ve::Vec2 at = OnScreen(piece);
            if (Jigsaw::CPlayScene::IsSnapped(piece) || !OnTheScreen(at)) continue;
            Down(at);
            JigsawSprite* taken = scene->GetTouchedPiece();
            if (!taken) {
                Up(at);
                continue;
            }
            const ve::Vec2 home = scene->GetPosition(taken->GetColumn(), taken->GetRow());
            const ve::Vec2 to = at + (home - taken->getPosition()) * scene->GetBoard()->getScaleX();
            for (int i = 1; i <= 8; ++i) MoveTo(at + (to - at) * (i / 8.0f));
            Up(to);
            clock.AdvanceMs(700);
            Frames(2);
            return true;
        }
        return false;
    }
};

}  // namespace

TEST_F(JigsawPlayThrough, ThreeByThreeToTheEnd)
{
    // The deal draws from rand(): one fixed deal whatever ran before, so the path
    // these touches take does not hang on the order the tests run in.
    std::srand(1);
    Open(3);
    Frames(60);
    Shot("start");
    bool half = false;
    for (int step = 0; step < 40 && !scene->IsWon(); ++step) {
        ASSERT_TRUE(PlaceOneGroup()) << "a loose piece shows on the screen at step " << step;
        if (!half && scene->GetProgress() >= 50 && !scene->IsWon()) {
            half = true;
            Shot("half_joined");
        }
    }
    ASSERT_TRUE(scene->IsWon());
    EXPECT_TRUE(half);
    EXPECT_EQ(scene->GetGroupList().size(), 1u);
    EXPECT_EQ(scene->GetProgress(), 100);
    JigsawSprite* last = scene->GetGroupList().front().sprite;
    EXPECT_EQ(last->getPosition(), scene->GetPosition(last->GetColumn(), last->GetRow()));
    EXPECT_FALSE(ve::FileUtils::getInstance()->isFileExist(scene->GetSaveFileName())) << "no save once solved";
    Frames(90);
    Shot("solved");
}

TEST_F(JigsawPlayThrough, FortyByFortyOpening)
{
    Open(40);
    Frames(60);
    ASSERT_EQ(scene->GetPieces().size(), 1600u);
    int shown = 0;
    for (JigsawSprite* p : scene->GetPieces()) shown += OnTheScreen(OnScreen(p));
    EXPECT_GT(shown, 1500) << "the scatter keeps the pieces on the screen";
    Shot("opening_40x40");
    // Two fingers pull apart over the crowded board (each lands on or near a
    // piece): the board zooms in.
    const ve::Vec2 c(480, 320);
    const int before = scene->GetSteps();
    Pinch(c, 60, 150);
    EXPECT_FLOAT_EQ(scene->GetZoom(), 2.0f) << "150 / 60 is past the largest zoom";
    EXPECT_LE(scene->GetSteps(), before + 1) << "at most the piece under the first finger was let go";
    Shot("opening_40x40_zoomed");
}
