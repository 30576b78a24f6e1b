// ScreenFactory: what every screen of this folder needs to enter the scene
// manager's table, and the background the picture-choice screens share.
// Main thread only.
#pragma once

#include "framework/platform/Globaldef.h"
#include "shell/CSceneRegistry.h"

namespace ve {
class Scene;
}
class CSceneCallBack;

// The registry's factory of screen S: a new autoreleased S.
template <class S>
ve::Scene* ScreenFactory(CSceneCallBack* callback, int /*argument*/) {
    S* screen = new S(callback);
    screen->autorelease();
    return screen;
}

// The background of the picture-choice screens in the current orientation.
inline const char* ChooseBackground() {
    return Globaldef::IsLandscape() ? "choose_background_l.jpg" : "choose_background.jpg";
}
