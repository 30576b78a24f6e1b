// The file browser, the crop screen and the music choice laid out for the
// portrait option (design 640 x 960).
#include <gtest/gtest.h>

#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "screens/CChooseImageScene.h"
#include "screens/CFileScene.h"
#include "screens/CMusicScene.h"
#include "tests/screens/PhotoSceneFixture.h"
#include "ui/CLabel.h"
#include "ui/CMenuItemFrame.h"

using namespace photo_test;

namespace {

// Lays out three screens at 640 x 960 and checks positions that differ from landscape. The base
// SetUp builds a landscape screen, so UsePortrait has to follow it and come before any scene is
// created. The base TearDown puts the landscape option back for later tests.
class photoPortrait : public PhotoSceneFixture {
protected:
    void SetUp() override
    {
        PhotoSceneFixture::SetUp();
        UsePortrait();
    }
};

}  // namespace

TEST_F(photoPortrait, BrowserRowsBarAndAlbum)
{
    Help::CreateDir(dir.file("Camera"));
    dir.write("a.jpg", "x");
    CFileScene* scene = Show(CFileScene::Create(&callback));
    const CViewRowList& list = scene->GetList();
    // "OwnPicture" comes from the shared set-up, which is why two entries made here give four
    // rows.
    ASSERT_EQ(list.Size(), 4);  // "..", "Camera", "OwnPicture", "a.jpg"
    EXPECT_FLOAT_EQ(list.At(0)->getPosition().y, 860);
    EXPECT_FLOAT_EQ(list.At(0)->getPosition().x, 320);
    EXPECT_EQ(list.At(0)->GetW(), 640) << "rows span the design width";
    CLabel* path = scene->GetPathLabel();
    EXPECT_FLOAT_EQ(path->getScaleX(), 14.0f / 20) << "cells 14 wide in portrait";
    EXPECT_FLOAT_EQ(path->getParent()->getPosition().y, 930) << "the bar along the top";
    Tap(500, 928);
    // Sent compares the whole text, so the two control characters between the command and its
    // argument have to match as well.
    EXPECT_TRUE(Sent(std::string("choose_image\x01\x02") + "image/*")) << "\"Album\" at (500, 928)";
    Screenshot("browser_portrait");
}

TEST_F(photoPortrait, CropItemsBelowTheWindow)
{
    CGData::Instance().SetFileName(WritePhoto("tall.jpg", 300, 400, Quadrants));
    CChooseImageScene* crop = Show(CChooseImageScene::Create(&callback));
    EXPECT_EQ(crop->GetChooseItem()->getPosition(), ve::Vec2(320, 140));
    EXPECT_EQ(crop->GetWholeItem()->getPosition(), ve::Vec2(520, 140));
    EXPECT_EQ(crop->GetPictureSprite()->getPosition(), ve::Vec2(320, 480));
    // The 400 high photo is shown at twice its size, taller than it is wide, which leaves the
    // height as the direction to slide.
    EXPECT_EQ(crop->GetPictureRect().size.height, 800) << "a tall photo slides vertically";
    Screenshot("crop_portrait");
}

TEST_F(photoPortrait, MusicRowsFromTheTop)
{
    auto* scene = Show(CMusicScene::Create(&callback));
    // The list is filled by the platform's answer. Answer queues it and runs one frame, so the
    // rows exist only after this call, and an empty answer still gives three.
    Answer(Korvo::kEventMusicList, 0, "");
    ASSERT_EQ(scene->GetList().Size(), 3);
    EXPECT_FLOAT_EQ(scene->GetList().At(0)->getPosition().y, 920);
    scene->Move(5);
    // The move of 5 is swallowed because the rows already fit on the screen.
    EXPECT_EQ(scene->GetList().GetScrollOffset(), 0) << "three rows never scroll";
    Screenshot("music_portrait");
}
