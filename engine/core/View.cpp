/*
 * Converts between window pixels, whose y grows downwards, and design coordinates, whose y grows
 * upwards, and turns the host's raw touch and key input into dispatcher events. The _touches map
 * holds one referenced Touch for each finger that is down, keyed by the host's id. A touch enters
 * it on begin, is updated on move and leaves it on end, cancel or dropAllTouches().
 */
#include "engine/core/View.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"

namespace ve {

namespace {
// Shared by all views, so it can be set before a view exists.
GLContextAttrs g_glContextAttrs;
}  // namespace

// Sets the sizes directly instead of through the setters, so building a view does not call the
// director.
View::View() : _frameSize(960.f, 640.f), _designSize(960.f, 640.f) {}

View::View(std::string name) : View() { _name = std::move(name); }

void View::setGLContextAttrs(const GLContextAttrs& attrs) { g_glContextAttrs = attrs; }

GLContextAttrs View::getGLContextAttrs() { return g_glContextAttrs; }

View::~View() { dropAllTouches(); }

void View::setFrameSize(float width, float height)
{
    // Sizes under 1 are raised to 1, so neither side is ever zero or negative. This only marks the
    // frame as changed; the frame buffer follows with Director::onFrameSizeChanged().
    const Size size(std::max(1.f, width), std::max(1.f, height));
    if (size != _frameSize) Director::getInstance()->markFrameChanged();
    _frameSize = size;
}

void View::setDesignResolutionSize(float width, float height)
{
    const Size size(std::max(1.f, width), std::max(1.f, height));
    if (size != _designSize) Director::getInstance()->markFrameChanged();
    _designSize = size;
}

Vec2 View::windowToDesign(const Vec2& px) const
{
    // The flip is done in pixels before scaling. At scale 1 and frame height 640, window (100, 40)
    // becomes design (100, 600), and designToWindow() turns it back.
    return Vec2(px.x / getScaleX(), (_frameSize.height - px.y) / getScaleY());
}

Vec2 View::designToWindow(const Vec2& d) const
{
    return Vec2(d.x * getScaleX(), _frameSize.height - d.y * getScaleY());
}

AffineTransform View::getDesignToFrameTransform() const
{
    return AffineTransform(getScaleX(), 0.f, 0.f, -getScaleY(), 0.f, _frameSize.height);
}

void View::handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[])
{
    std::vector<Touch*> began;
    for (int i = 0; i < count; ++i) {
        // An id that is already down is ignored, also when it comes twice in one call, because the
        // map is filled inside the loop.
        if (_touches.count(ids[i])) continue;
        auto* t = new Touch(ids[i]);
        Vec2 px(xs[i], ys[i]);
        t->setTouchInfo(windowToDesign(px), px);
        // The map takes over the reference from new; finishTouches() or dropAllTouches() releases
        // it.
        _touches[ids[i]] = t;
        began.push_back(t);
    }
    if (!began.empty()) Director::getInstance()->getEventDispatcher()->dispatchTouchesBegan(began);
}

void View::handleTouchesMove(int count, const int ids[], const float xs[], const float ys[])
{
    std::vector<Touch*> moved;
    for (int i = 0; i < count; ++i) {
        auto it = _touches.find(ids[i]);
        if (it == _touches.end()) continue;
        Vec2 px(xs[i], ys[i]);
        it->second->moveTo(windowToDesign(px), px);
        moved.push_back(it->second);
    }
    if (moved.empty()) return;
    // A listener may end or drop touches during the dispatch, which releases the map's reference;
    // this extra one keeps the list valid until the loop below.
    for (Touch* t : moved) t->retain();
    Director::getInstance()->getEventDispatcher()->dispatchTouchesMoved(moved);
    for (Touch* t : moved) t->release();
}

void View::finishTouches(int count, const int ids[], const float xs[], const float ys[], bool cancelled)
{
    std::vector<Touch*> done;
    for (int i = 0; i < count; ++i) {
        auto it = _touches.find(ids[i]);
        if (it == _touches.end()) continue;
        Vec2 px(xs[i], ys[i]);
        it->second->moveTo(windowToDesign(px), px);
        done.push_back(it->second);  // the map's reference moves here
        // Erased before the dispatch, so a listener already finds the id free and a new touch may
        // begin with it.
        _touches.erase(it);
    }
    if (done.empty()) return;
    EventDispatcher* d = Director::getInstance()->getEventDispatcher();
    if (cancelled)
        d->dispatchTouchesCancelled(done);
    else
        d->dispatchTouchesEnded(done);
    for (Touch* t : done) t->release();
}

void View::handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[])
{
    finishTouches(count, ids, xs, ys, false);
}

void View::handleTouchesCancel(int count, const int ids[], const float xs[], const float ys[])
{
    finishTouches(count, ids, xs, ys, true);
}

void View::handleKey(KeyCode code, bool pressed)
{
    Director::getInstance()->getEventDispatcher()->dispatchKey(code, pressed);
}

void View::dropAllTouches()
{
    std::map<int, Touch*> touches;
    // Emptied before anything is released, so the map never holds a released touch. Listeners get
    // no ended or cancelled event for these touches.
    touches.swap(_touches);
    for (auto& t : touches) t.second->release();
}

}  // namespace ve
