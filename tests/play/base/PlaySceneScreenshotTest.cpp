// A play scene of the test mode drawn headless: board with the picture in its
// frame, info bar, corner menu and the pause board open; and the same scene
// after completion. Written under <build>/screenshots/play/.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/scene/Sprite.h"
#include "framework/image/Image.h"
#include "play/base/CNodeWithRect.h"
#include "play/base/CPause.h"
#include "tests/play/base/PlaySceneFixture.h"
#include "tests/support/Screenshots.h"
#include "ui/CMenuItemFrame.h"

namespace {

class PlaySceneScreenshot : public play_scene_test::PlaySceneTest {
protected:
    // <build>/screenshots/play/<name>, its folder made.
    static std::string ShotPath(const std::string& name) { return testsupport::ScreenshotFolder("play") + name; }
    // The test mode with the package's picture laid into its frame.
    play_scene_test::TestPlayScene* ShowWithPicture()
    {
        play_scene_test::TestPlayScene* play = Show();
        EXPECT_TRUE(picture.Load(play->GetPicName())) << play->GetPicName();
        ve::Sprite* sprite = picture.CreateSprite();
        EXPECT_NE(sprite, nullptr);
        if (sprite == nullptr) return play;
        const ve::Rect& frame = play->GetFrameRect();
        // A little inside the frame, so that the frame's border shows.
        sprite->setScale(0.94f * frame.size.width / picture.getWidth());
        sprite->setPosition(ve::Vec2(frame.size.width / 2, frame.size.height / 2));
        play->GetFrameNode()->GetNode()->addChild(sprite);
        return play;
    }
    CImage picture;
};

TEST_F(PlaySceneScreenshot, APlaySceneWithThePauseBoardOpen)
{
    play_scene_test::TestPlayScene* play = ShowWithPicture();
    Run(2.02f);
    for (int i = 0; i < 7; ++i) play->Move();
    play->SetProgress(40);
    play->OnOption(nullptr);
    Step();
    ASSERT_TRUE(director->getRenderer()->savePNG(ShotPath("play_scene.png")));
    EXPECT_TRUE(play->GetGroups()[1].subs[0]->isVisible()) << "the option group is open";

    play->OnPause(nullptr);
    Step();
    ASSERT_TRUE(play->IsOnPause());
    const std::string shot = ShotPath("play_scene_paused.png");
    ASSERT_TRUE(director->getRenderer()->savePNG(shot)) << shot;
    // The dim layer greys what lies outside the pause board.
    const ve::Color4B corner = PixelAt(5, 5);
    EXPECT_NEAR(corner.r, 63, 12);
    EXPECT_NEAR(corner.g, 63, 12);
    EXPECT_NEAR(corner.b, 63, 12);
}

TEST_F(PlaySceneScreenshot, TheWinScreen)
{
    play_scene_test::TestPlayScene* play = ShowWithPicture();
    Run(3.02f);
    for (int i = 0; i < 12; ++i) play->Move();
    play->ShowWin();
    Run(0.3f);
    ASSERT_TRUE(director->getRenderer()->savePNG(ShotPath("play_scene_won.png")));
}

TEST_F(PlaySceneScreenshot, WithoutTheResumeFrameThePauseBoardMovesNoOtherItem)
{
    ve::SpriteFrameCache::getInstance()->removeSpriteFrameByName("pause_resume1.png");
    play_scene_test::TestPlayScene* play = Show();
    play->OnPause(nullptr);
    CPause* board = play->GetPauseBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->GetCloseItem(), nullptr);
    ASSERT_EQ(board->GetSize(), 3);
    EXPECT_EQ(board->At(0)->getPosition(), ve::Vec2(415, 320)) << "pause_return stays in its place";
    BackKey();
    EXPECT_FALSE(play->IsOnPause()) << "the back key still closes the board";
}

}  // namespace
