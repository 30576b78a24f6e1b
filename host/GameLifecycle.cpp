/*
 * Supplies the three lifecycle calls as a table of function pointers, filled either with the
 * simple versions here or with the game's own entries. The versions here show a plain coloured
 * scene and need the director's view to have its frame size before the launch call.
 */
#include "host/GameLifecycle.h"

#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

namespace vhost {

bool defaultDidFinishLaunching()
{
    ve::Director* director = ve::Director::getInstance();
    director->setAnimationInterval(1.0 / 60.0);
    ve::View* view = director->getView();
    const ve::Size& frame = view->getFrameSize();
    // Rounding comes before the comparison, so a frame of 640.3 x 640.0 counts as square, and a
    // square takes the portrait design area.
    long w = std::lround(frame.width), h = std::lround(frame.height);
    if (h < w)
        view->setDesignResolutionSize(960, 640);
    else
        view->setDesignResolutionSize(640, 960);
    ve::Scene* scene = ve::Scene::create();
    if (!scene) return false;
    // Read back after the design resolution is set, so the layer covers the whole design area. If
    // the layer cannot be made, the scene still runs without it.
    const ve::Size design = view->getDesignResolutionSize();
    ve::LayerColor* layer = ve::LayerColor::create(ve::Color4B(38, 52, 74, 255), design.width, design.height);
    if (layer) scene->addChild(layer);
    director->runWithScene(scene);
    return true;
}

void defaultDidEnterBackground()
{
    ve::Director* director = ve::Director::getInstance();
    director->stopAnimation();
    director->pause();
}

void defaultWillEnterForeground()
{
    ve::Director* director = ve::Director::getInstance();
    director->startAnimation();
    director->resume();
}

GameLifecycle GameLifecycle::defaults()
{
    GameLifecycle l;
    l.didFinishLaunching = &defaultDidFinishLaunching;
    l.didEnterBackground = &defaultDidEnterBackground;
    l.willEnterForeground = &defaultWillEnterForeground;
    return l;
}

GameLifecycle GameLifecycle::fromGame()
{
    GameLifecycle l;
    l.didFinishLaunching = &vestroApplicationDidFinishLaunching;
    l.didEnterBackground = &vestroApplicationDidEnterBackground;
    l.willEnterForeground = &vestroApplicationWillEnterForeground;
    return l;
}

}  // namespace vhost
