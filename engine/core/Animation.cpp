/*
 * Keeps a list of frames that several actions can share and turns an action's progress into the
 * frame to show. Starting an Animate captures the node's present frame, each update picks an index
 * from the list, and stopping may put the captured frame back. The list is read afresh on every
 * update, while the duration is fixed when the action is created.
 */
#include "engine/core/Animation.h"

#include <cmath>

#include "engine/io/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace ve {

Animation* Animation::create(float delayPerUnit, unsigned int loops)
{
    auto* a = new Animation();
    a->setDelayPerUnit(delayPerUnit);
    a->setLoops(loops);
    a->autorelease();
    return a;
}

Animation::~Animation()
{
    for (Entry& e : _frames) e.owner->release();
}

void Animation::addFrame(Ref* owner, SpriteFrame* frame)
{
    // The template in the header passes one object as both arguments; this reference keeps the
    // frame alive too, and the destructor gives it back.
    owner->retain();
    _frames.push_back(Entry{owner, frame});
}

Animate* Animate::create(Animation* animation)
{
    if (!animation || animation->getFrameCount() == 0) return nullptr;
    auto* a = new Animate();
    animation->retain();
    a->_animation = animation;
    // Four frames at 0.1 s with two loops give 0.1 * 4 * 2 = 0.8 s.
    a->initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
    a->autorelease();
    return a;
}

Animate::~Animate()
{
    safeRelease(_originalFrame);
    safeRelease(_animation);
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    SpriteFrame* original = target->getDisplayFrameForAnimation();
    // Retained before the old one is released, since a restart may find the same frame in both
    // places.
    if (original) original->retain();
    safeRelease(_originalFrame);
    _originalFrame = original;
    _lastIndex = -1;
    update(0.f);  // the first frame shows from the start
}

void Animate::stop()
{
    // The frame goes back before the base stop, which unbinds the target.
    if (_target && _animation->getRestoreOriginalFrame() && _originalFrame)
        _target->setDisplayFrameForAnimation(_originalFrame);
    safeRelease(_originalFrame);
    ActionInterval::stop();
}

void Animate::update(float t)
{
    if (!_target) return;
    const long count = static_cast<long>(_animation->getFrameCount());
    const long total = count * static_cast<long>(_animation->getLoops());
    // The slack keeps a time that lands exactly on a frame boundary on the new frame.
    long index = static_cast<long>(std::floor(t * static_cast<float>(total) + 1e-4f));
    // With 4 frames and 2 loops, total is 8: t = 0.625 gives index 5, shown as frame 5 % 4 = 1,
    // while t = 1 gives 8 and is held at 7, the last frame.
    if (index >= total) index = total - 1;
    if (index < 0) index = 0;
    if (index == _lastIndex) return;
    _lastIndex = index;
    _target->setDisplayFrameForAnimation(_animation->getFrame(static_cast<size_t>(index % count)));
}

Animate* Animate::clone() const { return create(_animation); }

Animate* Animate::reverse() const
{
    Animation* reversed = Animation::create(_animation->getDelayPerUnit(), _animation->getLoops());
    reversed->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
    // The new list shares the frames, each retained once more by addFrame.
    for (auto it = _animation->_frames.rbegin(); it != _animation->_frames.rend(); ++it)
        reversed->addFrame(it->owner, it->frame);
    return create(reversed);
}

}  // namespace ve
