#include "framework/events/CTimerMgr.h"

#include "framework/events/CCallOnEveryFrame.h"
#include "framework/events/CEventDispatcher.h"

namespace {
constexpr std::size_t kNotDelivering = static_cast<std::size_t>(-1);
}

TimeCallback::~TimeCallback() { CTimerMgr::Instance()->ForgetReceiver(this); }

CTimerMgr::CTimerMgr()
{
    // The dispatcher joins the hub first, so each frame delivers its queued
    // events before any timer runs.
    Korvo::CEventDispatcher::Instance();
    m_frameId = Korvo::CCallOnEveryFrame::Instance()->Join([this](float dt) { update(dt); });
}

CTimerMgr::~CTimerMgr() { Korvo::CCallOnEveryFrame::Instance()->Leave(m_frameId); }

bool CTimerMgr::addTimer(TimeCallback* receiver, int id, float seconds)
{
    m_timers[receiver].push_back(TimerParam{id, seconds, 0.0f});
    return true;
}

void CTimerMgr::delTimer(TimeCallback* receiver, int id)
{
    auto found = m_timers.find(receiver);
    if (found == m_timers.end()) {
        return;
    }
    std::vector<TimerParam>& timers = found->second;
    for (auto it = timers.begin(); it != timers.end(); ++it) {
        if (it->id == id) {
            timers.erase(it);
            break;
        }
    }
    if (timers.empty()) {
        m_timers.erase(found);
    }
}

void CTimerMgr::delTimer(TimeCallback* receiver) { m_timers.erase(receiver); }

void CTimerMgr::ForgetReceiver(TimeCallback* receiver)
{
    delTimer(receiver);
    if (m_delivering == kNotDelivering) {
        return;
    }
    for (std::size_t i = m_delivering + 1; i < m_due.size(); ++i) {
        if (m_due[i].first == receiver) {
            m_due[i].first = nullptr;
        }
    }
}

std::size_t CTimerMgr::GetTimerCount(TimeCallback* receiver) const
{
    auto found = m_timers.find(receiver);
    return found == m_timers.end() ? 0 : found->second.size();
}

CTimerPtr CTimerMgr::CreateTimer(const Function& fn, int id, float seconds, int count)
{
    auto param = std::make_shared<TimerParam2>();
    param->id = id;
    param->interval = seconds;
    param->elapsed = 0.0f;
    param->function = fn;
    param->timer = std::make_shared<CTimer>(id, count);
    m_functionTimers.push_back(param);
    return param->timer;
}

void CTimerMgr::update(float dt)
{
    if (!m_running) {
        return;
    }
    tick(dt);
    Tick2(dt);
}

void CTimerMgr::tick(float dt)
{
    m_due.clear();
    for (auto& [receiver, timers] : m_timers) {
        for (TimerParam& timer : timers) {
            timer.elapsed += dt;
            if (timer.elapsed >= timer.interval) {
                timer.elapsed -= timer.interval;
                m_due.emplace_back(receiver, timer.id);
            }
        }
    }
    const std::size_t count = m_due.size();
    // An outer delivery index is put back afterwards, should a receiver step
    // the service itself.
    const std::size_t outer = m_delivering;
    for (std::size_t i = 0; i < count && i < m_due.size(); ++i) {
        TimeCallback* receiver = m_due[i].first;
        if (receiver == nullptr) {
            continue;  // destroyed during this tick's calls
        }
        m_delivering = i;
        receiver->onTime(m_due[i].second);
    }
    m_delivering = outer;
}

void CTimerMgr::Tick2(float dt)
{
    for (auto it = m_functionTimers.begin(); it != m_functionTimers.end();) {
        // Holding a share keeps the entry alive while its function runs.
        std::shared_ptr<TimerParam2> param = *it;
        CTimer& timer = *param->timer;
        if (timer.m_count == 0) {
            it = m_functionTimers.erase(it);
            continue;
        }
        param->elapsed += dt;
        if (param->elapsed >= param->interval) {
            param->elapsed -= param->interval;
            bool fire = true;
            if (timer.m_count != -1) {
                fire = timer.m_count > 0;
                --timer.m_count;
            }
            if (fire && param->function) {
                param->function(param->timer);
            }
        }
        ++it;
    }
}
