#pragma once
// Runs director frames until a condition holds, for tests that wait on work
// finished by background threads and delivered on the frame.

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/Director.h"

namespace testsupport {

// Runs up to `frames` frames of 1/60 s, sleeping `sleepMs` between them, until
// done() holds; returns done(). Main (test) thread only.
inline bool PumpFrames(const std::function<bool()>& done, int frames, int sleepMs = 2) {
    for (int i = 0; i < frames; ++i) {
        ve::Director::getInstance()->mainLoop(1.0f / 60);
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
    }
    return done();
}

}  // namespace testsupport
