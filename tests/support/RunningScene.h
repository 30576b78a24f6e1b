#pragma once
// Starts the director on a fresh, empty scene whose design size matches the
// frame, so design units are frame pixels.

#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/scene/Scene.h"

namespace testsupport {

// Sizes the frame and the design resolution to width x height, runs a new empty
// scene and returns it (owned by the director). Main (test) thread only.
inline ve::Scene* RunSceneShownOneToOne(int width, int height)
{
    ve::Director* director = ve::Director::getInstance();
    ve::View* view = director->getView();
    view->setFrameSize(width, height);
    view->setDesignResolutionSize(width, height);
    director->onFrameSizeChanged();
    ve::Scene* scene = ve::Scene::create();
    director->runWithScene(scene);
    return scene;
}

}  // namespace testsupport
