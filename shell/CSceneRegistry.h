// CSceneRegistry: the factories of the screens and play scenes, filled by the
// layers above the shell (which the shell cannot include). A screen registers
// itself from its own .cpp:
//   static const bool kRegistered = CSceneRegistry::Register(<id>, &Factory);
// The scene manager builds through the factory of an id; an id without one
// builds nothing. Storage is a function-local static, so registrations made
// during static initialisation of any translation unit are safe.
// Registration and lookup: main thread (or static initialisation).
#pragma once

namespace ve {
class Scene;
}
class CSceneCallBack;

// Builds an autoreleased scene (null when it cannot); `argument` is the scene
// manager's argument of the id (read by id 7 only).
using SceneFactory = ve::Scene* (*)(CSceneCallBack* callback, int argument);

// The factory of a scene S built from the callback alone (the argument is not
// read): a new autoreleased S. Serves the screens and the grid play scenes.
template <class S>
ve::Scene* SceneFactoryOf(CSceneCallBack* callback, int /*argument*/)
{
    S* scene = new S(callback);
    scene->autorelease();
    return scene;
}

class CSceneRegistry {
public:
    CSceneRegistry() = delete;

    static constexpr int kFirstSceneId = 2;
    static constexpr int kLastSceneId = 15;
    static constexpr int kModeCount = 4;

    // Registers the factory of a scene id (2..15). False, and nothing stored,
    // for an id outside that range, a null factory or an id already registered
    // (the first registration stays).
    static bool Register(int sceneId, SceneFactory factory);
    // The same for the play scene of a mode (0..3).
    static bool RegisterPlay(int mode, SceneFactory factory);

    // The factory of the id or mode; null when none is registered or the id or
    // mode is out of range.
    static SceneFactory Find(int sceneId);
    static SceneFactory FindPlay(int mode);

    // For tests: puts `factory` (null clears) in place of whatever is registered
    // and returns what was there. Out-of-range ids and modes change nothing and
    // return null.
    static SceneFactory Replace(int sceneId, SceneFactory factory);
    static SceneFactory ReplacePlay(int mode, SceneFactory factory);
};
