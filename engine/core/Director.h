#pragma once
// The director: the running scene, the frame loop and the engine's services.
// Main thread only.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace ve {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class View;

class Director {
public:
    static Director* getInstance();

    /** Starts the first scene (retained); it enters at once. Ignored when a
     *  scene runs already (use replaceScene). */
    void runWithScene(Scene* scene);
    /** Replaces the running scene at the start of the next frame: the old
     *  scene exits and is cleaned up, then the new one enters. Without a
     *  running scene, as runWithScene. */
    void replaceScene(Scene* scene);
    /** Puts a scene over the running one (which exits but is kept) at the next frame. */
    void pushScene(Scene* scene);
    /** Goes back to the scene under the running one at the next frame; with
     *  one scene it ends the run (no scene runs). */
    void popScene();
    /** The scene now running (the old one until a replace takes effect), or null. */
    Scene* getRunningScene() const { return _runningScene; }
    /** Number of scenes on the stack (the running one included). */
    size_t getSceneCount() const { return _sceneStack.size(); }

    /** Paused: the scheduler and actions stand still; drawing and input go on. */
    void pause() { _paused = true; }
    void resume() { _paused = false; }
    bool isPaused() const { return _paused; }
    /** Stopped: mainLoop does nothing. */
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }
    /** The host's frame interval in seconds (1/60 by default). */
    void setAnimationInterval(double seconds) { _animationInterval = seconds > 0 ? seconds : _animationInterval; }
    double getAnimationInterval() const { return _animationInterval; }

    /** One frame, when animating: runs the main-thread queue, starts a pending
     *  scene change, steps the scheduler by dt (unless paused), draws the
     *  running scene when anything seen changed since the frame before (see
     *  markFrameChanged), then drains the autorelease pool. An unchanged
     *  frame leaves the frame buffer as it was: it still holds the last frame. */
    void mainLoop(float dt);
    /** Draws the running scene into the renderer (clears it first), and the
     *  statistics when they are on. */
    void drawScene();

    /** Something seen may have changed: the next mainLoop draws. The engine's
     *  nodes, actions, textures, views and scene changes call it; a host that
     *  draws over the frame buffer calls it to have the frame drawn again. */
    void markFrameChanged() { _changePending = true; }
    /** Whether the last mainLoop drew a new frame (false: nothing changed, or
     *  the frame loop is stopped; the frame buffer is as before). */
    bool frameChanged() const { return _frameDrawn; }
    /** Frames drawn so far (mainLoop and drawScene; reset() sets it to 0). */
    uint64_t getDrawnFrames() const { return _drawnFrames; }

    /** The statistics display: the last frame's time and its number of
     *  textured quads, drawn in the frame's lower-left corner (off by
     *  default). While on, every frame is drawn. */
    void setDisplayStats(bool on);
    bool isDisplayStats() const { return _displayStats; }
    /** Renumbers the running scene's nodes in drawing order (touch priority). */
    void updateGlobalOrder();

    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }
    Renderer* getRenderer() const { return _renderer; }
    /** The view (always present: a 960x640 default, unnamed, until one is given). */
    View* getView() const { return _view; }
    /** Takes ownership of a new view (the old one is deleted); the frame
     *  buffer follows its frame size. Null is ignored. */
    void setView(View* view);
    /** Whether a view was given with setView (the default one does not count). */
    bool hasView() const { return _viewGiven; }
    /** Call after changing the view's frame size: resizes the frame buffer. */
    void onFrameSizeChanged();
    /** The design size. */
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    uint64_t getTotalFrames() const { return _totalFrames; }
    /** The dt of the last mainLoop. */
    float getDeltaTime() const { return _deltaTime; }

    /** The colour the frame is cleared to before drawing. */
    void setClearColor(const Color4B& color)
    {
        if (color != _clearColor) markFrameChanged();
        _clearColor = color;
    }
    const Color4B& getClearColor() const { return _clearColor; }

    /** Registers work for reset() (e.g. a cache emptying itself); returns an
     *  id for removeResetListener. Kept across resets. */
    int addResetListener(std::function<void()> listener);
    void removeResetListener(int id);

    /** Ends the run: the running scenes exit and are released. */
    void end();
    /** For tests: ends the run, empties the scheduler (and main-thread queue),
     *  the actions, the listeners and the touches, runs the reset listeners,
     *  drains the autorelease pool and restores the defaults (animating, not
     *  paused, frame count 0, black clear colour). The view keeps its sizes. */
    void reset();

private:
    Director();
    ~Director() = delete;
    void applyPendingSceneChange();
    void exitAllScenes();
    void scheduleActionManager();

    enum class Pending { NONE, REPLACE, PUSH, POP, END };
    // Replace or push: takes effect at the start of the next frame (the last
    // request of a frame wins).
    void requestSceneChange(Scene* scene, Pending change);

    Scheduler* _scheduler;
    ActionManager* _actionManager;
    EventDispatcher* _eventDispatcher;
    Renderer* _renderer;
    View* _view;
    std::vector<Scene*> _sceneStack;  // retained; back() is the running scene
    Scene* _runningScene = nullptr;
    Scene* _nextScene = nullptr;  // retained while pending
    Pending _pending = Pending::NONE;
    bool _paused = false;
    bool _animating = true;
    double _animationInterval = 1.0 / 60.0;
    uint64_t _totalFrames = 0;
    uint64_t _drawnFrames = 0;
    float _deltaTime = 0.f;
    bool _viewGiven = false;
    // Change tracking: a change since the last drawing, the texture fills seen
    // by it, and whether the last mainLoop drew.
    bool _changePending = true;
    uint64_t _textureChangesSeen = 0;
    bool _frameDrawn = false;
    bool _displayStats = false;
    double _lastFrameMs = 0.0;  // the work of the last drawn frame, for the statistics
    Color4B _clearColor = Color4B::BLACK;
    std::vector<std::pair<int, std::function<void()>>> _resetListeners;
    int _nextResetListenerId = 1;
};

}  // namespace ve
