#pragma once
// Runs director frames until a condition holds, for tests that wait on work
// finished by background threads and delivered on the frame, or for a span of
// game time.

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/Director.h"

namespace testsupport {

// Runs up to `frames` frames of 1/60 s, sleeping `sleepMs` between them, until
// done() holds; returns done(). Main (test) thread only.
inline bool PumpFrames(const std::function<bool()>& done, int frames, int sleepMs = 2)
{
    for (int i = 0; i < frames; ++i) {
        ve::Director::getInstance()->mainLoop(1.0f / 60);
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
    }
    return done();
}

// Runs frames of at most 1/20 s until `seconds` of game time have passed.
// Main (test) thread only.
inline void RunSeconds(float seconds)
{
    while (seconds > 1e-6f) {
        const float dt = seconds < 0.05f ? seconds : 0.05f;
        ve::Director::getInstance()->mainLoop(dt);
        seconds -= dt;
    }
}

}  // namespace testsupport
