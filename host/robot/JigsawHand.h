#pragma once
// The player's hand and eye for the running classic jigsaw: where a finger
// takes a loose piece that shows on the screen, and where it must go so that
// the piece it holds lands home. The script's "solve" step and the end-to-end
// tests drag pieces with it; it reads the pieces' places and moves nothing.
//
// Design units (y up). Main thread only.

#include "engine/base/Geometry.h"

namespace Jigsaw {
class CPlayScene;
class JigsawSprite;
}  // namespace Jigsaw

namespace vhost {

class JigsawHand {
public:
    /** The running scene when it is a classic jigsaw, else null. */
    static Jigsaw::CPlayScene* running();
    /** A point on a loose piece of the `skip`-th loose group (front first)
     *  whose piece shows on the screen: its cell centre, or the nearest point
     *  inside the screen for a piece that reaches over the edge; false when
     *  there are no more. */
    static bool grip(const Jigsaw::CPlayScene& scene, int skip, ve::Vec2& at);
    /** Where a finger that holds `held` at `at` goes so that the piece lands
     *  on its home cell. */
    static ve::Vec2 home(const Jigsaw::CPlayScene& scene, const Jigsaw::JigsawSprite& held, const ve::Vec2& at);
};

}  // namespace vhost
