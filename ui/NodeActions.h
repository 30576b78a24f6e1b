// Timed node actions over the engine's actions: CAnimation (a sprite playing a
// numbered frame sequence), CDelayCall (a node calling a function once after a delay,
// then removing itself) and CSequence (a builder chaining finite-time actions).
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Actions.h"
#include "engine/scene/Sprite.h"

// Plays the frames "name-1", "name-2", ... (or the single frame "name") of the frame
// lookup. Shows the first frame from construction on.
class CAnimation : public ve::Sprite {
public:
    using EndCall = std::function<void(CAnimation*)>;

    // Autoreleased; never null (an animation without frames shows nothing).
    static CAnimation* Create(const std::string& sequenceName);
    static CAnimation* Create(const std::string& sequenceName, const EndCall& endCall);

    explicit CAnimation(const std::string& sequenceName);
    CAnimation(const std::string& sequenceName, const EndCall& endCall);
    ~CAnimation() override;

    // Plays the sequence, each frame for `frameDelay` seconds: for ever with repeat -1,
    // `repeat` times when above 1, once otherwise; then OnEnd, then (when
    // removeWhenDone) removal from the parent with clean-up. False, and nothing runs,
    // when the sequence has no frames.
    bool Run(int repeat, bool removeWhenDone, float frameDelay);
    // The played action reached its end: forgets it and calls the end call (an empty
    // end call does nothing).
    void OnEnd();
    // Stops the running action, if any, and forgets it.
    void Stop();
    bool IsRunning() const { return m_running != nullptr; }

private:
    ve::Action* m_running = nullptr;  // retained while remembered
    std::string m_sequenceName;
    bool m_hasEndCall = false;
    EndCall m_endCall;
};

// Runs, once it is in a running scene: a wait of the delay, the call with the node
// itself (an empty call does nothing), and its own removal from the parent.
class CDelayCall : public ve::Node {
public:
    using Call = std::function<void(CDelayCall*)>;

    // Autoreleased; the owner adds it to a node of the running screen.
    static CDelayCall* Create(float delay, const Call& call);

    CDelayCall(float delay, const Call& call);

    void OnEnd();

private:
    Call m_call;
};

// Chains finite-time actions into one, nested to the left: ((a1, a2), a3), ... The
// list does not own the actions: build and use it within one frame (they are
// autoreleased). Null actions are skipped.
class CSequence {
public:
    CSequence() = default;
    virtual ~CSequence() = default;

    CSequence* Add(ve::FiniteTimeAction* action);
    CSequence& operator+(ve::FiniteTimeAction* action);
    // Null for an empty list, the action itself for one, otherwise new engine
    // sequences over the listed actions.
    ve::FiniteTimeAction* Get() const;
    operator ve::FiniteTimeAction*() const { return Get(); }

private:
    std::vector<ve::FiniteTimeAction*> m_actions;
};
