#pragma once
// One finger on the screen. Main thread only.

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace ve {

class Touch : public Ref {
public:
    /** A touch with an id (the host's finger id), unreleased (count 1). */
    explicit Touch(int id) : _id(id) {}

    int getId() const { return _id; }
    /** Where the finger is, in design units (y up). */
    const Vec2& getLocation() const { return _location; }
    /** Where it was at the previous event. */
    const Vec2& getPreviousLocation() const { return _previous; }
    /** Where it went down. */
    const Vec2& getStartLocation() const { return _start; }
    /** getLocation() - getPreviousLocation(). */
    Vec2 getDelta() const { return _location - _previous; }
    /** The location in window pixels (y down). */
    const Vec2& getLocationInView() const { return _locationInView; }

    /** Sets the first location (start = previous = location). */
    void setTouchInfo(const Vec2& location, const Vec2& locationInView)
    {
        _start = _previous = _location = location;
        _locationInView = locationInView;
    }
    /** Moves the touch (previous = the former location). */
    void moveTo(const Vec2& location, const Vec2& locationInView)
    {
        _previous = _location;
        _location = location;
        _locationInView = locationInView;
    }

private:
    int _id;
    Vec2 _location, _previous, _start, _locationInView;
};

}  // namespace ve
