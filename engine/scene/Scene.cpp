/*
 * Creates an autoreleased scene node that takes its size and position from the director's visible
 * area at creation.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Director.h"

namespace ve {

Scene::Scene() = default;

Scene* Scene::create()
{
    Scene* s = new Scene();
    s->init();
    s->autorelease();
    return s;
}

bool Scene::init()
{
    setContentSize(Director::getInstance()->getVisibleSize());
    setPosition(Director::getInstance()->getVisibleOrigin());
    return true;
}

}  // namespace ve
