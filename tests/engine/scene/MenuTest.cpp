/*
 * Exercises menus and their items by feeding touches through the view and counting the callbacks
 * that follow. The fixture runs a 200 x 200 scene; item() makes a counting item, menuWith() puts
 * items into the scene and runs a frame, and began(), moved() and ended() send the phases of one
 * touch. The last tests call toggle, sprite and label items directly or check the computed
 * positions, where the touch path does not matter. The director is shared and is reset after each
 * test.
 */
#include "engine/scene/Menu.h"

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "tests/support/RunningScene.h"

namespace {

// A running scene of 200 x 200 design units shown 1:1, fed touches through the view.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        director = ve::Director::getInstance();
        view = director->getView();
        scene = testsupport::RunSceneShownOneToOne(200, 200);
        director->mainLoop(0);
    }
    void TearDown() override { director->reset(); }

    // Touch phases at design (x, y) (the view's y runs down).
    void began(float x, float y) { send(&ve::View::handleTouchesBegin, x, y); }
    void moved(float x, float y) { send(&ve::View::handleTouchesMove, x, y); }
    void ended(float x, float y) { send(&ve::View::handleTouchesEnd, x, y); }
    void tap(float x, float y)
    {
        began(x, y);
        ended(x, y);
    }
    // Takes the view's handler as a member function pointer, so the three phases share one
    // conversion from design to view coordinates: y = 50 is sent as 150.
    template <class F>
    void send(F handler, float x, float y)
    {
        // The same id for every phase makes began, moved and ended one continuing touch.
        int id = 1;
        float wx = x, wy = 200 - y;
        (view->*handler)(1, &id, &wx, &wy);
    }

    // A 40 x 20 item centred at (x, y) in the menu (which sits at the origin).
    ve::MenuItem* item(float x, float y, int* count)
    {
        // The item keeps the pointer, so the counter must live as long as the item can be
        // activated.
        ve::MenuItem* it = ve::MenuItem::create([count](ve::Ref*) { ++*count; });
        it->setContentSize(ve::Size(40, 20));
        it->setPosition(x, y);
        return it;
    }
    ve::Menu* menuWith(std::initializer_list<ve::MenuItem*> items)
    {
        ve::Menu* menu = ve::Menu::createWithArray(items);
        // With the menu at the origin, item positions are also scene positions, and tests can tap
        // at the numbers they gave to item().
        menu->setPosition(0, 0);
        scene->addChild(menu);
        director->mainLoop(0);  // numbers the nodes for the touch order
        return menu;
    }

    ve::Director* director = nullptr;
    ve::View* view = nullptr;
    ve::Scene* scene = nullptr;
};

TEST_F(MenuTest, ItemActivatesOnlyWhenReleasedOverIt)
{
    int count = 0;
    ve::MenuItem* a = item(50, 50, &count);
    menuWith({a});

    began(50, 50);
    EXPECT_TRUE(a->isSelected()) << "the item under the finger is selected while held";
    EXPECT_EQ(count, 0) << "nothing happens before the finger is lifted";
    // Released a little away from where it began but still within the item, which covers x 30..70
    // and y 40..60.
    ended(52, 51);
    EXPECT_FALSE(a->isSelected());
    EXPECT_EQ(count, 1) << "lifting over the item activates it";

    began(50, 50);
    moved(120, 120);
    EXPECT_FALSE(a->isSelected()) << "moving off unselects";
    ended(120, 120);
    EXPECT_EQ(count, 1) << "lifting elsewhere does not activate";

    // The menu decides at the start of a touch whether to take it; gliding onto an item later does
    // not change that.
    began(120, 120);
    moved(50, 50);
    ended(50, 50);
    EXPECT_EQ(count, 1) << "a touch that began outside every item is not the menu's";

    began(50, 50);
    moved(120, 120);
    // A touch the menu has taken stays with it while the finger is off the item, so coming back
    // can select the item again.
    moved(50, 50);
    EXPECT_TRUE(a->isSelected()) << "coming back selects it again";
    ended(50, 50);
    EXPECT_EQ(count, 2);
}

TEST_F(MenuTest, DisabledHiddenAndOverlappedItems)
{
    int lower = 0, upper = 0, hidden = 0;
    ve::MenuItem* a = item(50, 50, &lower);
    ve::MenuItem* b = item(60, 50, &upper);  // added later: on top where they overlap
    ve::MenuItem* c = item(50, 150, &hidden);
    ve::Menu* menu = menuWith({a, b, c});

    // The first item covers x 30..70 and the second 40..80, so 55 hits both while 75, used further
    // down, hits only the second.
    tap(55, 50);
    EXPECT_EQ(upper, 1) << "the topmost item takes the overlap";
    EXPECT_EQ(lower, 0);

    b->setEnabled(false);
    tap(75, 50);
    EXPECT_EQ(upper, 1) << "a disabled item ignores the touch";
    // The disabled item is passed over in the search instead of blocking the point, so the touch
    // falls through to the one beneath.
    tap(55, 50);
    EXPECT_EQ(lower, 1) << "the item below a disabled one gets it";

    c->setVisible(false);
    tap(50, 150);
    EXPECT_EQ(hidden, 0) << "an invisible item ignores the touch";

    menu->setEnabled(false);
    tap(55, 50);
    EXPECT_EQ(lower, 1) << "a disabled menu takes no touches";
}

TEST_F(MenuTest, ClaimedTouchesAreSwallowed)
{
    int count = 0;
    ve::MenuItem* a = item(50, 50, &count);
    menuWith({a});
    int below = 0;
    auto* listener = ve::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](ve::Touch*, ve::Event*) {
        ++below;
        // Returning false leaves the touch unclaimed, so the listener only counts the touches that
        // get as far as it.
        return false;
    };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 10);

    tap(50, 50);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(below, 0) << "a touch the menu claims reaches nobody after it";
    tap(150, 150);
    EXPECT_EQ(below, 1) << "a touch beside the items goes on";
    // The callback refers to the local counter, so the listener is taken out before that goes out
    // of scope.
    director->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(MenuTest, CallbackMayRemoveTheMenu)
{
    ve::Menu* menu = nullptr;
    int count = 0;
    // The menu is captured by reference because it does not exist yet; it is filled in below,
    // before the first tap.
    ve::MenuItem* a = ve::MenuItem::create([&](ve::Ref*) {
        ++count;
        // Runs while the menu is still handling the end of the touch, so menu and item have to
        // survive until the callback has returned.
        menu->removeFromParent();
    });
    a->setContentSize(ve::Size(40, 20));
    a->setPosition(50, 50);
    menu = menuWith({a});
    tap(50, 50);
    EXPECT_EQ(count, 1);
    director->mainLoop(0);
    tap(50, 50);
    EXPECT_EQ(count, 1) << "a removed menu takes no more touches";
}

TEST_F(MenuTest, ToggleAdvancesItsStateBeforeTheCallback)
{
    std::vector<int> seen;
    auto state = [] {
        ve::MenuItem* sub = ve::MenuItem::create();
        sub->setContentSize(ve::Size(30, 30));
        return sub;
    };
    // Declared before the item is created so that the callback can refer to it; it is set by the
    // time a tap runs the callback.
    ve::MenuItemToggle* toggle = nullptr;
    toggle = ve::MenuItemToggle::createWithCallback(
        [&](ve::Ref* sender) {
            EXPECT_EQ(sender, toggle);
            seen.push_back(toggle->getSelectedIndex());
        },
        {state(), state(), nullptr});
    ASSERT_EQ(toggle->getSubItems().size(), 2u) << "null states are skipped";
    // The third state is added after creation and counts in the wrapping below just like the first
    // two.
    toggle->addSubItem(state());
    EXPECT_EQ(toggle->getSelectedIndex(), 0);
    EXPECT_EQ(toggle->getContentSize(), ve::Size(30, 30)) << "the toggle is as large as its state";
    toggle->setPosition(100, 100);
    menuWith({toggle});

    for (int i = 0; i < 4; ++i) tap(100, 100);
    // The index is read inside the callback. From 0 with three states it goes 1, 2, 0, 1; a
    // callback run before the step would have seen 0, 1, 2, 0.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1})) << "each activation shows the next state, wrapping";
    EXPECT_EQ(toggle->getSelectedItem(), toggle->getSubItems()[1]);

    toggle->setSelectedIndex(7);
    EXPECT_EQ(toggle->getSelectedIndex(), 1) << "an index out of range is ignored";
    toggle->setEnabled(false);
    // Called directly, so the refusal comes from the toggle itself and not from a menu that
    // filters touches.
    toggle->activate();
    EXPECT_EQ(toggle->getSelectedIndex(), 1) << "a disabled toggle does not advance";
    EXPECT_FALSE(toggle->getSubItems()[0]->isEnabled()) << "its states are disabled with it";
}

TEST_F(MenuTest, SpriteItemShowsTheImageOfItsState)
{
    ve::Node* normal = ve::Node::create();
    normal->setContentSize(ve::Size(40, 30));
    // These two images have no size of their own, so the item's 40 x 30 can only come from the
    // normal one.
    ve::Node* selected = ve::Node::create();
    ve::Node* disabled = ve::Node::create();
    int count = 0;
    auto* it = ve::MenuItemSprite::create(normal, selected, disabled, [&](ve::Ref*) { ++count; });
    ASSERT_NE(it, nullptr);
    EXPECT_EQ(it->getContentSize(), ve::Size(40, 30)) << "the item is as large as its normal image";
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(selected->isVisible());
    // Exactly one image is meant to show at a time: each change of state has to hide the old one
    // as well as show the new one.
    it->selected();
    EXPECT_TRUE(selected->isVisible());
    EXPECT_FALSE(normal->isVisible());
    it->unselected();
    it->setEnabled(false);
    EXPECT_TRUE(disabled->isVisible());
    EXPECT_FALSE(normal->isVisible());
    it->activate();
    EXPECT_EQ(count, 0) << "a disabled item does not activate";

    it->setPosition(100, 50);
    // Half the size is taken off the position: 100 - 20 = 80 and 50 - 15 = 35.
    EXPECT_EQ(it->rect(), ve::Rect(80, 35, 40, 30)) << "rect is centred on the position";
    EXPECT_EQ(ve::MenuItemSprite::create(nullptr, selected, nullptr), nullptr) << "no normal image, no item";
}

TEST_F(MenuTest, LabelItemFollowsItsLabel)
{
    ve::Label* label = ve::Label::createWithTTF("Play", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 20);
    ASSERT_NE(label, nullptr);
    // A colour other than the default, so that the last check can tell a restored colour from a
    // reset one.
    label->setColor(ve::Color3B(10, 200, 30));
    auto* it = ve::MenuItemLabel::create(label);
    ASSERT_NE(it, nullptr);
    EXPECT_EQ(it->getContentSize(), label->getContentSize()) << "the item is as large as its label";
    // The text is changed through the item, which has to pass it on to the label and then take
    // over the label's new size.
    it->setString("Play again");
    EXPECT_EQ(it->getContentSize(), label->getContentSize()) << "and follows a new text";
    it->setEnabled(false);
    EXPECT_EQ(label->getColor(), ve::Color3B(126, 126, 126)) << "disabled, the label is grey";
    it->setEnabled(true);
    // The item must have kept the label's colour from before it turned grey, since the label
    // itself no longer holds it.
    EXPECT_EQ(label->getColor(), ve::Color3B(10, 200, 30)) << "enabled again, it has its colour back";
}

TEST_F(MenuTest, AlignsItemsAroundTheOrigin)
{
    int n = 0;
    ve::MenuItem* a = item(0, 0, &n);
    ve::MenuItem* b = item(0, 0, &n);
    ve::MenuItem* c = item(0, 0, &n);
    ve::Menu* menu = menuWith({a, b, c});
    menu->alignItemsVertically(10);
    // The column runs from 40 to -40, so the first centre is 40 - 10 = 30 and the next ones follow
    // in steps of 20 + 10.
    EXPECT_EQ(a->getPosition(), ve::Vec2(0, 30)) << "three 20-high items 10 apart: 80 high, top first";
    EXPECT_EQ(b->getPosition(), ve::Vec2(0, 0));
    EXPECT_EQ(c->getPosition(), ve::Vec2(0, -30));
    menu->alignItemsHorizontally(5);
    // The first centre is -65 + 20 = -45, with steps of 40 + 5. The y of 30 from the vertical
    // layout has to go back to 0.
    EXPECT_EQ(a->getPosition(), ve::Vec2(-45, 0)) << "three 40-wide items 5 apart: 130 wide, left first";
    EXPECT_EQ(c->getPosition(), ve::Vec2(45, 0));
}

}  // namespace
