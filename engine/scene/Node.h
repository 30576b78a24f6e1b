#pragma once
// The scene-graph node: position, transform, children, actions, callbacks.
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace ve {

class Action;
class Renderer;
class SpriteFrame;
class Touch;

class Node : public Ref {
public:
    /** Tag of a node without tag. */
    static constexpr int kInvalidTag = -1;

    /** A new empty node, autoreleased. */
    static Node* create();

    // ---- children ---------------------------------------------------------------------
    /** Adds a child (retained) with local z order z and a tag. The child must
     *  have no parent. When this node is running, the child enters too. */
    virtual void addChild(Node* child, int z = 0, int tag = kInvalidTag);
    /** Same as addChild(child, z, tag), then sets the child's name. */
    void addChild(Node* child, int z, const std::string& name);
    /** Removes from the parent with cleanup (actions and callbacks stop). */
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    /** Removes a child: it exits when running, is cleaned up when asked, and
     *  released (which may destroy it). Non-children are ignored. */
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    /** The first child with this tag / name, or null. */
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    /** Children ordered by local z order, then by order of arrival. */
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }
    /** Changes the z order; among equal orders the node becomes the last. */
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }

    // ---- geometry ------------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    virtual void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    virtual void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    virtual void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    // Virtual, like the setters: a derived node that keeps a user position apart
    // from the drawn one (a label with a font offset) answers with it, also to
    // the actions.
    virtual const Vec2& getPosition() const { return _position; }
    virtual float getPositionX() const { return _position.x; }
    virtual float getPositionY() const { return _position.y; }
    /** Anchor point as a fraction of the content size (0..1). */
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    /** The anchor point in points of the content. */
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }
    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    /** The x scale (asserting nothing when x and y differ). */
    virtual float getScale() const { return _scaleX; }
    virtual float getScaleX() const { return _scaleX; }
    virtual float getScaleY() const { return _scaleY; }
    /** Rotation in degrees, clockwise. */
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }

    /** Local -> parent: translate(position) * rotate * scale * translate(-anchorInPoints). */
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().invert(); }
    /** Local -> world (the root's parent space). */
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().invert(); }
    Vec2 convertToNodeSpace(const Vec2& world) const;
    Vec2 convertToWorldSpace(const Vec2& local) const;
    /** The touch's location in this node's space. */
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    /** The content rectangle (0, 0, content size) in the parent's space. */
    Rect getBoundingBox() const;

    // ---- look ---------------------------------------------------------------------------
    virtual void setVisible(bool visible);
    bool isVisible() const { return _visible; }
    /** Whether this node and every ancestor are visible. */
    bool isVisibleInTree() const;
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _opacity; }
    /** Own opacity times the displayed opacity of the parent when the parent
     *  cascades its opacity. */
    uint8_t getDisplayedOpacity() const;
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _color; }
    /** Own colour times the displayed colour of the parent when it cascades. */
    Color3B getDisplayedColor() const;
    /** Whether children inherit this node's opacity / colour (off by default). */
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadeColor; }

    // ---- identity -------------------------------------------------------------------------
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }
    /** Keeps a retained object with the node (released on replace and at destruction). */
    void setUserObject(Ref* object) { assignRetained(_userObject, object); }
    Ref* getUserObject() const { return _userObject; }

    // ---- life cycle -----------------------------------------------------------------------
    /** Called when the node joins a running scene. The base marks the node
     *  running, resumes its actions and callbacks, then enters the children,
     *  so code after the base call sees the whole subtree in. Overrides must
     *  call the base. */
    virtual void onEnter();
    /** Called after the scene's enter has finished (for scenes: after the whole
     *  tree entered). Overrides must call the base. */
    virtual void onEnterTransitionDidFinish();
    /** Called when the node leaves the running scene. The base exits the
     *  children first, then pauses the node's actions and callbacks. Overrides
     *  must call the base. */
    virtual void onExit();
    /** Stops the node's actions and scheduled callbacks, then the children's. */
    virtual void cleanup();
    bool isRunning() const { return _running; }

    // ---- actions ---------------------------------------------------------------------------
    /** Starts an action on this node (retained by the action manager); returns it. */
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // ---- scheduling ----------------------------------------------------------------------------
    /** Calls update(dt) every frame, priority 0. */
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    /** Called every frame after scheduleUpdate(). */
    virtual void update(float dt);
    /** Calls fn every `interval` seconds (0: every frame) until unscheduled;
     *  scheduling a key again replaces the callback. */
    void schedule(std::function<void(float)> fn, float interval, const std::string& key);
    /** Calls fn `repeat`+1 times, the first after `delay`. */
    void schedule(std::function<void(float)> fn, float interval, unsigned int repeat, float delay,
                  const std::string& key);
    /** Calls fn once after delay seconds. */
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    /** Unschedules update and every keyed callback of the node. */
    void unscheduleAllCallbacks();
    /** Pauses / resumes this node's actions and callbacks (not the children's). */
    void pause();
    void resume();

    // ---- drawing ---------------------------------------------------------------------------------
    /** Draws this node's own content; nodeToWorld maps its local space to the
     *  world; parentOpacity is the parent's displayed opacity. Nothing for Node. */
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t parentOpacity);
    /** When visible: children with z < 0, then self, then the rest, each
     *  numbered in the drawing order (see getGlobalOrder). Clipping nodes
     *  override it to push and pop a clip. */
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity);
    /** Numbers the nodes of this tree in drawing order without drawing. */
    void updateGlobalOrder();
    /** The node's position in the last drawing walk (higher: drawn later, on
     *  top); 0 before it was ever walked. */
    uint32_t getGlobalOrder() const { return _globalOrder; }
    /** Starts the drawing-order numbering of a new walk (the director does). */
    static void resetGlobalOrderCounter();

    // ---- frame animation hooks (sprites override) ------------------------------------------------
    /** Shows a frame; nodes that cannot show frames ignore it. */
    virtual void setDisplayFrameForAnimation(SpriteFrame* frame);
    /** The frame shown now, or null. */
    virtual SpriteFrame* getDisplayFrameForAnimation() const;

protected:
    Node();
    ~Node() override;
    /** Called after the node's own transform values changed (position, scale,
     *  rotation, anchor, size). */
    virtual void onTransformChanged() {}
    /** Tells the director that what this node shows changed, so the next
     *  frame is drawn; nothing while the node is not running (not on screen)
     *  or not visible in the tree.
     *  The engine's setters call it; a node that draws from fields of its own
     *  calls it when they change. */
    void markChanged();
    /** Numbers this node (advances the global counter). */
    void assignGlobalOrder();
    void sortChildrenIfNeeded() const;

private:
    void detachChild(Node* child, size_t index, bool cleanup);
    void walkOrder();

    Node* _parent = nullptr;
    mutable std::vector<Node*> _children;
    mutable bool _childrenDirty = false;
    int _localZOrder = 0;
    uint64_t _orderOfArrival = 0;
    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1.f;
    float _scaleY = 1.f;
    float _rotation = 0.f;
    bool _visible = true;
    uint8_t _opacity = 255;
    Color3B _color = Color3B::WHITE;
    bool _cascadeOpacity = false;
    bool _cascadeColor = false;
    int _tag = kInvalidTag;
    std::string _name;
    void* _userData = nullptr;
    Ref* _userObject = nullptr;
    bool _running = false;
    uint32_t _globalOrder = 0;
};

}  // namespace ve
