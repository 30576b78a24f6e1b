#pragma once
// Plays a script (Script.h) on a host, frame by frame. Main thread only.
//
// Timing: a tap is a finger down for one frame; a drag puts the finger down,
// moves it once a frame for MS (at least one move) and lifts it at the end
// point; back and wheel take one frame; wait MS takes MS rounded up to whole
// frames. Screenshots, background, foreground and choose_image take no frame; page
// takes frames until the page is reported, then one more for the director's
// switch (a timeout counts as a failure).

#include <utility>

#include "engine/base/Geometry.h"
#include "host/Script.h"
#include "host/ScriptRobot.h"

namespace vhost {

class Host;

class ScriptPlayer {
public:
    /** Plays `script`; its solve steps use `robot` (not owned; it outlives
     *  the player), and fail without one. */
    explicit ScriptPlayer(Script script, const ScriptRobot* robot = nullptr) : _script(std::move(script)), _robot(robot)
    {
    }

    /** Does this frame's part of the script; call before every Host::frame().
     *  Returns true when a step needs the coming frame (false once the steps
     *  that are left take no frame). */
    bool beforeFrame(Host& host);
    /** True once every step was played. */
    bool finished() const { return _next >= _script.steps.size(); }
    /** Number of screenshots that could not be written, pages not shown in
     *  time and puzzles not solved in time. */
    int failures() const { return _failures; }

private:
    /** Plays the current step's part for this frame; true when it used the frame. */
    bool play(Host& host, const ScriptStep& step);

    /** One frame of the solve step's hand; the puzzle is not solved yet. */
    void solveFrame(Host& host);

    Script _script;
    const ScriptRobot* _robot = nullptr;
    size_t _next = 0;
    int _tick = 0;            // frames already given to the current step
    bool _pageShown = false;  // PAGE: the page came; the switch gets its frame
    int _failures = 0;
    // The solve step's hand: idle, moving home, or pausing after a drag.
    enum class Hand { IDLE, MOVING, PAUSING } _hand = Hand::IDLE;
    int _handStep = 0;
    int _skip = 0;  // loose groups passed over because no piece was under the finger
    ve::Vec2 _from, _to;
};

}  // namespace vhost
