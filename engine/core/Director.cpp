/*
 * Runs the frame loop and owns the stack of scenes. While a scene is on the stack, a request to
 * replace, push or pop is only noted, and the next mainLoop applies it before the scheduler runs,
 * so no scene is swapped out in the middle of an update. The stack holds one reference per scene;
 * the running scene is a plain pointer beside it. A frame is drawn only when something has changed
 * or the stats are on.
 */
#include "engine/core/Director.h"

#include <chrono>
#include <cmath>

#include "engine/base/Ref.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/StatsDisplay.h"
#include "engine/core/View.h"
#include "engine/input/EventDispatcher.h"
#include "engine/io/Texture2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace ve {

Director* Director::getInstance()
{
    // Never destroyed: nodes released during static destruction still reach it.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : _scheduler(new Scheduler()), _actionManager(new ActionManager()), _eventDispatcher(new EventDispatcher()),
      _renderer(new Renderer()), _view(new View())
{
    // Both calls use objects made in the initializer list, so they come after it.
    scheduleActionManager();
    onFrameSizeChanged();
}

void Director::scheduleActionManager()
{
    ActionManager* am = _actionManager;
    _scheduler->scheduleUpdate(am, Scheduler::kPrioritySystem, [am](float dt) { am->update(dt); });
}

void Director::runWithScene(Scene* scene)
{
    // Starts the first scene only; with a scene on the stack the call does nothing.
    if (!scene || !_sceneStack.empty()) return;
    scene->retain();
    _sceneStack.push_back(scene);
    _runningScene = scene;
    markFrameChanged();
    scene->onEnter();
    // onEnter may itself end the run, for instance through end(), which clears the running scene;
    // the second notice is then skipped.
    if (_runningScene == scene) scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) { requestSceneChange(scene, Pending::REPLACE); }

void Director::pushScene(Scene* scene) { requestSceneChange(scene, Pending::PUSH); }

void Director::requestSceneChange(Scene* scene, Pending change)
{
    if (!scene) return;
    // With nothing running yet there is nothing to leave: start at once.
    if (_sceneStack.empty() && _pending == Pending::NONE) {
        runWithScene(scene);
        return;
    }
    // Retained before the former request is released, so asking twice for the same scene cannot
    // free it. The last request in a frame wins: a push of A followed by a replace with B only
    // replaces.
    scene->retain();
    safeRelease(_nextScene);
    _nextScene = scene;
    _pending = change;
}

void Director::popScene()
{
    if (_sceneStack.empty()) return;
    // A pop discards a scene still waiting to enter. Two pops before the next frame count as one.
    safeRelease(_nextScene);
    _pending = Pending::POP;
}

void Director::applyPendingSceneChange()
{
    if (_pending == Pending::NONE) return;
    markFrameChanged();
    // The request is copied and cleared before any scene callback runs, so a change asked for in
    // onExit or onEnter is kept for the next frame instead of being wiped here.
    Pending pending = _pending;
    Scene* next = _nextScene;  // ownership moves to the stack
    _pending = Pending::NONE;
    _nextScene = nullptr;

    // Popping the last scene would leave none to enter, so it becomes END; the POP case thus
    // starts with two scenes or more.
    if (pending == Pending::POP && _sceneStack.size() <= 1) pending = Pending::END;
    switch (pending) {
    case Pending::REPLACE:
    case Pending::PUSH: {
        Scene* old = _sceneStack.empty() ? nullptr : _sceneStack.back();
        if (old) {
            old->onExit();
            // A pushed-over scene has exited but is not cleaned up and keeps its place and
            // reference, so a later pop can enter it again.
            if (pending == Pending::REPLACE) {
                old->cleanup();
                _sceneStack.pop_back();
            }
        }
        _sceneStack.push_back(next);
        _runningScene = next;
        next->onEnter();
        if (_runningScene == next) next->onEnterTransitionDidFinish();
        // The old scene's reference, taken over from the stack, is dropped only after the new
        // scene has entered, so what both scenes hold is not freed in between.
        if (old && pending == Pending::REPLACE) old->release();
        break;
    }
    case Pending::POP: {
        Scene* old = _sceneStack.back();
        _sceneStack.pop_back();
        old->onExit();
        old->cleanup();
        _runningScene = _sceneStack.back();
        _runningScene->onEnter();
        _runningScene->onEnterTransitionDidFinish();
        old->release();
        break;
    }
    case Pending::END: exitAllScenes(); break;
    case Pending::NONE: break;
    }
}

void Director::exitAllScenes()
{
    std::vector<Scene*> stack;
    // The members are emptied before the callbacks run, so a nested call finds no scenes to exit a
    // second time.
    stack.swap(_sceneStack);
    Scene* running = _runningScene;
    _runningScene = nullptr;
    if (running || !stack.empty()) markFrameChanged();
    // Only the running scene gets onExit, as those below it had theirs when they were covered.
    // Cleanup then reaches the whole stack before the first release.
    if (running && running->isRunning()) {
        running->onExit();
    }
    for (Scene* s : stack) s->cleanup();
    for (Scene* s : stack) s->release();
}

void Director::mainLoop(float dt)
{
    _frameDrawn = false;
    // When not animating, the frame is skipped whole: no queued functions, no scene change, no
    // count and no clearing of the pool.
    if (!_animating) return;
    const auto start = std::chrono::steady_clock::now();
    _deltaTime = dt;
    // A scene change requested by a queued function takes effect in this same frame; one requested
    // during the scheduler update below waits for the next.
    _scheduler->runFunctionsInMainThread();
    applyPendingSceneChange();
    // Pausing stops actions as well, since the action manager is driven by the scheduler. Scene
    // changes and drawing go on.
    if (!_paused) _scheduler->update(dt);
    // Textures are counted apart: they know no nodes, and a picture refilled
    // in place changes every sprite that shows it.
    if (_changePending || _displayStats || Texture2D::changeCount() != _textureChangesSeen) {
        drawScene();
        _frameDrawn = true;
        _lastFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    ++_totalFrames;
    // Cleared last, so objects autoreleased during the frame last until its end.
    AutoreleasePool::getInstance()->clear();
}

void Director::drawScene()
{
    const Size& frame = _view->getFrameSize();
    int w = static_cast<int>(std::lround(frame.width)), h = static_cast<int>(std::lround(frame.height));
    // The rounded sizes are compared first, so the frame buffer is set again only when its size in
    // whole pixels differs.
    if (_renderer->width() != w || _renderer->height() != h) _renderer->setFrameBufferSize(w, h);
    _renderer->setDesignToFrame(_view->getDesignToFrameTransform());
    _renderer->clear(_clearColor);
    Node::resetGlobalOrderCounter();
    const uint64_t quadsBefore = _renderer->quadCount();
    if (_runningScene) _runningScene->visit(*_renderer, AffineTransform::IDENTITY, 255);
    // The difference is worked out before the stats draw, so their own quads are left out. The
    // time shown is that of the previous drawn frame.
    if (_displayStats) StatsDisplay::draw(*_renderer, _lastFrameMs, _renderer->quadCount() - quadsBefore);
    _renderer->flush();  // queued quads drawn: the frame is complete
    // What changed while drawing (a label rendering its text) is in this frame.
    _changePending = false;
    _textureChangesSeen = Texture2D::changeCount();
    ++_drawnFrames;
}

void Director::setDisplayStats(bool on)
{
    // Switching off needs one more drawn frame to clear the figures from the picture.
    if (on != _displayStats) markFrameChanged();
    _displayStats = on;
}

void Director::updateGlobalOrder()
{
    Node::resetGlobalOrderCounter();
    if (_runningScene) _runningScene->updateGlobalOrder();
}

void Director::setView(View* view)
{
    // The director owns its view and deletes the former one, so passing the current view again
    // must do nothing.
    if (!view || view == _view) return;
    delete _view;
    _view = view;
    _viewGiven = true;
    onFrameSizeChanged();
}

void Director::onFrameSizeChanged()
{
    const Size& frame = _view->getFrameSize();
    _renderer->setFrameBufferSize(static_cast<int>(std::lround(frame.width)),
                                  static_cast<int>(std::lround(frame.height)));
    _renderer->setDesignToFrame(_view->getDesignToFrameTransform());
    markFrameChanged();
}

Size Director::getWinSize() const { return _view->getDesignResolutionSize(); }

Size Director::getVisibleSize() const { return _view->getVisibleSize(); }

Vec2 Director::getVisibleOrigin() const { return _view->getVisibleOrigin(); }

int Director::addResetListener(std::function<void()> listener)
{
    // Ids only count up, even across a reset, so an old id cannot remove a newer listener.
    int id = _nextResetListenerId++;
    _resetListeners.emplace_back(id, std::move(listener));
    return id;
}

void Director::removeResetListener(int id)
{
    for (auto it = _resetListeners.begin(); it != _resetListeners.end(); ++it) {
        if (it->first == id) {
            _resetListeners.erase(it);
            return;
        }
    }
}

void Director::end()
{
    // Unlike popScene, this takes effect at once and drops any waiting request.
    _pending = Pending::NONE;
    safeRelease(_nextScene);
    exitAllScenes();
}

void Director::reset()
{
    // Scenes leave first, while the dispatcher, scheduler and action manager still hold their
    // entries.
    end();
    _eventDispatcher->removeAllEventListeners();
    _view->dropAllTouches();
    // Works on a copy, because a listener may add or remove listeners while it runs. The listeners
    // themselves stay registered after a reset.
    auto listeners = _resetListeners;
    for (auto& l : listeners)
        if (l.second) l.second();
    AutoreleasePool::getInstance()->clear();
    _actionManager->removeAllActions();
    _scheduler->unscheduleAll();
    _scheduler->clearMainThreadQueue();
    _scheduler->setTimeScale(1.f);
    // unscheduleAll also dropped the action manager's own update; without this call actions would
    // stop advancing.
    scheduleActionManager();
    _paused = false;
    _animating = true;
    _animationInterval = 1.0 / 60.0;
    _totalFrames = 0;
    _drawnFrames = 0;
    _deltaTime = 0.f;
    _clearColor = Color4B::BLACK;
    _displayStats = false;
    _lastFrameMs = 0.0;
    _frameDrawn = false;
    onFrameSizeChanged();
}

}  // namespace ve
