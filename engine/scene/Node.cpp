/*
 * Keeps the scene tree: ownership of children, their sorted order, transforms, inherited opacity
 * and colour, entering and exiting, and the drawing walk. A parent holds one reference per child,
 * while the child's parent pointer is plain and is cleared when the link ends. Child order is
 * repaired lazily: changes set a dirty flag, and the next reader sorts. Actions and timed
 * callbacks live in the director's managers, keyed by node, and are started paused unless the node
 * is running; entering resumes them and exiting pauses them. Setters report visible changes
 * through markChanged, so that a new frame gets drawn.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/ActionManager.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"

namespace ve {

namespace {

// Shared by all nodes and only ever increased, so no two nodes hold the same number and sorting by
// it is unambiguous.
uint64_t g_orderOfArrival = 0;
uint32_t g_globalOrderCounter = 0;
constexpr float kDegToRad = 3.14159265358979323846f / 180.f;

/** Children retained for a walk that may change the list. */
struct RetainedSnapshot {
    explicit RetainedSnapshot(const std::vector<Node*>& nodes) : list(nodes)
    {
        for (Node* n : list) n->retain();
    }
    ~RetainedSnapshot()
    {
        for (Node* n : list) n->release();
    }
    std::vector<Node*> list;
};

}  // namespace

Node* Node::create()
{
    Node* n = new Node();
    n->autorelease();
    return n;
}

Node::Node() : _orderOfArrival(++g_orderOfArrival) {}

Node::~Node()
{
    // Children may outlive this node through other owners, so their parent pointer is cleared
    // before the release. They get neither onExit nor cleanup here; that happens only on the
    // removal paths.
    for (Node* child : _children) {
        child->_parent = nullptr;
        child->release();
    }
    _children.clear();
    Director* director = Director::getInstance();
    // The managers know this node by address, and scheduled update callbacks capture it raw, so
    // its entries must go before the memory does. Event listeners are dropped only here; cleanup()
    // leaves them.
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
    safeRelease(_userObject);
}

// ---- children -------------------------------------------------------------------------------

void Node::addChild(Node* child, int z, int tag)
{
    assert(child && "addChild with null");
    assert(child != this && "a node cannot be its own child");
    if (!child || child == this || child->_parent) return;
    child->retain();
    child->_parent = this;
    child->_localZOrder = z;
    // Without a tag argument the child keeps the tag it already had.
    if (tag != kInvalidTag) child->_tag = tag;
    child->_orderOfArrival = ++g_orderOfArrival;
    _children.push_back(child);
    _childrenDirty = true;
    markChanged();
    if (_running) {
        child->onEnter();
        // The child's onEnter may have removed it again or taken this node off the running scene;
        // the second notice is then skipped.
        if (child->_parent == this && _running) child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int z, const std::string& name)
{
    addChild(child, z, kInvalidTag);
    // The name is set after the child has entered, so its onEnter still sees the old one. The
    // parent check leaves a child that belongs elsewhere unnamed.
    if (child && child->_parent == this) child->setName(name);
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child || child->_parent != this) return;
    auto it = std::find(_children.begin(), _children.end(), child);
    // Reached when a handler removes a child while removeAllChildrenWithCleanup is at work: the
    // parent pointer is still set, but the list has already been emptied.
    if (it == _children.end()) return;
    detachChild(child, static_cast<size_t>(it - _children.begin()), cleanup);
}

void Node::detachChild(Node* child, size_t, bool cleanup)
{
    // Keep the child alive through its exit and cleanup even if they drop owners.
    child->retain();
    markChanged();
    // Exit and cleanup run while the parent link still stands, so handlers can reach the parent.
    if (_running && child->_running) child->onExit();
    if (cleanup) child->cleanup();
    // Searched afresh because the handlers above may have changed the list, making an earlier
    // position stale. If they already removed this child, the parent's reference is gone too and
    // must not be released twice.
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it != _children.end() && child->_parent == this) {
        _children.erase(it);
        child->_parent = nullptr;
        child->release();  // the parent's ownership
    }
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup)
{
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    std::vector<Node*> children;
    // Taking the whole list first means handlers see no children here, and any child they add
    // lands in the new list and survives.
    children.swap(_children);
    if (!children.empty()) markChanged();
    for (Node* child : children) {
        if (_running && child->_running) child->onExit();
        if (cleanup) child->cleanup();
        child->_parent = nullptr;
    }
    // Released only after every child is detached, so none loses the parent's reference while a
    // sibling is still exiting.
    for (Node* child : children) child->release();
}

Node* Node::getChildByTag(int tag) const
{
    // Untagged nodes all carry this value, so looking it up would return an arbitrary one.
    if (tag == kInvalidTag) return nullptr;
    for (Node* c : getChildren())
        if (c->_tag == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    if (name.empty()) return nullptr;
    for (Node* c : getChildren())
        if (c->_name == name) return c;
    return nullptr;
}

// The result is the live list, not a copy: adding or removing children invalidates iteration over
// it, and a later call may reorder it.
const std::vector<Node*>& Node::getChildren() const
{
    sortChildrenIfNeeded();
    return _children;
}

void Node::sortChildrenIfNeeded() const
{
    if (!_childrenDirty) return;
    // Example: children with (z, arrival) of (1, 6), (0, 7) and (0, 5) end up as (0, 5), (0, 7),
    // (1, 6).
    std::stable_sort(_children.begin(), _children.end(), [](const Node* a, const Node* b) {
        if (a->_localZOrder != b->_localZOrder) return a->_localZOrder < b->_localZOrder;
        return a->_orderOfArrival < b->_orderOfArrival;
    });
    _childrenDirty = false;
}

void Node::setLocalZOrder(int z)
{
    markChanged();
    _localZOrder = z;
    // A fresh arrival number is taken even when z stays the same, so setting the current z moves
    // the node on top of its equals. That is also why the change is reported without comparing.
    _orderOfArrival = ++g_orderOfArrival;
    if (_parent) _parent->_childrenDirty = true;
}

// ---- geometry ---------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position)
{
    if (position != _position) markChanged();
    _position = position;
    // The hook runs even when the value is unchanged; only the redraw request depends on a
    // difference. The other transform setters work the same way.
    onTransformChanged();
}

void Node::setAnchorPoint(const Vec2& anchor)
{
    if (anchor != _anchorPoint) markChanged();
    _anchorPoint = anchor;
    onTransformChanged();
}

Vec2 Node::getAnchorPointInPoints() const
{
    return Vec2(_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height);
}

void Node::setContentSize(const Size& size)
{
    if (size != _contentSize) markChanged();
    _contentSize = size;
    onTransformChanged();
}

// The single-value and per-axis setters all go through the two-value one, so an override of that
// one sees every scale change.
void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY)
{
    if (scaleX != _scaleX || scaleY != _scaleY) markChanged();
    _scaleX = scaleX;
    _scaleY = scaleY;
    onTransformChanged();
}

void Node::setScaleX(float scaleX) { setScale(scaleX, _scaleY); }

void Node::setScaleY(float scaleY) { setScale(_scaleX, scaleY); }

void Node::setRotation(float degrees)
{
    if (degrees != _rotation) markChanged();
    _rotation = degrees;
    onTransformChanged();
}

AffineTransform Node::getNodeToParentTransform() const
{
    float cs = 1.f, sn = 0.f;
    if (_rotation != 0.f) {
        // At 90 degrees cs is 0 and sn is 1, so with scale 1 the local point (1, 0) maps to (0,
        // -1): a quarter turn clockwise with y up.
        float r = _rotation * kDegToRad;
        cs = std::cos(r);
        sn = std::sin(r);
    }
    // Clockwise rotation in a y-up space.
    AffineTransform t(cs * _scaleX, -sn * _scaleX, sn * _scaleY, cs * _scaleY, 0.f, 0.f);
    Vec2 anchor = getAnchorPointInPoints();
    // Chosen so that the anchor lands exactly on the position. With size 100x50, anchor (0.5,
    // 0.5), position (200, 100), scale 2 and no rotation, the anchor is (50, 25) and tx, ty become
    // 100, 50; local (50, 25) then maps to (200, 100).
    t.tx = _position.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = _position.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const
{
    AffineTransform t = getNodeToParentTransform();
    // Order matters: each step applies the transform so far first and the ancestor's after it.
    for (const Node* p = _parent; p; p = p->_parent) t = AffineTransform::concat(t, p->getNodeToParentTransform());
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const { return getWorldToNodeTransform().apply(world); }

Vec2 Node::convertToWorldSpace(const Vec2& local) const { return getNodeToWorldTransform().apply(local); }

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const
{
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2::ZERO;
}

// Covers this node's content size only; children reaching outside it do not widen the box.
Rect Node::getBoundingBox() const
{
    return getNodeToParentTransform().apply(Rect(0.f, 0.f, _contentSize.width, _contentSize.height));
}

// ---- look -------------------------------------------------------------------------------------

void Node::markChanged()
{
    // Hidden up the tree, nothing of the node is seen (a blinking item kept hidden).
    if (_running && isVisibleInTree()) Director::getInstance()->markFrameChanged();
}

void Node::setVisible(bool visible)
{
    // Tests the parent's visibility rather than calling markChanged, which would look at this
    // node's own flag, still false when a hidden node is being shown, and miss the change.
    if (visible != _visible && _running && (!_parent || _parent->isVisibleInTree()))
        Director::getInstance()->markFrameChanged();
    _visible = visible;
}

void Node::setOpacity(uint8_t opacity)
{
    if (opacity != _opacity) markChanged();
    _opacity = opacity;
}

void Node::setColor(const Color3B& color)
{
    if (color != _color) markChanged();
    _color = color;
}

void Node::setCascadeOpacityEnabled(bool enabled)
{
    if (enabled != _cascadeOpacity) markChanged();
    _cascadeOpacity = enabled;
}

void Node::setCascadeColorEnabled(bool enabled)
{
    if (enabled != _cascadeColor) markChanged();
    _cascadeColor = enabled;
}

bool Node::isVisibleInTree() const
{
    // Looks at the visible flags alone; a node with opacity 0 still counts as visible.
    for (const Node* n = this; n; n = n->_parent)
        if (!n->_visible) return false;
    return true;
}

uint8_t Node::getDisplayedOpacity() const
{
    if (_parent && _parent->_cascadeOpacity)
        return static_cast<uint8_t>((_opacity * _parent->getDisplayedOpacity() + 127) / 255);
    return _opacity;
}

Color3B Node::getDisplayedColor() const
{
    if (_parent && _parent->_cascadeColor) {
        Color3B p = _parent->getDisplayedColor();
        return Color3B(static_cast<uint8_t>((_color.r * p.r + 127) / 255),
                       static_cast<uint8_t>((_color.g * p.g + 127) / 255),
                       static_cast<uint8_t>((_color.b * p.b + 127) / 255));
    }
    return _color;
}

// ---- life cycle -------------------------------------------------------------------------------

void Node::onEnter()
{
    // Set before the children are walked, so a child added by a handler is entered by addChild at
    // once.
    _running = true;
    resume();
    RetainedSnapshot children(getChildren());
    // Skips children removed meanwhile and those already running, which would otherwise enter
    // twice, and stops entering them if a handler made this node exit.
    for (Node* child : children.list)
        if (child->_parent == this && _running && !child->_running) child->onEnter();
}

void Node::onEnterTransitionDidFinish()
{
    RetainedSnapshot children(getChildren());
    for (Node* child : children.list)
        if (child->_parent == this && child->_running) child->onEnterTransitionDidFinish();
}

void Node::onExit()
{
    {
        RetainedSnapshot children(getChildren());
        for (Node* child : children.list)
            if (child->_parent == this && child->_running) child->onExit();
    }
    pause();
    // Cleared last: while the children exit, this node still counts as running, so a child removed
    // by a handler still gets its onExit through detachChild.
    _running = false;
}

// Does not detach or exit anything, and keeps the user object; it only empties the managers for
// this subtree.
void Node::cleanup()
{
    stopAllActions();
    unscheduleAllCallbacks();
    RetainedSnapshot children(getChildren());
    for (Node* child : children.list)
        if (child->_parent == this) child->cleanup();
}

// ---- actions ------------------------------------------------------------------------------------

Action* Node::runAction(Action* action)
{
    if (!action) return nullptr;
    // On a node that is not running the action is added paused and waits for the resume in
    // onEnter.
    Director::getInstance()->getActionManager()->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions() { Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action)
{
    // Ignores actions started on another node, so a node can only stop its own.
    if (action && action->getOriginalTarget() == this)
        Director::getInstance()->getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) { Director::getInstance()->getActionManager()->removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const
{
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const
{
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// ---- scheduling -----------------------------------------------------------------------------------

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority)
{
    // The lambda calls the virtual update, so a derived override is what runs.
    Director::getInstance()->getScheduler()->scheduleUpdate(
        this, priority, [this](float dt) { update(dt); }, !_running);
}

void Node::unscheduleUpdate() { Director::getInstance()->getScheduler()->unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key)
{
    schedule(std::move(fn), interval, Scheduler::kRepeatForever, 0.f, key);
}

void Node::schedule(std::function<void(float)> fn, float interval, unsigned int repeat, float delay,
                    const std::string& key)
{
    Director::getInstance()->getScheduler()->schedule(std::move(fn), this, interval, repeat, delay, !_running, key);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key)
{
    // Repeat 0 means a single call, so the interval of 0 never spaces anything.
    schedule(std::move(fn), 0.f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler()->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const
{
    return Director::getInstance()->getScheduler()->isScheduled(key, const_cast<Node*>(this));
}

void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler()->unscheduleAllForTarget(this); }

void Node::pause()
{
    Director::getInstance()->getScheduler()->pauseTarget(this);
    Director::getInstance()->getActionManager()->pauseTarget(this);
}

void Node::resume()
{
    Director::getInstance()->getScheduler()->resumeTarget(this);
    Director::getInstance()->getActionManager()->resumeTarget(this);
}

// ---- drawing ------------------------------------------------------------------------------------------

void Node::draw(Renderer&, const AffineTransform&, uint8_t) {}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity)
{
    if (!_visible) return;
    AffineTransform toWorld = AffineTransform::concat(getNodeToParentTransform(), parentToWorld);
    // The loops below read _children directly rather than through getChildren, so the sort must
    // come first: they split the list at the first z that is not negative.
    sortChildrenIfNeeded();
    uint8_t opacity = getDisplayedOpacity();
    size_t i = 0;
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i) _children[i]->visit(renderer, toWorld, opacity);
    assignGlobalOrder();
    // The node's own draw gets the parent's opacity, while its children get this node's displayed
    // one.
    draw(renderer, toWorld, parentOpacity);
    for (; i < _children.size(); ++i) _children[i]->visit(renderer, toWorld, opacity);
}

void Node::updateGlobalOrder() { walkOrder(); }

// Must keep the same order as visit. With children at z -1, 0 and 2 after a reset, the child at -1
// gets 1, this node 2, and the others 3 and 4. Hidden subtrees are skipped and keep their earlier
// numbers.
void Node::walkOrder()
{
    if (!_visible) return;
    sortChildrenIfNeeded();
    size_t i = 0;
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i) _children[i]->walkOrder();
    assignGlobalOrder();
    for (; i < _children.size(); ++i) _children[i]->walkOrder();
}

// Incremented before use, so numbering starts at 1 and 0 stays reserved for nodes not yet walked.
void Node::assignGlobalOrder() { _globalOrder = ++g_globalOrderCounter; }

void Node::resetGlobalOrderCounter() { g_globalOrderCounter = 0; }

void Node::setDisplayFrameForAnimation(SpriteFrame*) {}

SpriteFrame* Node::getDisplayFrameForAnimation() const { return nullptr; }

}  // namespace ve
