#pragma once
// The script player's robot for the classic jigsaw: JigsawHand's eye on the
// running scene behind the host's ScriptRobot. Main thread only.

#include "host/ScriptRobot.h"

namespace vhost {

class JigsawRobot : public ScriptRobot {
public:
    bool puzzleRunning() const override;
    bool puzzleSolved() const override;
    bool grip(int skip, ve::Vec2& at) const override;
    bool home(const ve::Vec2& at, ve::Vec2& to) const override;
};

}  // namespace vhost
