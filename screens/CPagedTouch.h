// CPagedTouch: the touch rule of the paged picture screens (picture picker,
// in-progress screen). The page layer follows a horizontal drag and snaps back
// on release; a release more than 40 units right of the begin turns to the
// previous page, more than 40 units left to the next page; a release within 40
// units of the begin is a tap (the screen turns to the next page when the tap
// hits no tile); any other drag does nothing. Main thread only.
#pragma once

#include "engine/base/Geometry.h"
#include "framework/input/TouchRecord.h"

namespace ve {
class Node;
class Touch;
}  // namespace ve

class CPagedTouch {
public:
    enum Result { kNothing, kPreviousPage, kNextPage, kTap };
    static constexpr float kTurnDistance = 40.0f;

    // The gesture from its begin to its release point.
    static Result Classify(const ve::Vec2& begin, const ve::Vec2& release);

    // Follows the touch (one at a time); the layer's position is kept to snap back to.
    void Began(ve::Touch* touch, ve::Node* layer);
    // The layer follows the finger horizontally.
    void Moved(ve::Touch* touch);
    // The layer snaps back; the gesture's result (kNothing for another touch).
    Result Ended(ve::Touch* touch);
    void Cancelled(ve::Touch* touch);
    // Where the touch was last seen (the release point once it ended).
    const ve::Vec2& GetCurrent() const { return m_record.GetCurrent(); }

    // Sends "Swipe left or right to show more pictures." once per run: the flag
    // is the screen's own, living as long as the process.
    static void ToastOnce(bool& sent);

private:
    void SnapBack();

    TouchRecord m_record;
    ve::Node* m_layer = nullptr;  // a child of the screen, which owns this
    ve::Vec2 m_layerStart{0.0f, 0.0f};
};
