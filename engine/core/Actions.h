#pragma once
// Actions: changes of a node over time, run by the action manager.
//
// Every `create` returns an autoreleased action (null for invalid arguments
// where noted). An action runs on one node at a time; clone() makes a fresh
// copy for another node. Time advances by the frames' dt from the first frame
// after runAction on: an interval action of duration d run before a frame of
// dt >= d finishes in that frame. Main thread only.
//
// Subclassing: derive from ActionInterval, implement update(t) (t in 0..1,
// non-decreasing between start and stop), clone() and reverse(), and override
// startWithTarget (call the base first) to capture start values.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace ve {

class Node;

/** Slack under which a time counts as reached (absorbs float sums of dt). */
constexpr float kActionTimeEpsilon = 1e-5f;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    /** A new action equal to this one, not started; autoreleased. */
    virtual Action* clone() const = 0;
    /** The action that undoes this one, autoreleased; null when there is none. */
    virtual Action* reverse() const = 0;

    /** Binds the action to a target and resets its progress. */
    virtual void startWithTarget(Node* target);
    /** Unbinds from the target; called once when the action ends or is removed. */
    virtual void stop();
    virtual bool isDone() const { return true; }
    /** Advances by dt seconds (called by the manager each frame). */
    virtual void step(float dt) = 0;
    /** Applies progress t (0 = start, 1 = end). */
    virtual void update(float t);

    Node* getTarget() const { return _target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;

    Node* _target = nullptr;          // set while running; not retained
    Node* _originalTarget = nullptr;  // the node it was last started on
    int _tag = kInvalidTag;
};

/** An action with a duration in seconds. */
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration < 0.f ? 0.f : duration; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override = 0;

protected:
    float _duration = 0.f;
};

/** An action spread over its duration: step(dt) maps elapsed time to update(t). */
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return _elapsed; }
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override = 0;

protected:
    float _elapsed = 0.f;
};

/** An action done in one step: update(1) at its first step. */
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return _done; }
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override = 0;

protected:
    bool _done = false;
};

// ---- moves, scales, rotations, fades ---------------------------------------------------------

/** Moves the target to a position. */
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool initWithDuration(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override;
    /** Null: a move to a place has no reverse. */
    MoveTo* reverse() const override;

protected:
    MoveTo() = default;
    /** Sets up a move by a displacement instead of to a destination (as MoveBy does). */
    bool initWithDisplacement(float duration, const Vec2& delta);
    bool isRelative() const { return _relative; }

    bool _relative = false;
    Vec2 _endPosition;  // destination (absolute moves)
    Vec2 _delta;        // displacement (relative moves; computed at start otherwise)
    Vec2 _startPosition;
};

/** Moves the target by a displacement. */
class MoveBy : public MoveTo {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool initWithDuration(float duration, const Vec2& delta) { return initWithDisplacement(duration, delta); }
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    MoveBy() = default;
};

/** Scales the target to a scale. */
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool initWithDuration(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;
    ScaleTo* reverse() const override;  // null

protected:
    ScaleTo() = default;
    float _endX = 1.f, _endY = 1.f;
    float _startX = 1.f, _startY = 1.f;
};

/** Multiplies the target's scale by a factor. */
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    /** Scale by the inverse factors (null when a factor is 0). */
    ScaleBy* reverse() const override;

protected:
    ScaleBy() = default;
    float _byX = 1.f, _byY = 1.f;
};

/** Rotates the target to an angle (degrees clockwise), the short way round. */
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool initWithDuration(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;
    RotateTo* reverse() const override;  // null

protected:
    RotateTo() = default;
    float _end = 0.f, _start = 0.f, _diff = 0.f;
};

/** Rotates the target by an angle (degrees clockwise). */
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    bool initWithDuration(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

protected:
    RotateBy() = default;
    float _by = 0.f, _start = 0.f;
};

/** Changes the target's opacity to a value. */
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool initWithDuration(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;
    FadeTo* reverse() const override;  // null

protected:
    FadeTo() = default;
    uint8_t _to = 255, _from = 255;
};

/** Fades to opacity 255. */
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;  // a FadeOut

protected:
    FadeIn() = default;
};

/** Fades to opacity 0. */
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;  // a FadeIn

protected:
    FadeOut() = default;
};

/** Waits. */
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(float) override {}
    DelayTime* clone() const override;
    DelayTime* reverse() const override;

protected:
    DelayTime() = default;
};

// ---- instants --------------------------------------------------------------------------------------

/** Calls a function once. */
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    void update(float t) override;
    CallFunc* clone() const override;
    CallFunc* reverse() const override;  // a copy

protected:
    CallFunc() = default;
    std::function<void()> _fn;
};

/** Calls a function with the target node once. */
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    void update(float t) override;
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;  // a copy

protected:
    CallFuncN() = default;
    std::function<void(Node*)> _fn;
};

/** Removes the target from its parent (with cleanup by default). */
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;
    RemoveSelf* clone() const override;
    RemoveSelf* reverse() const override;  // null

protected:
    RemoveSelf() = default;
    bool _cleanup = true;
};

// ---- composition ------------------------------------------------------------------------------------

/** Runs actions one after another; its duration is the sum. */
class Sequence : public ActionInterval {
public:
    /** Null when the list is empty or holds a null. */
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    /** Variadic form: Sequence::create(a, b, c). */
    template <class... More>
    static Sequence* create(FiniteTimeAction* first, More*... more)
    {
        return create(std::vector<FiniteTimeAction*>{first, more...});
    }
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* clone() const override;
    /** The reversed actions in reverse order (null when one has no reverse). */
    Sequence* reverse() const override;
    const std::vector<FiniteTimeAction*>& getActions() const { return _actions; }

protected:
    Sequence() = default;
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    std::vector<FiniteTimeAction*> _actions;  // retained
    size_t _current = 0;                      // first action not finished yet
    bool _currentStarted = false;
};

/** Runs actions at the same time; its duration is the longest. */
class Spawn : public ActionInterval {
public:
    /** Null when the list is empty or holds a null. */
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second)
    {
        return create(std::vector<FiniteTimeAction*>{first, second});
    }
    template <class... More>
    static Spawn* create(FiniteTimeAction* first, More*... more)
    {
        return create(std::vector<FiniteTimeAction*>{first, more...});
    }
    ~Spawn() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

protected:
    Spawn() = default;
    std::vector<FiniteTimeAction*> _actions;  // retained
    std::vector<bool> _finished;
};

/** Runs an action `times` times in a row. */
class Repeat : public ActionInterval {
public:
    /** Null for a null action. times 0 does nothing and finishes at once. */
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    bool isDone() const override;
    Repeat* clone() const override;
    Repeat* reverse() const override;
    FiniteTimeAction* getInnerAction() const { return _inner; }

protected:
    Repeat() = default;
    FiniteTimeAction* _inner = nullptr;  // retained
    unsigned int _times = 0;
    unsigned int _completed = 0;
    bool _innerRunning = false;
};

/** Runs an interval action again and again until removed. */
class RepeatForever : public Action {
public:
    /** Null for a null action. */
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    ActionInterval* getInnerAction() const { return _inner; }

protected:
    RepeatForever() = default;
    ActionInterval* _inner = nullptr;  // retained
};

// ---- easing --------------------------------------------------------------------------------------

/** Base of the easing wrappers: runs an inner action with re-mapped progress. */
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return _inner; }

protected:
    ActionEase() = default;
    bool initWithAction(ActionInterval* action, float rate);
    /** The eased progress of t. */
    virtual float ease(float t) const = 0;

    ActionInterval* _inner = nullptr;  // retained
    float _rate = 2.f;
};

/** Starts slowly: t^rate. */
class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    EaseIn* clone() const override;
    ActionEase* reverse() const override;  // an EaseOut of the reversed action

protected:
    float ease(float t) const override;
};

/** Ends slowly: t^(1/rate). */
class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    EaseOut* clone() const override;
    ActionEase* reverse() const override;  // an EaseIn of the reversed action

protected:
    float ease(float t) const override;
};

/** Slow at both ends. */
class EaseInOut : public ActionEase {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    EaseInOut* clone() const override;
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;
};

}  // namespace ve
