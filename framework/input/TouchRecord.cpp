#include "framework/input/TouchRecord.h"

#include <algorithm>

#include "framework/input/TouchHelper.h"

namespace {
// A new finger closer than this to a recorded one is taken for the same finger.
constexpr float kMinFingerDistance = 50.0f;
}  // namespace

bool TouchRecord::Beg(int tag, ve::Touch* touch, bool keep)
{
    if (keep && m_inRecord) {
        return true;
    }
    m_inRecord = true;
    m_touch = touch;
    m_tag = tag;
    m_begin = m_current = m_previous = TouchHelper::GetGlTouchPoint(touch);
    m_maxDistance = 0.0f;
    return true;
}

bool TouchRecord::Record(ve::Touch* touch)
{
    if (touch != m_touch) {
        return false;
    }
    m_previous = m_current;
    m_current = TouchHelper::GetGlTouchPoint(touch);
    m_maxDistance = std::max(m_maxDistance, Distance());
    return true;
}

bool TouchRecord::End(ve::Touch* touch)
{
    if (touch != m_touch) {
        return false;
    }
    m_inRecord = false;
    return true;
}

float TouchRecord::Distance() const { return TouchHelper::Distance(m_begin, m_current); }

TouchRecord* CMultiTouchRecord::Get(ve::Touch* touch, int* index)
{
    int position = 0;
    for (TouchRecord& record : m_records) {
        if (record.GetTouch() == touch) {
            if (index != nullptr) {
                *index = position;
            }
            return &record;
        }
        ++position;
    }
    const ve::Vec2 location = TouchHelper::GetGlTouchPoint(touch);
    for (const TouchRecord& record : m_records) {
        if (TouchHelper::Distance(record.GetCurrent(), location) <= kMinFingerDistance) {
            return nullptr;
        }
    }
    if (index != nullptr) {
        *index = static_cast<int>(m_records.size());
    }
    m_records.emplace_back();
    m_records.back().SetTouch(touch);
    return &m_records.back();
}

TouchRecord* CMultiTouchRecord::Add(const TouchRecord& record)
{
    if (record.GetTouch() == nullptr) {
        return nullptr;
    }
    for (TouchRecord& stored : m_records) {
        if (stored.GetTouch() == record.GetTouch()) {
            stored = record;
            return &stored;
        }
    }
    m_records.push_back(record);
    return &m_records.back();
}

void CMultiTouchRecord::Del(ve::Touch* touch)
{
    for (auto it = m_records.begin(); it != m_records.end(); ++it) {
        if (it->GetTouch() == touch) {
            m_records.erase(it);
            return;
        }
    }
}

TouchRecord* CMultiTouchRecord::Get(int i)
{
    if (i < 0 || static_cast<std::size_t>(i) >= m_records.size()) {
        return nullptr;
    }
    auto it = m_records.begin();
    std::advance(it, i);
    return &*it;
}
