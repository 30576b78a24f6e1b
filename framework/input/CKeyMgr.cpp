/*
 * Offers each released key to a stack of receivers until one takes it. KeyCallback's joins and
 * leaves go to the single manager, which edits the stack at once when idle and queues the edit in
 * m_pending while onKeyReleased walks it. The stack holds raw pointers, so a receiver's destructor
 * has to take it out.
 */
#include "framework/input/CKeyMgr.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"

KeyCallback::~KeyCallback()
{
    if (m_joined) {
        CKeyMgr* manager = CKeyMgr::Instance();
        // A leave queued during a walk would outlive this object, so Forget clears its entries at
        // once instead.
        if (manager->IsDispatching()) {
            manager->Forget(this);
        } else {
            manager->Leave(this);
        }
        m_joined = false;
    }
}

void KeyCallback::JoinKeyMgr()
{
    if (m_joined) {
        return;
    }
    CKeyMgr::Instance()->Join(this);
    // The flag follows the request, not the stack: a receiver that leaves and rejoins within one
    // walk queues both, and ends up on top.
    m_joined = true;
}

void KeyCallback::LeaveKeyMgr()
{
    if (!m_joined) {
        return;
    }
    CKeyMgr::Instance()->Leave(this);
    m_joined = false;
}

CKeyMgr* CKeyMgr::Instance()
{
    static CKeyMgr instance;
    return &instance;
}

CKeyMgr::CKeyMgr()
{
    m_listener = ve::EventListenerKeyboard::create();
    m_listener->retain();
    m_listener->onKeyReleased = [this](ve::KeyCode code, ve::Event* event) { onKeyReleased(code, event); };
    EnsureListening();
}

void CKeyMgr::EnsureListening()
{
    if (m_listener != nullptr && !m_listener->isRegistered()) {
        ve::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(m_listener, 1);
    }
}

CKeyMgr::~CKeyMgr()
{
    // The director is never destroyed, so its dispatcher is still there at exit.
    if (m_listener != nullptr) {
        // The handler captures this, so it is dropped before the manager goes.
        m_listener->onKeyReleased = nullptr;
        ve::Director::getInstance()->getEventDispatcher()->removeEventListener(m_listener);
        m_listener->release();
        m_listener = nullptr;
    }
}

void CKeyMgr::Join(KeyCallback* receiver)
{
    EnsureListening();
    if (m_dispatching) {
        m_pending.push_back(JorLParam{receiver, 0});
    } else {
        Apply(JorLParam{receiver, 0});
    }
}

void CKeyMgr::Leave(KeyCallback* receiver)
{
    if (m_dispatching) {
        // The receiver stays in the stack until the walk ends, so it can still be offered the
        // current key.
        m_pending.push_back(JorLParam{receiver, 1});
    } else {
        Apply(JorLParam{receiver, 1});
    }
}

void CKeyMgr::Apply(const JorLParam& request)
{
    if (request.kind == 0) {
        m_stack.push_front(request.receiver);
        return;
    }
    auto found = std::find(m_stack.begin(), m_stack.end(), request.receiver);
    if (found != m_stack.end()) {
        m_stack.erase(found);
    }
}

void CKeyMgr::Forget(KeyCallback* receiver)
{
    // Only marks its places: the walk's iterators stay valid, and the marks
    // are swept when the walk ends.
    std::replace(m_stack.begin(), m_stack.end(), receiver, static_cast<KeyCallback*>(nullptr));
    // A queued join left here would put a dangling pointer on the stack after the walk.
    m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(),
                                   [receiver](const JorLParam& p) { return p.receiver == receiver; }),
                    m_pending.end());
}

void CKeyMgr::onKeyReleased(ve::KeyCode code, ve::Event* event)
{
    m_dispatching = true;
    for (KeyCallback* receiver : m_stack) {
        // Null marks a receiver destroyed earlier in this walk. The receiver is not touched after
        // its call returns, as it may have destroyed itself.
        if (receiver != nullptr && receiver->onKeyDown(code)) {
            if (event != nullptr) {
                event->stopPropagation();
            }
            break;
        }
    }
    m_dispatching = false;
    m_stack.remove(nullptr);
    std::vector<JorLParam> requests;
    requests.swap(m_pending);
    for (const JorLParam& request : requests) {
        Apply(request);
    }
}
