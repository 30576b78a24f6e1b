#pragma once
// The root of a scene graph run by the director. Main thread only.

#include "engine/scene/Node.h"

namespace ve {

class Scene : public Node {
public:
    /** A scene the size of the visible area (anchor (0, 0) at the origin), autoreleased. */
    static Scene* create();

protected:
    Scene();
    bool init();
};

}  // namespace ve
