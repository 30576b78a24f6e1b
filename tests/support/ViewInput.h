#pragma once
// Touches and keys fed through the engine's view as the host feeds them, for
// fixtures whose view is shown 1:1 (design units = frame pixels).
// Main (test) thread only.

#include "engine/core/View.h"

namespace testsupport {

// One of the view's touch entry points (handleTouchesBegin, ...Move, ...End, ...Cancel).
using TouchPhase = void (ve::View::*)(int count, const int ids[], const float xs[], const float ys[]);

// Touch `id` in `phase` at design (x, y) on a frame `height` pixels tall
// (window y runs down from the top).
inline void SendTouch(ve::View* view, TouchPhase phase, float x, float y, int height, int id = 1)
{
    float wx = x, wy = static_cast<float>(height) - y;
    (view->*phase)(1, &id, &wx, &wy);
}

// The back key pressed and released.
inline void PressBack(ve::View* view)
{
    view->handleKey(ve::KeyCode::BACK, true);
    view->handleKey(ve::KeyCode::BACK, false);
}

}  // namespace testsupport
