// Menu boards: where children go, and the item list.
#include "ui/CMenuBoard.h"

#include <gtest/gtest.h>

#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "tests/ui/UiFixture.h"
#include "ui/CMenuItemFrame.h"

using ui_test::AddFrame;
using ui_test::UiScene;

namespace {
class MenuBoards : public UiScene {};
}  // namespace

TEST_F(MenuBoards, ChildrenGoOntoTheBackground)
{
    // The background takes the size of this picture, and the 300 x 200 size is what the corner
    // check further down is worked out from.
    AddFrame("board.png", 300, 200);
    CMenuBoard* board = CMenuBoard::Create("board");
    ASSERT_NE(board->GetBackground(), nullptr);
    board->setPosition(480, 320);
    scene->addChild(board);
    ve::Node* child = ve::Node::create();
    board->addChild(child);
    // Asked through getParent, because the caller adds to the board but the child ends up one
    // level lower.
    EXPECT_EQ(child->getParent(), board->GetBackground()) << "an untagged child lives on the background";
    // With the picture centred on the board at (480, 320), its corner is at 480 - 150 = 330 and
    // 320 - 100 = 220.
    EXPECT_EQ(child->convertToWorldSpace(ve::Vec2(0, 0)), ve::Vec2(330, 220))
        << "(0, 0) is the background's lower-left corner";
    ve::Node* tagged = ve::Node::create();
    board->addChild(tagged, 0, 7);
    EXPECT_EQ(tagged->getParent(), board) << "a tagged child stays on the board";

    CMenuBoard* bare = CMenuBoard::Create("missing");
    EXPECT_EQ(bare->GetBackground(), nullptr) << "a missing picture leaves no background";
    ve::Node* plain = ve::Node::create();
    bare->addChild(plain);
    EXPECT_EQ(plain->getParent(), bare);
    EXPECT_EQ(bare->AddSprite("missing", ve::Vec2(0, 0)), nullptr);
}

TEST_F(MenuBoards, ItemsInInsertionOrder)
{
    AddFrame("b1.png", 40, 40);
    CMenuBoard* board = CMenuBoard::Create();
    // The menu and the size are checked before any real item goes in, so a null item must leave
    // the count at 0.
    EXPECT_EQ(board->AddMenuItem(nullptr, ve::Vec2(0, 0)), nullptr);
    ASSERT_NE(board->GetMenu(), nullptr) << "a null item still creates the menu";
    EXPECT_EQ(board->GetMenu()->getLocalZOrder(), 10000) << "above children added without a z order";
    EXPECT_EQ(board->GetSize(), 0);

    ve::MenuItem* a = board->AddMenuItem("b", nullptr, ve::Vec2(10, 20));
    ve::MenuItem* b = board->AddMenuItem("b", nullptr, ve::Vec2(30, 20));
    CSwitchMenuItem* c = board->AddSwitchMenuItem("b", nullptr, ve::Vec2(50, 20));
    // A refused item must not take a slot: the size checked next is still 3.
    EXPECT_EQ(board->AddMenuItem("nope", nullptr, ve::Vec2(0, 0)), nullptr) << "no picture: no item";
    ASSERT_EQ(board->GetSize(), 3);
    EXPECT_EQ(a->getPosition(), ve::Vec2(10, 20));
    EXPECT_EQ(board->At(2), c);
    EXPECT_EQ(board->At(-1), nullptr);
    EXPECT_EQ(board->At(3), nullptr);

    ve::MenuItem* stranger = CMenuItemFrame::Create("b", nullptr);
    EXPECT_FALSE(board->RemoveMenuItem(stranger)) << "an item not on the board";
    // Index 3 equals the size, one past the last valid index 2.
    EXPECT_FALSE(board->RemoveMenuItem(3));
    // The list goes from a, b, c to b, c. From here c sits at index 1, which is why it is removed
    // by pointer below and not by its old index.
    EXPECT_TRUE(board->RemoveMenuItem(0));
    EXPECT_EQ(board->At(0), b) << "later items move up";
    EXPECT_EQ(board->GetSize(), 2);
    EXPECT_TRUE(board->RemoveMenuItem(c));
    EXPECT_EQ(board->GetSize(), 1);
    // The item list and the menu's children have to stay in step: three went in, two came out, and
    // b is left in both.
    EXPECT_EQ(board->GetMenu()->getChildrenCount(), 1u) << "removed items leave the menu";
}
