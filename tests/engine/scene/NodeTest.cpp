/*
 * Builds small node trees and checks the scene graph's rules: sibling order, ownership through
 * reference counts, coordinate conversion, opacity and colour cascade, enter, exit and cleanup
 * events, scheduled callbacks and drawing order. The fixture resets the Director singleton before
 * and after each test, so a running scene does not leak into the next one. Tests that need running
 * nodes start a scene first and then attach nodes to it. Those that depend on time or drawing
 * order step frames by hand with mainLoop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

using namespace ve;

namespace {

class NodeTest : public ::testing::Test {
protected:
    void SetUp() override { Director::getInstance()->reset(); }
    void TearDown() override { Director::getInstance()->reset(); }
};

// Reads the children's tags in the order getChildren() yields them, so one vector comparison
// checks the whole sibling order.
std::vector<int> tagsOf(const Node* n)
{
    std::vector<int> tags;
    for (const Node* c : n->getChildren()) tags.push_back(c->getTag());
    return tags;
}

TEST_F(NodeTest, ChildrenAreOrderedByZThenInsertion)
{
    auto* parent = Node::create();
    // The second argument is the z order and the third the tag. Tags 10 and 30 share z 1, so only
    // their insertion order separates them.
    parent->addChild(Node::create(), 1, 10);
    parent->addChild(Node::create(), -1, 20);
    parent->addChild(Node::create(), 1, 30);
    parent->addChild(Node::create(), 0, 40);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{20, 40, 10, 30}));

    // The node already has z 1, yet setting the same value again still moves it behind tag 30. The
    // expected order therefore changes although no z value does.
    parent->getChildByTag(10)->setLocalZOrder(1);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{20, 40, 30, 10})) << "a re-ordered node goes last among its z";

    parent->removeChildByTag(40);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{20, 30, 10}));
    EXPECT_EQ(parent->getChildByTag(40), nullptr);
    parent->getChildByTag(30)->setName("thirty");
    EXPECT_EQ(parent->getChildByName("thirty")->getTag(), 30);
}

TEST_F(NodeTest, ParentOwnsItsChildren)
{
    auto* parent = Node::create();
    // This retain keeps the parent alive when the pool is cleared below, since no other node holds
    // it.
    parent->retain();
    auto* child = Node::create();
    parent->addChild(child);
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(child->getReferenceCount(), 1u) << "after the pool only the parent owns the child";
    EXPECT_EQ(child->getParent(), parent);
    // Takes a second reference, so the child outlives removeAllChildren() and can still be
    // inspected. The count goes from 2 back to 1, and the release below gives up that last one.
    child->retain();
    parent->removeAllChildren();
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(child->getReferenceCount(), 1u);
    child->release();
    parent->release();
}

TEST_F(NodeTest, TransformsConvertBetweenSpaces)
{
    auto* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2.f);
    auto* child = Node::create();
    child->setContentSize(Size(10, 20));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 10);
    child->setRotation(90.f);  // clockwise
    parent->addChild(child);

    Vec2 w = child->convertToWorldSpace(Vec2(10, 10));  // local top-right corner area: right of the centre by 5
    // Centre (5,10) maps to parent (10,10) -> world (120,70); (+5,0) local turns clockwise to (0,-5), scaled x2.
    EXPECT_NEAR(w.x, 120.f, 1e-4f);
    EXPECT_NEAR(w.y, 60.f, 1e-4f);
    // The inverse conversion has to undo the anchor, rotation, scale and both positions, so it
    // must return the starting point (10,10).
    Vec2 back = child->convertToNodeSpace(w);
    EXPECT_NEAR(back.x, 10.f, 1e-4f);
    EXPECT_NEAR(back.y, 10.f, 1e-4f);

    // The box is in the parent's space, so the parent's scale of 2 does not enter. Turned by 90
    // degrees about its centre (10,10), the 10x20 content spans x 0 to 20 and y 5 to 15.
    Rect box = child->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), 0.f, 1e-4f) << "the rotated 10x20 box is 20 wide in the parent";
    EXPECT_NEAR(box.size.width, 20.f, 1e-4f);
    EXPECT_NEAR(box.getMinY(), 5.f, 1e-4f);
    EXPECT_NEAR(box.size.height, 10.f, 1e-4f);
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhereEnabled)
{
    auto* parent = Node::create();
    auto* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor(Color3B(255, 0, 128));
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128) << "no cascade by default";
    EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE);
    // Cascading is enabled after the values were set, so the switch itself must refresh what the
    // child displays. Opacity becomes 128 * 128 / 255, about 64, and the child's white multiplied
    // by the parent's colour gives the parent's colour.
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 128));
}

// The log shared by every Probe. Tests clear it before each sequence they compare, because it
// outlives a single test.
std::vector<std::string> g_events;

// A node that logs its lifecycle calls under its label. The place of each log line relative to the
// base call decides whether the node appears before or after its children in the log.
class Probe : public Node {
public:
    static Probe* create(const std::string& name)
    {
        // The new object's own reference is handed to the autorelease pool, so a caller who
        // neither retains it nor adds it to a parent must not keep it past a pool clear.
        auto* p = new Probe(name);
        p->autorelease();
        return p;
    }
    void onEnter() override
    {
        // The base call enters the children, so logging after it puts "b.enter" before "a.enter".
        Node::onEnter();
        g_events.push_back(_label + ".enter");
    }
    void onExit() override
    {
        // Logged before the base call passes the exit on to the children, which gives "a.exit"
        // before "b.exit". Cleanup below uses the same order.
        g_events.push_back(_label + ".exit");
        Node::onExit();
    }
    void cleanup() override
    {
        g_events.push_back(_label + ".cleanup");
        Node::cleanup();
    }

private:
    explicit Probe(std::string label) : _label(std::move(label)) {}
    std::string _label;
};

TEST_F(NodeTest, EnterAndExitFollowTheRunningScene)
{
    g_events.clear();
    auto* a = Probe::create("a");
    auto* b = Probe::create("b");
    a->addChild(b);
    EXPECT_TRUE(g_events.empty()) << "nothing enters outside a running scene";
    auto* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    scene->addChild(a);
    EXPECT_TRUE(a->isRunning() && b->isRunning());
    EXPECT_EQ(g_events, (std::vector<std::string>{"b.enter", "a.enter"}));

    g_events.clear();
    // Keeps the probe alive after the scene drops it, because the same node is added again further
    // down.
    a->retain();
    a->removeFromParentAndCleanup(false);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.exit", "b.exit"})) << "no cleanup asked";
    EXPECT_FALSE(b->isRunning());
    g_events.clear();
    scene->addChild(a);
    // Without an argument the removal also cleans up, so the cleanup events follow the exits of
    // the whole subtree.
    a->removeFromParent();
    EXPECT_EQ(g_events, (std::vector<std::string>{"b.enter", "a.enter", "a.exit", "b.exit", "a.cleanup", "b.cleanup"}));
    a->release();
}

TEST_F(NodeTest, CleanupStopsScheduledCallbacks)
{
    auto* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    auto* n = Node::create();
    scene->addChild(n);
    int calls = 0;
    // An interval of 0 fires on each frame. Two frames of 0.1 s give 2 calls, and the one-shot due
    // at 0.2 s adds 100 in the second frame, hence 102.
    n->schedule([&](float) { ++calls; }, 0.f, "k");
    n->scheduleOnce([&](float) { calls += 100; }, 0.2f, "once");
    Director::getInstance()->mainLoop(0.1f);
    Director::getInstance()->mainLoop(0.1f);
    EXPECT_EQ(calls, 102);
    EXPECT_FALSE(n->isScheduled("once"));
    n->removeFromParent();
    Director::getInstance()->mainLoop(0.1f);
    EXPECT_EQ(calls, 102) << "a cleaned-up node gets no more callbacks";
}

TEST_F(NodeTest, GlobalOrderFollowsTheDrawingWalk)
{
    auto* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    auto* back = Node::create();
    auto* front = Node::create();
    auto* under = Node::create();
    scene->addChild(front, 1);
    scene->addChild(back, 0);
    front->addChild(under, -1);
    // The global order is read only after a frame has run. The expected walk is scene, back,
    // under, front: the child with z -1 comes just before its own parent but after the parent's
    // lower sibling.
    Director::getInstance()->mainLoop(0.f);
    EXPECT_LT(scene->getGlobalOrder(), back->getGlobalOrder()) << "children with z >= 0 are drawn after the parent";
    EXPECT_LT(back->getGlobalOrder(), under->getGlobalOrder()) << "z order among siblings";
    EXPECT_LT(under->getGlobalOrder(), front->getGlobalOrder()) << "children with z < 0 are drawn before their parent";
}

}  // namespace
