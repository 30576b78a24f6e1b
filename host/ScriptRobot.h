#pragma once
// The eye a script's "solve" step needs: where the running puzzle's loose
// pieces lie and where each must go. The host knows only the platform, so
// the program hands the script player one (host/robot/) that reads the game.
//
// Design units (y up). Main thread only.

#include "engine/base/Geometry.h"

namespace vhost {

class ScriptRobot {
public:
    virtual ~ScriptRobot() = default;

    /** Whether a puzzle this robot solves is the running scene. */
    virtual bool puzzleRunning() const = 0;
    /** Whether that puzzle is solved (false when none runs). */
    virtual bool puzzleSolved() const = 0;
    /** A point on a loose piece of the `skip`-th loose group (front first)
     *  that shows on the screen; false when there are no more. */
    virtual bool grip(int skip, ve::Vec2& at) const = 0;
    /** Right after a finger went down at `at`: where it must go so that the
     *  piece it took lands home; false when it took no piece (a tip over the
     *  board takes the touch). */
    virtual bool home(const ve::Vec2& at, ve::Vec2& to) const = 0;
};

}  // namespace vhost
