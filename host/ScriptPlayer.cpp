#include "host/ScriptPlayer.h"

#include <algorithm>

#include "host/Host.h"

namespace vhost {

namespace {
// The finger scripts use; the window's mouse uses others.
constexpr int kScriptTouchId = 100;
// The solve step: moves of a drag home, the pause after it, and the pause
// after a touch that a tip took (long enough for the tip to go).
constexpr int kHandMoves = 8;
constexpr int kHandPause = 10;
constexpr int kTipPause = 60;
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
        _hand = Hand::IDLE;
        _skip = 0;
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
    case ScriptStep::Kind::WHEEL: {
        // The window's path: the notches as one pinch at the point.
        const ve::Vec2 at = host.designToWindow(ve::Vec2(step.x1, step.y1));
        host.wheel(at.x, at.y, step.notches);
        done();
        return true;
    }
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
    case ScriptStep::Kind::SOLVE: {
        if (_robot == nullptr || !_robot->puzzleRunning() || _tick >= framesFor(step.ms, Host::kFramesPerSecond)) {
            if (_hand == Hand::MOVING) {
                const ve::Vec2 up = host.designToWindow(_to);
                host.touchEnd(kScriptTouchId, up.x, up.y);
            }
            ++_failures;
            break;
        }
        if (_robot->puzzleSolved() && _hand != Hand::MOVING) break;
        ++_tick;
        solveFrame(host);
        return true;
    }
    case ScriptStep::Kind::SCREENSHOT:
        if (!host.saveScreenshot(step.path)) ++_failures;
        break;
    case ScriptStep::Kind::BACKGROUND: host.enterBackground(); break;
    case ScriptStep::Kind::FOREGROUND: host.enterForeground(); break;
    case ScriptStep::Kind::CHOOSE_IMAGE: host.setChosenImage(step.path); break;
    }
    done();
    return false;
}

void ScriptPlayer::solveFrame(Host& host)
{
    auto window = [&host](const ve::Vec2& design) { return host.designToWindow(design); };
    switch (_hand) {
    case Hand::IDLE: {
        if (!_robot->grip(_skip, _from)) {
            _skip = 0;  // all passed over: try the front again
            return;
        }
        const ve::Vec2 down = window(_from);
        host.touchBegin(kScriptTouchId, down.x, down.y);
        if (!_robot->home(_from, _to)) {
            host.touchEnd(kScriptTouchId, down.x, down.y);
            ++_skip;
            _hand = Hand::PAUSING;
            _handStep = kTipPause;
            return;
        }
        _hand = Hand::MOVING;
        _handStep = 0;
        return;
    }
    case Hand::MOVING: {
        if (++_handStep <= kHandMoves) {
            const ve::Vec2 p = window(_from + (_to - _from) * (static_cast<float>(_handStep) / kHandMoves));
            host.touchMove(kScriptTouchId, p.x, p.y);
            return;
        }
        const ve::Vec2 up = window(_to);
        host.touchEnd(kScriptTouchId, up.x, up.y);
        _skip = 0;
        _hand = Hand::PAUSING;
        _handStep = kHandPause;
        return;
    }
    case Hand::PAUSING:
        if (--_handStep <= 0) _hand = Hand::IDLE;
        return;
    }
}

}  // namespace vhost
