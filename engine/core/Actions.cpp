/*
 * Implements the actions that animate a node over time or act on it once. An interval's step(dt)
 * adds up elapsed time, turns it into a progress from 0 to 1 and passes that to update(), which
 * sets the node from values captured in startWithTarget(). Containers and eases hold a retained
 * inner action or list and drive it themselves, in the order startWithTarget, update, stop. A
 * callback may stop the outer action while it is updating; stop() clears _target, and the
 * containers compare it after inner calls to notice this. The create, clone and reverse functions
 * return autoreleased objects, or null where none can be built.
 */
#include "engine/core/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace ve {

namespace {

template <class T>
T* autoreleased(T* action)
{
    action->autorelease();
    return action;
}

float clamp01(float t) { return t < 0.f ? 0.f : (t > 1.f ? 1.f : t); }

}  // namespace

// ---- bases ------------------------------------------------------------------------------------------

void Action::startWithTarget(Node* target)
{
    // The original target survives stop(), which lets ActionManager::removeAction still find the
    // entry; _target is non-null only between start and stop.
    _originalTarget = target;
    _target = target;
}

void Action::stop() { _target = nullptr; }

void Action::update(float) {}

bool ActionInterval::initWithDuration(float duration)
{
    setDuration(duration);
    _elapsed = 0.f;
    return true;
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    // Reset on every start, so the same action can be run again by Repeat or RepeatForever.
    _elapsed = 0.f;
}

// Progress is elapsed over duration: 0.5 s into a 2 s action gives 0.25. Within the epsilon of the
// end it is exactly 1, so the last update lands on the end value. A duration of 0 gives 1 on the
// first step.
void ActionInterval::step(float dt)
{
    _elapsed += dt;
    float t = 1.f;
    if (_duration > 0.f && _elapsed + kActionTimeEpsilon < _duration) t = clamp01(_elapsed / _duration);
    update(t);
}

// Uses the same epsilon as step(), so an action is done exactly when its last update received 1.
bool ActionInterval::isDone() const { return _elapsed + kActionTimeEpsilon >= _duration; }

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float)
{
    // Set before update() so that no member is touched after a callback. Sequence and Spawn call
    // update() directly and do not pass through here.
    _done = true;
    update(1.f);
}

// ---- MoveTo / MoveBy -----------------------------------------------------------------------------------

MoveTo* MoveTo::create(float duration, const Vec2& position)
{
    auto* a = new MoveTo();
    a->initWithDuration(duration, position);
    return autoreleased(a);
}

bool MoveTo::initWithDuration(float duration, const Vec2& position)
{
    ActionInterval::initWithDuration(duration);
    _relative = false;
    _endPosition = position;
    return true;
}

bool MoveTo::initWithDisplacement(float duration, const Vec2& delta)
{
    ActionInterval::initWithDuration(duration);
    // _relative records which value was given; startWithTarget derives the other from the start
    // position.
    _relative = true;
    _delta = delta;
    return true;
}

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Read at each start, so a repeated relative move goes on from where it ended: a delta of 10
    // from x = 0 reaches 10, then 20.
    _startPosition = target->getPosition();
    if (_relative)
        _endPosition = _startPosition + _delta;
    else
        _delta = _endPosition - _startPosition;
}

void MoveTo::update(float t)
{
    // Computed from the start position rather than added to the current one, so the position is
    // overwritten on each update and rounding errors do not build up.
    if (_target) _target->setPosition(_startPosition + _delta * t);
}

MoveTo* MoveTo::clone() const
{
    auto* a = new MoveTo();
    // Copies the parameters rather than the progress, and keeps the mode: a relative move must not
    // be frozen to the end point of its last run.
    if (_relative)
        a->initWithDisplacement(_duration, _delta);
    else
        a->initWithDuration(_duration, _endPosition);
    return autoreleased(a);
}

// Null means that there is no reverse. Sequence, Spawn, Repeat, RepeatForever and the eases pass
// the null on, so callers must check for it.
MoveTo* MoveTo::reverse() const { return nullptr; }

MoveBy* MoveBy::create(float duration, const Vec2& delta)
{
    auto* a = new MoveBy();
    a->initWithDisplacement(duration, delta);
    return autoreleased(a);
}

MoveBy* MoveBy::clone() const { return create(_duration, _delta); }

MoveBy* MoveBy::reverse() const { return create(_duration, -_delta); }

// ---- ScaleTo / ScaleBy ---------------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    auto* a = new ScaleTo();
    a->initWithDuration(duration, scaleX, scaleY);
    return autoreleased(a);
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY)
{
    ActionInterval::initWithDuration(duration);
    _endX = scaleX;
    _endY = scaleY;
    return true;
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float t)
{
    if (_target) _target->setScale(_startX + (_endX - _startX) * t, _startY + (_endY - _startY) * t);
}

ScaleTo* ScaleTo::clone() const { return create(_duration, _endX, _endY); }

ScaleTo* ScaleTo::reverse() const { return nullptr; }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY)
{
    auto* a = new ScaleBy();
    a->initWithDuration(duration, scaleX, scaleY);
    // The factors are stored apart from _endX and _endY, which each start overwrites; clone() and
    // reverse() need the factors.
    a->_byX = scaleX;
    a->_byY = scaleY;
    return autoreleased(a);
}

void ScaleBy::startWithTarget(Node* target)
{
    // The base call must come first, as it reads the start scale used below: a start of 2 and a
    // factor of 1.5 give an end of 3.
    ScaleTo::startWithTarget(target);
    _endX = _startX * _byX;
    _endY = _startY * _byY;
}

ScaleBy* ScaleBy::clone() const { return create(_duration, _byX, _byY); }

ScaleBy* ScaleBy::reverse() const
{
    // A factor of 0 has no reciprocal and so no reverse; a factor of 2 reverses to 0.5.
    if (_byX == 0.f || _byY == 0.f) return nullptr;
    return create(_duration, 1.f / _byX, 1.f / _byY);
}

// ---- RotateTo / RotateBy -------------------------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees)
{
    auto* a = new RotateTo();
    a->initWithDuration(duration, degrees);
    return autoreleased(a);
}

bool RotateTo::initWithDuration(float duration, float degrees)
{
    ActionInterval::initWithDuration(duration);
    _end = degrees;
    return true;
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
    // Picks the shorter way round. From 350 to 10 the difference is -340, which becomes +20, so
    // the node ends at 370, the same angle as 10. fmod leaves a value strictly between -360 and
    // 360, so one correction is enough; exactly 180 either way keeps its direction.
    _diff = std::fmod(_end - _start, 360.f);
    if (_diff > 180.f) _diff -= 360.f;
    if (_diff < -180.f) _diff += 360.f;
}

void RotateTo::update(float t)
{
    if (_target) _target->setRotation(_start + _diff * t);
}

RotateTo* RotateTo::clone() const { return create(_duration, _end); }

RotateTo* RotateTo::reverse() const { return nullptr; }

RotateBy* RotateBy::create(float duration, float degrees)
{
    auto* a = new RotateBy();
    a->initWithDuration(duration, degrees);
    return autoreleased(a);
}

bool RotateBy::initWithDuration(float duration, float degrees)
{
    ActionInterval::initWithDuration(duration);
    _by = degrees;
    return true;
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
}

void RotateBy::update(float t)
{
    // The angle is not wrapped, so 720 degrees makes two full turns.
    if (_target) _target->setRotation(_start + _by * t);
}

RotateBy* RotateBy::clone() const { return create(_duration, _by); }

RotateBy* RotateBy::reverse() const { return create(_duration, -_by); }

// ---- fades ------------------------------------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity)
{
    auto* a = new FadeTo();
    a->initWithDuration(duration, opacity);
    return autoreleased(a);
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity)
{
    ActionInterval::initWithDuration(duration);
    _to = opacity;
    return true;
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _from = target->getOpacity();
}

void FadeTo::update(float t)
{
    if (!_target) return;
    // Worked out in float, so a fade downwards does not wrap around in bytes; from 255 to 0,
    // halfway gives 127.5, which rounds to 128.
    float v = _from + (static_cast<float>(_to) - _from) * t;
    _target->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 255.f))));
}

FadeTo* FadeTo::clone() const { return create(_duration, _to); }

FadeTo* FadeTo::reverse() const { return nullptr; }

FadeIn* FadeIn::create(float duration)
{
    auto* a = new FadeIn();
    // The fade starts from the opacity the target has at that moment, so a node already at 255
    // shows no change.
    a->initWithDuration(duration, 255);
    return autoreleased(a);
}

FadeIn* FadeIn::clone() const { return create(_duration); }

// Fades to 0, not back to the opacity the node had before the fade in.
FadeTo* FadeIn::reverse() const { return FadeOut::create(_duration); }

FadeOut* FadeOut::create(float duration)
{
    auto* a = new FadeOut();
    a->initWithDuration(duration, 0);
    return autoreleased(a);
}

FadeOut* FadeOut::clone() const { return create(_duration); }

FadeTo* FadeOut::reverse() const { return FadeIn::create(_duration); }

DelayTime* DelayTime::create(float duration)
{
    auto* a = new DelayTime();
    a->initWithDuration(duration);
    return autoreleased(a);
}

DelayTime* DelayTime::clone() const { return create(_duration); }

// A delay reverses to an equal delay, so a sequence containing pauses can still be reversed.
DelayTime* DelayTime::reverse() const { return create(_duration); }

// ---- instants ---------------------------------------------------------------------------------------------

CallFunc* CallFunc::create(std::function<void()> fn)
{
    auto* a = new CallFunc();
    a->_fn = std::move(fn);
    return autoreleased(a);
}

void CallFunc::update(float)
{
    if (_fn) {
        std::function<void()> fn = _fn;  // the call may release this action
        fn();
    }
}

CallFunc* CallFunc::clone() const { return create(_fn); }

// The callback also runs in a reversed sequence, at its mirrored place; it is not undone.
CallFunc* CallFunc::reverse() const { return clone(); }

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn)
{
    auto* a = new CallFuncN();
    a->_fn = std::move(fn);
    return autoreleased(a);
}

void CallFuncN::update(float)
{
    if (_fn) {
        // Copied for the same reason as in CallFunc::update.
        std::function<void(Node*)> fn = _fn;
        fn(_target);
    }
}

CallFuncN* CallFuncN::clone() const { return create(_fn); }

CallFuncN* CallFuncN::reverse() const { return clone(); }

RemoveSelf* RemoveSelf::create(bool cleanup)
{
    auto* a = new RemoveSelf();
    a->_cleanup = cleanup;
    return autoreleased(a);
}

void RemoveSelf::update(float)
{
    // No member is read after the call, because removing the node may stop this action. An
    // enclosing Sequence or Spawn then sees its own _target change and returns.
    if (Node* target = _target) target->removeFromParentAndCleanup(_cleanup);
}

RemoveSelf* RemoveSelf::clone() const { return create(_cleanup); }

RemoveSelf* RemoveSelf::reverse() const { return nullptr; }

// ---- Sequence ------------------------------------------------------------------------------------------------

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    if (actions.empty()) return nullptr;
    // Every entry is checked before the first retain, so returning null leaves no counts behind.
    for (auto* a : actions)
        if (!a) return nullptr;
    auto* s = new Sequence();
    s->initWithActions(actions);
    return autoreleased(s);
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second)
{
    return create(std::vector<FiniteTimeAction*>{first, second});
}

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions)
{
    float total = 0.f;
    for (auto* a : actions) {
        // Retained once per entry, matching the destructor: an action listed twice holds two
        // counts.
        a->retain();
        total += a->getDuration();
    }
    _actions = actions;
    ActionInterval::initWithDuration(total);
    return true;
}

Sequence::~Sequence()
{
    for (auto* a : _actions) a->release();
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
}

void Sequence::stop()
{
    // Only the current child can be running; earlier ones were stopped when they finished and
    // later ones were never started.
    if (_currentStarted && _current < _actions.size()) _actions[_current]->stop();
    _currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float t)
{
    Node* target = _target;
    if (!target) return;
    // Maps overall progress to seconds and finds the child covering that time. With children of 1
    // s and 3 s, t = 0.5 is 2 s: the first child is finished with 1, then the second gets (2 - 1)
    // / 3. The loop lets one long frame finish several children, so callbacks between them are not
    // skipped. _current only moves forward until the next start.
    const float now = t * _duration;
    float begin = 0.f;
    for (size_t i = 0; i < _current; ++i) begin += _actions[i]->getDuration();
    while (_current < _actions.size()) {
        FiniteTimeAction* a = _actions[_current];
        const float d = a->getDuration();
        const float end = begin + d;
        if (!_currentStarted) {
            a->startWithTarget(target);
            _currentStarted = true;
        }
        // At t = 1 all remaining children finish, even if rounding leaves now just short of the
        // summed end.
        if (t >= 1.f || now + kActionTimeEpsilon >= end) {
            a->update(1.f);
            // In that case stop() has already stopped the child; going on would stop it again and
            // start the next one on a target that was given up.
            if (_target != target) return;  // stopped from inside the call
            a->stop();
            _currentStarted = false;
            ++_current;
            begin = end;
            continue;
        }
        a->update(d > 0.f ? clamp01((now - begin) / d) : 1.f);
        return;
    }
}

Sequence* Sequence::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    for (auto* a : _actions) copies.push_back(a->clone());
    return create(copies);
}

Sequence* Sequence::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = _actions.rbegin(); it != _actions.rend(); ++it) {
        FiniteTimeAction* r = (*it)->reverse();
        // One child without a reverse makes the whole sequence irreversible; the copies made so
        // far are left to the autorelease pool.
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return create(reversed);
}

// ---- Spawn -------------------------------------------------------------------------------------------------------

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions)
{
    if (actions.empty()) return nullptr;
    for (auto* a : actions)
        if (!a) return nullptr;
    auto* s = new Spawn();
    float longest = 0.f;
    for (auto* a : actions) {
        a->retain();
        // The spawn lasts as long as its longest child; shorter ones finish early and then stay
        // idle.
        longest = std::max(longest, a->getDuration());
    }
    s->_actions = actions;
    s->initWithDuration(longest);
    return autoreleased(s);
}

Spawn::~Spawn()
{
    for (auto* a : _actions) a->release();
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Cleared before the children start, so that a stop() during the starts still reaches them.
    _finished.assign(_actions.size(), false);
    for (auto* a : _actions) a->startWithTarget(target);
}

void Spawn::stop()
{
    for (size_t i = 0; i < _actions.size(); ++i)
        if (i < _finished.size() && !_finished[i]) _actions[i]->stop();
    // Marking all children finished keeps a second stop() from reaching them again. Before the
    // first start the list is empty, hence the size check above.
    _finished.assign(_actions.size(), true);
    ActionInterval::stop();
}

void Spawn::update(float t)
{
    Node* target = _target;
    if (!target) return;
    // Each child runs on its own scale: with lengths of 1 s and 2 s, t = 0.75 is 1.5 s, so the
    // first is finished and the second gets 0.75.
    const float now = t * _duration;
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (_finished[i]) continue;
        FiniteTimeAction* a = _actions[i];
        const float d = a->getDuration();
        const bool done = t >= 1.f || now + kActionTimeEpsilon >= d;
        // The division happens only when the child is not done, which means d is greater than now,
        // so an instant child never divides by 0.
        a->update(done ? 1.f : clamp01(now / d));
        if (_target != target) return;
        if (done) {
            _finished[i] = true;
            a->stop();
        }
    }
}

Spawn* Spawn::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    for (auto* a : _actions) copies.push_back(a->clone());
    return create(copies);
}

Spawn* Spawn::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    for (auto* a : _actions) {
        FiniteTimeAction* r = a->reverse();
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return create(reversed);
}

// ---- Repeat / RepeatForever ------------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times)
{
    if (!action) return nullptr;
    auto* r = new Repeat();
    action->retain();
    r->_inner = action;
    r->_times = times;
    // With times 0 the duration is 0 and the inner action is never started.
    r->initWithDuration(action->getDuration() * static_cast<float>(times));
    return autoreleased(r);
}

Repeat::~Repeat() { safeRelease(_inner); }

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _completed = 0;
    _innerRunning = false;
}

void Repeat::stop()
{
    if (_innerRunning) _inner->stop();
    _innerRunning = false;
    ActionInterval::stop();
}

void Repeat::update(float t)
{
    Node* target = _target;
    if (!target) return;
    const float d = _inner->getDuration();
    // Works like Sequence::update with equal parts. For an inner length of 2 s and 3 repeats, t =
    // 0.5 is 3 s: one loop completes and the next gets (3 - 2) / 2 = 0.5. An inner action of
    // length 0 runs all its repeats in a single update.
    const float now = t * _duration;
    while (_completed < _times) {
        if (!_innerRunning) {
            // Starting anew for each loop makes relative actions read the target's present state,
            // so their effect adds up.
            _inner->startWithTarget(target);
            _innerRunning = true;
        }
        const float loopEnd = d * static_cast<float>(_completed + 1);
        if (t >= 1.f || now + kActionTimeEpsilon >= loopEnd) {
            _inner->update(1.f);
            // The inner action stopped this repeat, and stop() has already dealt with _inner.
            if (_target != target) return;
            _inner->stop();
            _innerRunning = false;
            ++_completed;
            continue;
        }
        _inner->update(d > 0.f ? clamp01((now - d * static_cast<float>(_completed)) / d) : 1.f);
        return;
    }
}

bool Repeat::isDone() const { return ActionInterval::isDone(); }

Repeat* Repeat::clone() const { return create(_inner->clone(), _times); }

Repeat* Repeat::reverse() const
{
    FiniteTimeAction* r = _inner->reverse();
    // Each loop is reversed and the count is kept.
    return r ? create(r, _times) : nullptr;
}

RepeatForever* RepeatForever::create(ActionInterval* action)
{
    if (!action) return nullptr;
    auto* r = new RepeatForever();
    action->retain();
    r->_inner = action;
    return autoreleased(r);
}

RepeatForever::~RepeatForever() { safeRelease(_inner); }

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop()
{
    // The _target check makes a second stop() harmless to the inner action.
    if (_target) _inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt)
{
    Node* target = _target;
    if (!target) return;
    _inner->step(dt);
    // Restart as often as the step covers whole loops; a loop of no length runs once a step.
    for (int guard = 0; _target == target && _inner->isDone() && guard < 10000; ++guard) {
        // Must be read before the restart, which sets the elapsed time back to 0. The surplus goes
        // into the next loop to keep the rhythm: a 1 s loop stepped by 2.5 s restarts with 1.5,
        // then with 0.5. The guard caps the restarts in one step, and any time still left after
        // that is dropped.
        float over = _inner->getElapsed() - _inner->getDuration();
        _inner->stop();
        _inner->startWithTarget(target);
        // When the step ended on the loop boundary, the new loop is started but gets its first
        // step in the next frame.
        if (_inner->getDuration() <= kActionTimeEpsilon || over <= kActionTimeEpsilon) break;
        _inner->step(over);
    }
}

RepeatForever* RepeatForever::clone() const { return create(_inner->clone()); }

RepeatForever* RepeatForever::reverse() const
{
    ActionInterval* r = _inner->reverse();
    return r ? create(r) : nullptr;
}

// ---- easing ---------------------------------------------------------------------------------------------------------

bool ActionEase::initWithAction(ActionInterval* action, float rate)
{
    action->retain();
    _inner = action;
    _rate = rate;
    // Taking the inner duration makes both cover the same span. The inner action is driven only
    // through update(), so its own elapsed time does not advance.
    return ActionInterval::initWithDuration(action->getDuration());
}

ActionEase::~ActionEase() { safeRelease(_inner); }

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop()
{
    if (_target) _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t)
{
    // Only the progress is bent; the inner action still works out its values from its own start
    // and end.
    if (_target) _inner->update(ease(t));
}

EaseIn* EaseIn::create(ActionInterval* action, float rate)
{
    if (!action) return nullptr;
    auto* e = new EaseIn();
    e->initWithAction(action, rate);
    return autoreleased(e);
}

// With rate 2, halfway in time is 0.25 of the way, so motion starts slowly; rate 1 is linear.
float EaseIn::ease(float t) const { return std::pow(t, _rate); }

EaseIn* EaseIn::clone() const { return create(_inner->clone(), _rate); }

ActionEase* EaseIn::reverse() const
{
    ActionInterval* r = _inner->reverse();
    // Reversing swaps the curve as well as the inner action: ease in becomes ease out with the
    // same rate.
    return r ? static_cast<ActionEase*>(EaseOut::create(r, _rate)) : nullptr;
}

EaseOut* EaseOut::create(ActionInterval* action, float rate)
{
    if (!action) return nullptr;
    auto* e = new EaseOut();
    e->initWithAction(action, rate);
    return autoreleased(e);
}

// With rate 2, a quarter of the time already covers half the way. Rate 0 would divide by 0 and
// falls back to linear.
float EaseOut::ease(float t) const { return _rate != 0.f ? std::pow(t, 1.f / _rate) : t; }

EaseOut* EaseOut::clone() const { return create(_inner->clone(), _rate); }

ActionEase* EaseOut::reverse() const
{
    ActionInterval* r = _inner->reverse();
    return r ? static_cast<ActionEase*>(EaseIn::create(r, _rate)) : nullptr;
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate)
{
    if (!action) return nullptr;
    auto* e = new EaseInOut();
    e->initWithAction(action, rate);
    return autoreleased(e);
}

float EaseInOut::ease(float t) const
{
    // Doubling splits the time into two mirrored halves that meet at 0.5. With rate 2, t = 0.25
    // gives 0.5 * 0.25 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
    t *= 2.f;
    if (t < 1.f) return 0.5f * std::pow(t, _rate);
    return 1.f - 0.5f * std::pow(2.f - t, _rate);
}

EaseInOut* EaseInOut::clone() const { return create(_inner->clone(), _rate); }

ActionEase* EaseInOut::reverse() const
{
    ActionInterval* r = _inner->reverse();
    // The curve is symmetric about its middle, so the reverse keeps the same ease and only the
    // inner action changes.
    return r ? static_cast<ActionEase*>(EaseInOut::create(r, _rate)) : nullptr;
}

}  // namespace ve
