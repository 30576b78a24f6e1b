// CSceneCallBack: how a screen reports its end. Every scene keeps the pointer it
// was built with (the scene manager) and calls it once, through
// CBaseScene::ShowScene. Main thread only.
#pragma once

#include <cstdint>

namespace ve {
class Scene;
}

class CSceneCallBack {
public:
    virtual ~CSceneCallBack() = default;

    // The scene is ending; `sceneId` names the next screen (2..16, any other id
    // builds nothing) and `argument` is read by id 7 only:
    // (back id << 16) | next id.
    virtual void OnSceneEnd(ve::Scene* scene, int32_t sceneId, int32_t argument) = 0;
};
