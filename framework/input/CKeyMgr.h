// CKeyMgr: the back-key receiver stack, with the KeyCallback receiver mixin.
#pragma once

#include <list>
#include <vector>

#include "engine/input/EventListenerKeyboard.h"

// A receiver of released keys. Join when shown, leave when gone; the joined
// flag makes both idempotent. The destructor leaves. Main thread only.
class KeyCallback {
public:
    KeyCallback() = default;
    KeyCallback(const KeyCallback&) = delete;
    KeyCallback& operator=(const KeyCallback&) = delete;
    virtual ~KeyCallback();

    // Offered a released key (the engine's code, unchanged; the back key is
    // ve::KeyCode::BACK). Returns true when handled: older receivers and later
    // engine listeners then don't see it.
    virtual bool onKeyDown(ve::KeyCode code) = 0;

    // Puts the receiver on top of the stack (deferred to the end of the walk
    // when called while a key is being offered). Nothing when already joined.
    void JoinKeyMgr();
    // Takes the receiver out of the stack (deferred likewise). Nothing when
    // not joined.
    void LeaveKeyMgr();
    bool IsJoinedKeyMgr() const { return m_joined; }

private:
    bool m_joined = false;
};

// Listens to key releases through an engine keyboard listener (fixed
// priority 1) and offers each one to the receivers from the newest to the
// oldest until one handles it. Joins and leaves requested during that walk
// are applied, in request order, when it ends. Main thread only.
class CKeyMgr {
public:
    // A join (kind 0) or leave (kind 1) requested during a walk.
    struct JorLParam {
        KeyCallback* receiver;
        int kind;
    };

    // The one manager, created on first use (registers its engine listener).
    static CKeyMgr* Instance();

    CKeyMgr(const CKeyMgr&) = delete;
    CKeyMgr& operator=(const CKeyMgr&) = delete;

    // Puts the receiver on top (or queues that during a walk), whatever its
    // joined flag says; a receiver may so be in the stack more than once.
    void Join(KeyCallback* receiver);
    // Removes the receiver's first occurrence (or queues that during a walk).
    void Leave(KeyCallback* receiver);

    // The handler bound to the engine keyboard listener.
    void onKeyReleased(ve::KeyCode code, ve::Event* event);

    // The stack, newest first (for inspection).
    const std::list<KeyCallback*>& GetReceivers() const { return m_stack; }
    bool IsDispatching() const { return m_dispatching; }

private:
    friend class KeyCallback;
    CKeyMgr();
    ~CKeyMgr();

    void Apply(const JorLParam& request);
    // Adds the engine listener again when the engine dropped it (its
    // listeners are emptied by Director::reset() in tests).
    void EnsureListening();
    // A receiver being destroyed during a walk: it is skipped from now on and
    // its pending requests are dropped.
    void Forget(KeyCallback* receiver);

    std::list<KeyCallback*> m_stack;
    ve::EventListenerKeyboard* m_listener = nullptr;
    bool m_dispatching = false;
    std::vector<JorLParam> m_pending;
};
