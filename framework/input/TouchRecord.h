// TouchRecord and CMultiTouchRecord: per-touch records that tell a tap from a
// drag by the largest distance moved.
#pragma once

#include <cstddef>
#include <list>

#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"

// Follows one touch: where it began, where it is, where it was before, and
// the largest distance from the beginning seen so far. All points are design
// units, origin lower-left. Main thread only.
class TouchRecord {
public:
    TouchRecord() = default;

    // Starts following touch under the caller's tag. When keep is true and
    // the record is already in record, nothing changes. Returns true.
    bool Beg(int tag, ve::Touch* touch, bool keep);
    // For the record's own touch: previous = current, current = the touch's
    // location, max distance updated; true. Another touch: false, no change.
    bool Record(ve::Touch* touch);
    // For the record's own touch: leaves the record (points stay readable);
    // true. Another touch: false.
    bool End(ve::Touch* touch);

    // Distance from begin to current.
    float Distance() const;
    // Largest distance from begin to current since Beg.
    float MaxDistance() const { return m_maxDistance; }
    bool IsInRecord() const { return m_inRecord; }

    int GetTag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }
    ve::Touch* GetTouch() const { return m_touch; }
    void SetTouch(ve::Touch* touch) { m_touch = touch; }
    const ve::Vec2& GetBegin() const { return m_begin; }
    const ve::Vec2& GetCurrent() const { return m_current; }
    const ve::Vec2& GetPrevious() const { return m_previous; }

private:
    int m_tag = 0;
    ve::Touch* m_touch = nullptr;  // identity only, never owned
    ve::Vec2 m_begin{0.0f, 0.0f};
    ve::Vec2 m_current{0.0f, 0.0f};
    ve::Vec2 m_previous{0.0f, 0.0f};
    float m_maxDistance = 0.0f;
    bool m_inRecord = false;
};

// The records of several fingers, in the order they were added. A new touch
// that lands within 50 units of a recorded finger is refused. Main thread only.
class CMultiTouchRecord {
public:
    CMultiTouchRecord() = default;
    virtual ~CMultiTouchRecord() = default;

    // The record of touch (index, when given, receives its position). For a
    // new touch: null when it lands within 50 units of a recorded finger's
    // current point (index unchanged); otherwise appends a blank record for
    // it (not begun: call Beg), index receives its position, returns it.
    // The pointer is valid until the record is removed.
    TouchRecord* Get(ve::Touch* touch, int* index = nullptr);
    // Stores a copy (overwriting the record of the same touch); null and no
    // change for a record without touch.
    TouchRecord* Add(const TouchRecord& record);
    // Removes the first record of touch.
    void Del(ve::Touch* touch);
    void Clear() { m_records.clear(); }
    std::size_t Size() const { return m_records.size(); }
    // The i-th record in insertion order; null outside 0 <= i < Size().
    TouchRecord* Get(int i);

private:
    std::list<TouchRecord> m_records;
};
