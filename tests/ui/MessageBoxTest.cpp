// Message boxes: layout, one report per box after the fade, the back key, swallowed
// touches, and the callback kinds.
#include "ui/CMessageBox.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/scene/Menu.h"
#include "framework/fund/BindMember.h"
#include "tests/ui/UiFixture.h"

using ui_test::AddFrame;
using ui_test::UiScene;

namespace {

using Results = std::vector<std::pair<void*, int>>;
// Kept at file level because Record is passed as a plain function pointer and can capture nothing.
// Each entry pairs the reporting box with its button number, and SetUp empties the list so that
// tests do not see each other's reports.
Results g_results;
void Record(void* box, int button) { g_results.emplace_back(box, button); }

using Box = CMessageBox<MessageBoxFunc>;

// Gives each test a 600 x 400 dialog picture and three 100 x 50 button pictures. Make puts a box
// at the centre of the scene, and the tests then drive it with taps, the back key and elapsed
// time, reading the outcome from g_results.
class MessageBoxes : public UiScene {
protected:
    void SetUp() override
    {
        UiScene::SetUp();
        g_results.clear();
        AddFrame("dlg.png", 600, 400);
        for (const char* name : {"Ok1.png", "Cancel1.png", "Help1.png"}) AddFrame(name, 100, 50);
    }
    Box* Make(const char* b1, const char* b2 = nullptr, const char* b3 = nullptr, const char* bg = "dlg")
    {
        auto* box = new Box(bg, scene, &Record, b1, b2, b3, true, 64, true);
        // The scene holds the box as its child, so the box survives the step below once the
        // creator's reference is given up.
        box->autorelease();
        Step();  // numbers the nodes for the touch order
        return box;
    }
};

}  // namespace

TEST_F(MessageBoxes, LayoutByButtonCount)
{
    Box* three = Make("Ok", "Cancel", "Help");
    EXPECT_EQ(three->getParent(), scene);
    EXPECT_EQ(three->getLocalZOrder(), 1001);
    EXPECT_EQ(three->getPosition(), ve::Vec2(480, 320)) << "at the design centre";
    EXPECT_EQ(three->GetBackground()->getOpacity(), 210) << "fades in from 210";
    // Button positions count from the centre of the box. A row of three sits at y = -40, while one
    // or two buttons sit at y = -120.
    EXPECT_EQ(three->GetButton(1)->getPosition(), ve::Vec2(-150, -40)) << "three in a higher row";
    EXPECT_EQ(three->GetButton(2)->getPosition(), ve::Vec2(0, -40));
    EXPECT_EQ(three->GetButton(3)->getPosition(), ve::Vec2(150, -40));
    EXPECT_EQ(three->GetMenu()->getLocalZOrder(), 1000);
    Run(0.6f);
    EXPECT_EQ(three->GetBackground()->getOpacity(), 255) << "fully shown after the fade-in";

    // The earlier box is still open. That does no harm, because this test only reads layout and
    // sends no input.
    Box* two = Make("Ok", "Cancel");
    EXPECT_EQ(two->GetButton(1)->getPosition(), ve::Vec2(-120, -120));
    EXPECT_EQ(two->GetButton(2)->getPosition(), ve::Vec2(120, -120));
    Box* one = Make("Ok");
    EXPECT_EQ(one->GetButton(1)->getPosition(), ve::Vec2(0, -120));

    ve::Sprite* extra = one->AddSprite("Ok1", ve::Vec2(300, 200), 3);
    ASSERT_NE(extra, nullptr);
    // The corner of the 600 x 400 picture is at (-300, -200) from the box's centre, so (300, 200)
    // from that corner is the centre itself.
    EXPECT_EQ(extra->getPosition(), ve::Vec2(0, 0)) << "positions count from the background's corner";
    EXPECT_EQ(extra->getLocalZOrder(), 3);
    EXPECT_EQ(one->AddSprite("nothing", ve::Vec2(0, 0), 0), nullptr);
}

TEST_F(MessageBoxes, ReportsTheButtonOnceAfterTheFade)
{
    Box* box = Make("Ok", "Cancel");
    // Button 2 is at (120, -120) from the box's centre (480, 320), which gives (600, 200) on the
    // scene. Button 1 at (-120, -120) gives the (360, 200) used below.
    Tap(600, 200);  // button 2
    EXPECT_TRUE(box->IsHiding());
    Run(0.4f);
    EXPECT_TRUE(g_results.empty()) << "nothing before the 0.5 s fade-out ends";
    // Both the tap and the back key arrive while the box is hiding. Neither may replace the stored
    // number or start a second report.
    Tap(360, 200);  // button 1 during the fade
    BackKey();
    // Brings the total to 0.6 s, past the end of the 0.5 s fade.
    Run(0.2f);
    ASSERT_EQ(g_results.size(), 1u) << "one report per box";
    EXPECT_EQ(g_results[0].second, 2) << "the first press counts";
    // Only the address is compared, so the check does not depend on the box still existing.
    EXPECT_EQ(g_results[0].first, static_cast<void*>(box));
    Step();
    EXPECT_EQ(scene->getChildrenCount(), 0u) << "the box removed itself";
}

TEST_F(MessageBoxes, BackKeyPressesTheLastButton)
{
    const struct {
        const char* b1;
        const char* b2;
        const char* b3;
        // The number the back key should give. A box with no buttons at all still reports 1.
        int reported;
    } cases[] = {{nullptr, nullptr, nullptr, 1},
                 {"Ok", nullptr, nullptr, 1},
                 {"Ok", "Cancel", nullptr, 2},
                 {"Ok", "Cancel", "Help", 3}};
    for (const auto& c : cases) {
        // SetUp runs once for the whole test and not for each case, so the previous case's report
        // has to be cleared here.
        g_results.clear();
        Box* box = Make(c.b1, c.b2, c.b3);
        EXPECT_TRUE(box->onKeyDown(ve::KeyCode::ENTER)) << "every key is consumed";
        EXPECT_FALSE(box->IsHiding()) << "other keys do nothing";
        BackKey();
        Run(0.6f);
        ASSERT_EQ(g_results.size(), 1u);
        EXPECT_EQ(g_results[0].second, c.reported) << "back with " << (c.b3 ? 3 : c.b2 ? 2 : c.b1 ? 1 : 0);
    }
}

TEST_F(MessageBoxes, TouchesBelowAreSwallowed)
{
    int below = 0;
    ve::MenuItem* under = ve::MenuItem::create([&below](ve::Ref*) { ++below; });
    under->setContentSize(ve::Size(100, 100));
    // The point lies under the dialog, which spans 180..780 by 120..520, but well above the button
    // at y = 200. A tap here can therefore only meet the dialog or this item.
    under->setPosition(480, 450);
    ve::Menu* menu = ve::Menu::createWithItem(under);
    // With the menu at the origin, the item's position is also its place on the scene.
    menu->setPosition(0, 0);
    scene->addChild(menu);
    // Taps once before there is a box, so that a count standing still later is due to the box and
    // not to a badly placed item.
    Tap(480, 450);
    ASSERT_EQ(below, 1) << "the item works without a box";

    Box* box = Make("Ok");
    Tap(480, 450);
    // Outside the dialog picture as well: the box takes touches over the whole screen and not only
    // over its background.
    Tap(10, 10);
    Run(0.6f);
    EXPECT_EQ(below, 1) << "nothing below the box receives touches";
    EXPECT_TRUE(g_results.empty()) << "a touch outside the buttons does nothing";
    // The only button is at (0, -120) from the centre, which is (480, 200) on the scene.
    Tap(480, 200);
    Run(0.6f);
    ASSERT_EQ(g_results.size(), 1u);
    EXPECT_EQ(g_results[0].second, 1);
    Tap(480, 450);
    EXPECT_EQ(below, 2) << "once the box is gone the item works again";
    (void)box;
}

TEST_F(MessageBoxes, TapBoxClosesOnAnyTouchEnd)
{
    // No buttons are named, so the result cannot come from a button press.
    auto* tap = new CTapMessageBox<MessageBoxFunc>("dlg", scene, &Record, nullptr, nullptr, nullptr, true, 64, true);
    tap->autorelease();
    Step();
    Began(10, 10);
    // The touch ends far from where it began. A press that had to start and end on the same item
    // would not count as a click.
    Moved(900, 600);
    Ended(900, 600);
    Run(0.6f);
    ASSERT_EQ(g_results.size(), 1u);
    EXPECT_EQ(g_results[0].second, 1) << "closes with 1";
}

TEST_F(MessageBoxes, MissingPicturesDoNotBreakTheBox)
{
    // The second button is named but has no picture. It is left out of the layout, yet it still
    // counts when the back key looks for the last button.
    Box* box = Make("Ok", "Nope", nullptr, "nobackground");
    EXPECT_EQ(box->GetBackground(), nullptr);
    EXPECT_EQ(box->GetButton(2), nullptr) << "a button without pictures is left out";
    ASSERT_NE(box->GetButton(1), nullptr);
    BackKey();
    Run(0.4f);
    EXPECT_TRUE(g_results.empty()) << "the fade's timing stays without a background";
    Run(0.2f);
    ASSERT_EQ(g_results.size(), 1u) << "a box without background still reports";
    EXPECT_EQ(g_results[0].second, 2) << "the back key still means the last named button";
}

namespace {

// Receives a report through a bound member function and looks at the box from inside the callback.
// It has to outlive any box bound to it, because the binding holds its address.
struct Owner {
    ve::Node* scene = nullptr;
    int button = 0;
    bool boxStillThere = false;
    void OnResult(void* box, int number)
    {
        button = number;
        // The box is alive and still on its parent while it reports.
        boxStillThere = static_cast<ve::Node*>(box)->getParent() == scene;
    }
};

}  // namespace

TEST_F(MessageBoxes, CallbackKinds)
{
    ASSERT_TRUE(WriteFont());
    Owner owner;
    owner.scene = scene;
    using Bound = fund::BindMember0<Owner, void (Owner::*)(void*, int)>;
    auto* info = new CInfoMessageBox<Bound>("dlg", scene, "Remove?", Bound(&owner, &Owner::OnResult), "Ok", "Cancel");
    info->autorelease();
    ASSERT_NE(info->GetLabel(), nullptr) << "the info box shows its text";
    EXPECT_EQ(info->GetLabel()->getString(), "Remove?");
    // For a 600 x 400 dialog the point is (300, 240) from the corner; taking off half the size,
    // (300, 200), leaves (0, 40) from the centre.
    EXPECT_EQ(info->GetLabel()->getPosition(), ve::Vec2(0, 40)) << "at (w/2, 3h/5) from the corner";
    Step();
    Tap(360, 200);
    Run(0.6f);
    EXPECT_EQ(owner.button, 1) << "the bound member function is called";
    EXPECT_TRUE(owner.boxStillThere);

    int got = 0;
    // No pointer is kept, since CreateInstance puts the box on the scene itself. The lambda writes
    // to a local, so the box must finish before this test returns.
    CInfoMessageBox<MessageBoxFunction>::CreateInstance(
        "dlg", scene, "Trash?", [&got](void*, int n) { got = n; }, "Ok", "Cancel");
    Step();
    BackKey();
    Run(0.6f);
    EXPECT_EQ(got, 2) << "the function object is called";

    // There is nothing to record the result here, so the empty scene is the evidence. It also
    // shows that the two earlier boxes have gone.
    CInfoMessageBox<MessageBoxFunction>::CreateInstance("dlg", scene, "Empty", MessageBoxFunction(), "Ok", nullptr);
    Step();
    BackKey();
    Run(0.6f);
    Step();
    EXPECT_EQ(scene->getChildrenCount(), 0u) << "an empty callback is skipped and the box still goes";
}
