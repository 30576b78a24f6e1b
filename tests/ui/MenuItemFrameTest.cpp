// Framed menu items: pictures by the base-name rule, texts and nodes, switches and
// the radio group.
#include "ui/CMenuItemFrame.h"

#include <gtest/gtest.h>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "tests/ui/UiFixture.h"

using ui_test::AddFrame;
using ui_test::UiScene;

namespace {

class MenuItems : public UiScene {};

// Allows for a switch that has no sprite, so that a comparison with an expected frame fails
// instead of crashing the run.
ve::SpriteFrame* Shown(ve::Sprite* sprite) { return sprite != nullptr ? sprite->getSpriteFrame() : nullptr; }

}  // namespace

TEST_F(MenuItems, PicturesByTheBaseNameRule)
{
    ve::SpriteFrame* n1 = AddFrame("Ok1.png", 80, 40);
    ve::SpriteFrame* n2 = AddFrame("Ok2.png", 80, 40);
    ve::SpriteFrame* n3 = AddFrame("Ok3.png", 80, 40);
    // All three pictures are registered before the item is created, since the sprites are looked
    // at straight after Create.
    CMenuItemFrame* numbered = CMenuItemFrame::Create("Ok", nullptr);
    ASSERT_NE(numbered, nullptr);
    EXPECT_TRUE(numbered->GetSprite()->isFrameDisplayed(n1)) << "normal from N1.png";
    EXPECT_TRUE(numbered->GetSelectedSprite()->isFrameDisplayed(n2)) << "selected from N2.png";
    EXPECT_TRUE(numbered->GetDisabledSprite()->isFrameDisplayed(n3)) << "disabled from N3.png";

    // Only the unnumbered name exists here, so the normal picture comes from the fallback, and the
    // selected and disabled sprites stay null.
    ve::SpriteFrame* plain = AddFrame("Back.png", 60, 30);
    CMenuItemFrame* single = CMenuItemFrame::Create("Back", nullptr);
    ASSERT_NE(single, nullptr) << "N.png stands in for a missing N1.png";
    EXPECT_TRUE(single->GetSprite()->isFrameDisplayed(plain));
    EXPECT_EQ(single->GetSelectedSprite(), nullptr);
    EXPECT_EQ(single->GetDisabledSprite(), nullptr);

    EXPECT_EQ(CMenuItemFrame::Create("Nothing", nullptr), nullptr) << "no normal picture: no item";

    // This picture is a file on disk and not a registered frame, so the base name carries its
    // extension.
    ASSERT_TRUE(WritePng("button.png", 50, 20, ui_test::Solid(50, 20, ve::Color4B(0, 0, 255, 255))));
    CMenuItemFrame* file = CMenuItemFrame::Create("button.png", nullptr);
    ASSERT_NE(file, nullptr) << "a picture-file base name loads its .cpt file";
    EXPECT_EQ(file->GetSprite()->getTextureRect().size, ve::Size(50, 20));
    EXPECT_EQ(file->GetSelectedSprite(), nullptr);

    file->setPosition(100, 200);
    // The item's position is its centre: 100 - 25 = 75 and 200 - 10 = 190 for a 50 x 20 picture.
    EXPECT_EQ(file->GetRect(), ve::Rect(75, 190, 50, 20)) << "the picture's size centred on the item";
}

TEST_F(MenuItems, TextAndNodes)
{
    ASSERT_TRUE(WriteFont());
    AddFrame("Play1.png", 100, 40);
    // The callback holds this counter by reference, so the counter has to outlive every activation
    // of the item.
    int clicks = 0;
    CMenuItemFrame* item = CMenuItemFrame::Create("Play", "Go", [&clicks](ve::Ref*) { ++clicks; });
    ASSERT_NE(item, nullptr);
    auto* label = dynamic_cast<ve::Label*>(item->GetNode());
    ASSERT_NE(label, nullptr) << "the text is a label in the language's font";
    EXPECT_EQ(label->getString(), "Go");
    // Half of the 100 x 40 picture, counted from the item's lower-left corner.
    EXPECT_EQ(label->getPosition(), ve::Vec2(50, 20)) << "centred on the item";
    EXPECT_FLOAT_EQ(label->getTTFConfig().fontSize, 20) << "half the item's height";
    item->SetText("Again");
    // Comparing pointers shows that the label is reused; a label made anew for each text would
    // fail here even with the right string.
    EXPECT_EQ(item->GetNode(), label) << "the same label takes the new text";
    EXPECT_EQ(label->getString(), "Again");

    ve::Sprite* badge = ve::Sprite::create();
    item->SetNode(badge);
    // The label is read after it has left the item, so it must still be alive here. No frame is
    // stepped between the swap and this check.
    EXPECT_EQ(label->getParent(), nullptr) << "the old extra node is removed";
    item->SetText("ignored");
    EXPECT_EQ(item->GetNode(), badge) << "a non-label extra node stays as it is";

    // Runs the click directly. The item is on no scene in this test, so a simulated touch could
    // not reach it.
    item->activate();
    EXPECT_EQ(clicks, 1) << "the click callback runs";

    EXPECT_EQ(item->AddSprite("nothere", ve::Vec2(0, 0)), nullptr);
    AddFrame("star.png", 8, 8);
    ve::Sprite* star = item->AddSprite("star", ve::Vec2(3, 4));
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->getParent(), item);
    EXPECT_EQ(star->getPosition(), ve::Vec2(3, 4));

    ve::SpriteFrame* other = AddFrame("PlayLit.png", 100, 40);
    // The first name has no picture and must not bring up PlayLit, which is already registered.
    // The second name has only an unnumbered picture, so SetDisplayFile follows the same fallback
    // as Create.
    item->SetDisplayFile("PlayMissing");
    EXPECT_FALSE(item->GetSprite()->isFrameDisplayed(other));
    item->SetDisplayFile("PlayLit");
    EXPECT_TRUE(item->GetSprite()->isFrameDisplayed(other));
}

TEST_F(MenuItems, SwitchFollowsItsState)
{
    ve::SpriteFrame* s1 = AddFrame("snd1.png", 40, 40);
    ve::SpriteFrame* s2 = AddFrame("snd2.png", 40, 40);
    CSwitchMenuItem* sound = CSwitchMenuItem::Create("snd", nullptr);
    // States count from 0 and pictures from 1: state 0 needs snd1.png, state 1 needs snd2.png, and
    // state 2 would need snd3.png, which is not registered.
    EXPECT_TRUE(Shown(sound->GetSprite()) == s1) << "state 0 shows S1.png";
    // The second argument is the lock. When it is set, the item is enabled in state 0 and disabled
    // in the other states tried here.
    sound->Switch(1, false);
    EXPECT_EQ(Shown(sound->GetSprite()), s2) << "state 1 shows S2.png";
    EXPECT_TRUE(sound->isEnabled()) << "without lock the enabled state stays";
    sound->Switch(2, true);
    // The index and the picture may part: the state moves on to 2 while the sprite still shows the
    // picture of state 1.
    EXPECT_EQ(Shown(sound->GetSprite()), s2) << "a state without a picture keeps the previous one";
    EXPECT_EQ(sound->GetIndex(), 2);
    EXPECT_FALSE(sound->isEnabled()) << "locked outside state 0";
    sound->Switch(0, true);
    EXPECT_EQ(Shown(sound->GetSprite()), s1);
    EXPECT_TRUE(sound->isEnabled()) << "locked in state 0: enabled";

    ve::SpriteFrame* m11 = AddFrame("mus11.png", 40, 40);
    // Both candidates for state 0 are registered before Create, so the check decides which name
    // has priority and not merely which one exists.
    AddFrame("mus1.png", 40, 40);
    CSwitchMenuItem* music = CSwitchMenuItem::Create("mus", nullptr);
    EXPECT_EQ(Shown(music->GetSprite()), m11) << "S11.png wins over S1.png";

    CSwitchMenuItem* bare = CSwitchMenuItem::Create("none", nullptr);
    ASSERT_NE(bare, nullptr) << "a switch is made even without pictures";
    // The lock works on the state alone, so it disables the item although there is no picture to
    // change.
    bare->Switch(1, true);
    EXPECT_FALSE(bare->isEnabled());
}

TEST_F(MenuItems, RadioGroup)
{
    AddFrame("opt1.png", 40, 40);
    ve::SpriteFrame* on = AddFrame("opt2.png", 40, 40);
    CSwitchMenuItem* a = CSwitchMenuItem::Create("opt", nullptr);
    CSwitchMenuItem* b = CSwitchMenuItem::Create("opt", nullptr);
    // The group drives its items through their switch states: the selected one is in state 1 and
    // disabled, the others are in state 0 and enabled.
    CGroupSwitchMeniItems group;
    EXPECT_EQ(group.GetCurSel(), -1) << "an empty group has no selection";
    // The first item added becomes the selection at once, without a call to SetCurSel, and so
    // shows the picture of state 1.
    group.AddItem(a);
    EXPECT_EQ(group.GetCurSel(), 0);
    EXPECT_EQ(Shown(a->GetSprite()), on);
    EXPECT_FALSE(a->isEnabled()) << "the selected item is disabled";
    // A later item joins in state 0 and leaves the existing selection alone.
    group.AddItem(b);
    EXPECT_EQ(b->GetIndex(), 0);
    // With two items the valid indexes are 0 and 1, so 2 is the first value out of range.
    group.SetCurSel(2);
    EXPECT_EQ(group.GetCurSel(), 0) << "a selection equal to the count is ignored";
    // Both items are checked afterwards, because a move has two halves: the old item is released
    // to state 0 and the new one is locked in state 1.
    group.SetCurSel(1);
    EXPECT_EQ(group.GetCurSel(), 1);
    EXPECT_EQ(a->GetIndex(), 0);
    EXPECT_TRUE(a->isEnabled());
    EXPECT_EQ(b->GetIndex(), 1);
    EXPECT_FALSE(b->isEnabled());
}
