#include "framework/events/CCallOnEveryFrame.h"

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"

namespace Korvo {

CCallOnEveryFrame::CCallOnEveryFrame()
{
    // Scheduled through the main-thread queue: the hub may be created first
    // by a platform thread (a message arriving before start-up finished), and
    // the queue runs at the start of a frame, before the scheduler steps, so
    // the hub is stepped from the very next frame on.
    ve::Director::getInstance()->getScheduler()->performFunctionInMainThread([this]() { EnsureScheduled(); });
}

void CCallOnEveryFrame::EnsureScheduled()
{
    ve::Scheduler* scheduler = ve::Director::getInstance()->getScheduler();
    if (!scheduler->isUpdateScheduled(this)) {
        scheduler->scheduleUpdate(this, 1, [this](float dt) { update(dt); });
    }
}

CCallOnEveryFrame::~CCallOnEveryFrame() { ve::Director::getInstance()->getScheduler()->unscheduleUpdate(this); }

uint32_t CCallOnEveryFrame::Join(const Function& fn)
{
    ++m_idCounter;
    if (m_idCounter == m_noId) {
        ++m_idCounter;
    }
    m_callbacks.push_back(Callback{m_idCounter, fn});
    return m_idCounter;
}

void CCallOnEveryFrame::Leave(const uint32_t& id)
{
    for (auto it = m_callbacks.begin(); it != m_callbacks.end(); ++it) {
        if (it->id == id) {
            m_callbacks.erase(it);
            return;
        }
    }
}

void CCallOnEveryFrame::update(float dt)
{
    auto it = m_callbacks.begin();
    auto* outer = m_callbacks.SetCursor(&it);
    while (it != m_callbacks.end()) {
        Callback& current = *it;
        ++it;
        if (current.function) {
            current.function(dt);
        }
    }
    m_callbacks.SetCursor(outer);
}

CCallOnEveryFrameListener::~CCallOnEveryFrameListener() { Leave(); }

uint32_t CCallOnEveryFrameListener::Join(const CCallOnEveryFrame::Function& fn)
{
    Leave();
    m_id = CCallOnEveryFrame::Instance()->Join(fn);
    return m_id;
}

void CCallOnEveryFrameListener::Leave()
{
    if (m_id != 0) {
        CCallOnEveryFrame::Instance()->Leave(m_id);
        m_id = 0;
    }
}

}  // namespace Korvo
