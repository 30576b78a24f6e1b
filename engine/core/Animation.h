#pragma once
// Frame animations: a list of sprite frames with a delay per frame, and the
// action that shows them on a node through the node's frame hooks
// (Node::setDisplayFrameForAnimation). Main thread only.

#include <vector>

#include "engine/core/Actions.h"

namespace ve {

class SpriteFrame;

class Animation : public Ref {
public:
    /** An empty animation; autoreleased. */
    static Animation* create(float delayPerUnit = 0.f, unsigned int loops = 1);
    /** An animation of the given frames (SpriteFrame or a subclass; each
     *  retained); autoreleased. Null entries are skipped. */
    template <class Frame>
    static Animation* createWithSpriteFrames(const std::vector<Frame*>& frames, float delayPerUnit,
                                             unsigned int loops = 1)
    {
        Animation* a = create(delayPerUnit, loops);
        for (Frame* f : frames) a->addSpriteFrame(f);
        return a;
    }
    ~Animation() override;

    /** Appends a frame (retained; SpriteFrame derives from Ref). Null is ignored. */
    template <class Frame>
    void addSpriteFrame(Frame* frame)
    {
        if (frame) addFrame(frame, frame);
    }
    size_t getFrameCount() const { return _frames.size(); }
    SpriteFrame* getFrame(size_t index) const { return index < _frames.size() ? _frames[index].frame : nullptr; }

    void setDelayPerUnit(float delay) { _delayPerUnit = delay < 0.f ? 0.f : delay; }
    float getDelayPerUnit() const { return _delayPerUnit; }
    /** Times the frame list plays within one run of Animate (at least 1). */
    void setLoops(unsigned int loops) { _loops = loops == 0 ? 1 : loops; }
    unsigned int getLoops() const { return _loops; }
    /** Whether Animate shows the node's former frame again when it stops. */
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }
    /** Frames times delay: the duration of one loop. */
    float getDuration() const { return _delayPerUnit * static_cast<float>(_frames.size()); }

private:
    friend class Animate;
    Animation() = default;
    struct Entry {
        Ref* owner;
        SpriteFrame* frame;
    };
    void addFrame(Ref* owner, SpriteFrame* frame);

    std::vector<Entry> _frames;
    float _delayPerUnit = 0.f;
    unsigned int _loops = 1;
    bool _restoreOriginalFrame = false;
};

/** Shows an animation's frames in turn, each for the animation's delay; the
 *  first frame shows as soon as the action starts. */
class Animate : public ActionInterval {
public:
    /** Null for a null or empty animation. */
    static Animate* create(Animation* animation);
    ~Animate() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animate* clone() const override;
    /** The frames in reverse order. */
    Animate* reverse() const override;
    Animation* getAnimation() const { return _animation; }

protected:
    Animate() = default;
    Animation* _animation = nullptr;  // retained
    // The frame shown before the start, retained until the action stops: the first
    // frame shown may drop the target's last reference to it.
    SpriteFrame* _originalFrame = nullptr;
    long _lastIndex = -1;
};

}  // namespace ve
