/*
 * Wraps engine actions in nodes: one plays a named frame sequence, one makes a call after a delay,
 * and a small builder chains actions into one. Both nodes put their end callback before the step
 * that removes them, so the callback still receives a node in place. CAnimation also retains its
 * running action, which is what lets Stop find it later.
 */
#include "ui/NodeActions.h"

#include "engine/core/Animation.h"
#include "engine/io/SpriteFrame.h"
#include "ui/UiLink.h"

// ---- CAnimation --------------------------------------------------------------------------

CAnimation* CAnimation::Create(const std::string& sequenceName)
{
    auto* animation = new CAnimation(sequenceName);
    animation->autorelease();
    return animation;
}

CAnimation* CAnimation::Create(const std::string& sequenceName, const EndCall& endCall)
{
    auto* animation = new CAnimation(sequenceName, endCall);
    animation->autorelease();
    return animation;
}

CAnimation::CAnimation(const std::string& sequenceName) : m_sequenceName(sequenceName)
{
    const std::vector<ve::SpriteFrame*> frames = ui_link::GetFrames(m_sequenceName);
    // Shows the first frame at once, before Run is called; an empty sequence leaves the sprite
    // without a picture.
    if (!frames.empty()) initWithSpriteFrame(frames.front());
}

CAnimation::CAnimation(const std::string& sequenceName, const EndCall& endCall) : CAnimation(sequenceName)
{
    m_hasEndCall = true;
    m_endCall = endCall;
}

CAnimation::~CAnimation() { ve::safeRelease(m_running); }

// The frames are looked up again on each run. Every failure returns before m_running is touched or
// an action starts, so false means that nothing has changed.
bool CAnimation::Run(int repeat, bool removeWhenDone, float frameDelay)
{
    const std::vector<ve::SpriteFrame*> frames = ui_link::GetFrames(m_sequenceName);
    if (frames.empty()) return false;
    ve::Animation* animation = ve::Animation::createWithSpriteFrames(frames, frameDelay, 1);
    if (animation == nullptr) return false;
    ve::Animate* animate = ve::Animate::create(animation);
    if (animate == nullptr) return false;

    ve::Action* action = nullptr;
    if (repeat == -1) {
        // Never ends, so nothing can follow it.
        action = ve::RepeatForever::create(animate);
    } else {
        ve::FiniteTimeAction* played = animate;
        // Only -1 means endless; 0, 1 and other negative numbers play the sequence once.
        if (repeat > 1) played = ve::Repeat::create(animate, static_cast<unsigned int>(repeat));
        std::vector<ve::FiniteTimeAction*> steps{played, ve::CallFunc::create([this] { OnEnd(); })};
        if (removeWhenDone) steps.push_back(ve::RemoveSelf::create(true));
        action = ve::Sequence::create(steps);
    }
    if (action == nullptr) return false;
    ve::assignRetained(m_running, action);
    runAction(action);
    return true;
}

void CAnimation::OnEnd()
{
    // Released before the callback, because the callback may call Run again; releasing afterwards
    // would drop the action just started.
    ve::safeRelease(m_running);
    if (m_hasEndCall && m_endCall) m_endCall(this);
}

void CAnimation::Stop()
{
    if (m_running == nullptr) return;
    // The end call and the removal are later steps of this same action, so stopping early skips
    // both and the node stays.
    stopAction(m_running);
    ve::safeRelease(m_running);
}

// ---- CDelayCall --------------------------------------------------------------------------

CDelayCall* CDelayCall::Create(float delay, const Call& call)
{
    auto* node = new CDelayCall(delay, call);
    node->autorelease();
    return node;
}

CDelayCall::CDelayCall(float delay, const Call& call) : m_call(call)
{
    // The delay is started by the constructor itself, so no separate call to run it is needed.
    runAction(ve::Sequence::create(ve::DelayTime::create(delay), ve::CallFunc::create([this] { OnEnd(); }),
                                   ve::RemoveSelf::create(true)));
}

void CDelayCall::OnEnd()
{
    if (m_call) m_call(this);
}

// ---- CSequence ---------------------------------------------------------------------------

CSequence* CSequence::Add(ve::FiniteTimeAction* action)
{
    // A null action is skipped and the chain goes on, so callers can pass an optional step
    // unchecked.
    if (action != nullptr) m_actions.push_back(action);
    return this;
}

CSequence& CSequence::operator+(ve::FiniteTimeAction* action)
{
    Add(action);
    return *this;
}

// Nests the actions from the left: a, b, c becomes ((a, b), c). A single action is returned as it
// is, without a sequence around it, and an empty list gives null, which callers have to expect.
ve::FiniteTimeAction* CSequence::Get() const
{
    if (m_actions.empty()) return nullptr;
    ve::FiniteTimeAction* chained = m_actions.front();
    for (size_t i = 1; i < m_actions.size(); ++i) {
        chained = ve::Sequence::createWithTwoActions(chained, m_actions[i]);
    }
    return chained;
}
