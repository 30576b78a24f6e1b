#include "host/ScriptPlayer.h"

#include <algorithm>

#include "host/Host.h"

namespace vhost {

namespace {
// The finger scripts use; the window's mouse uses others.
constexpr int kScriptTouchId = 100;
}  // namespace

bool ScriptPlayer::beforeFrame(Host& host)
{
    while (!finished()) {
        if (play(host, _script.steps[_next])) return true;
    }
    return false;
}

bool ScriptPlayer::play(Host& host, const ScriptStep& step)
{
    auto done = [this]() {
        ++_next;
        _tick = 0;
        _pageShown = false;
    };
    switch (step.kind) {
    case ScriptStep::Kind::TAP: {
        ve::Vec2 p = host.designToWindow(ve::Vec2(step.x1, step.y1));
        if (_tick == 0) {
            host.touchBegin(kScriptTouchId, p.x, p.y);
            ++_tick;
        } else {
            host.touchEnd(kScriptTouchId, p.x, p.y);
            done();
        }
        return true;
    }
    case ScriptStep::Kind::DRAG: {
        const int moves = std::max(1, framesFor(step.ms, Host::kFramesPerSecond));
        ve::Vec2 from = host.designToWindow(ve::Vec2(step.x1, step.y1));
        ve::Vec2 to = host.designToWindow(ve::Vec2(step.x2, step.y2));
        if (_tick == 0) {
            host.touchBegin(kScriptTouchId, from.x, from.y);
        } else if (_tick <= moves) {
            float t = static_cast<float>(_tick) / moves;
            host.touchMove(kScriptTouchId, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        } else {
            host.touchEnd(kScriptTouchId, to.x, to.y);
            done();
            return true;
        }
        ++_tick;
        return true;
    }
    case ScriptStep::Kind::BACK:
        host.backKey();
        done();
        return true;
    case ScriptStep::Kind::WAIT: {
        const int frames = framesFor(step.ms, Host::kFramesPerSecond);
        if (frames == 0) break;
        if (++_tick >= frames) done();
        return true;
    }
    case ScriptStep::Kind::PAGE: {
        // Sheets load on a thread: wait for the screen, not for a frame count.
        // The page is reported as the screen is built; one more frame lets the
        // director switch to it, so the next step acts on the new screen.
        if (host.currentPage() == step.path) {
            if (_pageShown) break;
            _pageShown = true;
            return true;
        }
        if (_tick >= framesFor(step.ms, Host::kFramesPerSecond)) {
            ++_failures;
            break;
        }
        ++_tick;
        return true;
    }
    case ScriptStep::Kind::SCREENSHOT:
        if (!host.saveScreenshot(step.path)) ++_failures;
        break;
    case ScriptStep::Kind::BACKGROUND:
        host.enterBackground();
        break;
    case ScriptStep::Kind::FOREGROUND:
        host.enterForeground();
        break;
    case ScriptStep::Kind::CHOOSE_IMAGE:
        host.setChosenImage(step.path);
        break;
    }
    done();
    return false;
}

}  // namespace vhost
