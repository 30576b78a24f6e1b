// GameTest: the base of the game's test fixtures. It puts every process-wide
// singleton a fixture touches back in its resting state before the fixture's
// own set-up and again after its tear-down, in one order, so a test sees the
// same process whatever ran before it (the tests also run shuffled).
//
// ResetProcessState, in this order (each step may rely on the ones before):
//   1. the message-box handler: cleared first, so nothing torn down below sends
//      a command into a fixture that is going away;
//   2. the director: the run ended, the scheduler emptied (its scheduled
//      callbacks and the per-frame hub's registration with it: a fixture that runs frames calls
//      CCallOnEveryFrame::EnsureScheduled again), actions, event listeners and
//      touches dropped, the autorelease pool drained; its reset also purges
//      the sprite-frame and texture caches;
//   3. the sprite-frame and texture caches, emptied outright for caches made
//      after the director's reset;
//   4. the file utilities: search paths, assets root, writable path and read
//      hook forgotten, and the framework's write-fault hook removed;
//   5. the game clock: the platform's again (CClock::SetSource(nullptr)); after
//      a test only, since a fixture's ManualClock member takes the clock over
//      when it is made, before SetUp runs;
//   6. the servers' test address: unset, so each server has its build
//      setting's address (a fixture whose screens may reach a server sets its
//      own loopback server or kNowhere).
// The game's own singletons (environment, options, storage data, current
// choice, catalogues, in-progress registry, audio, tips, touch and key
// managers, event dispatcher, timer manager) live for the process: a fixture that
// uses one sets it up for its folders in its own SetUp, after this reset.
//
// Main thread only. Derived fixtures call GameTest::SetUp() first in their
// SetUp and GameTest::TearDown() last in their TearDown.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/SpriteFrameCache.h"
#include "engine/io/TextureCache.h"
#include "engine/platform/Platform.h"
#include "framework/files/Help.h"
#include "framework/platform/CClock.h"
#include "framework/platform/ServerAddress.h"

namespace testsupport {

// A loopback address where no server answers, for fixtures whose screens may
// reach a server without a test wanting one.
constexpr const char* kNowhere = "http://127.0.0.1:9";

// Puts the process-wide singletons back in their resting state, in the order
// documented above; `clock` false leaves the game clock as it is.
inline void ResetProcessState(bool clock = true)
{
    ve::platform::setMessageBoxHandler(nullptr);
    ve::Director::getInstance()->reset();
    ve::SpriteFrameCache::getInstance()->removeSpriteFrames();
    ve::TextureCache::getInstance()->removeAllTextures();
    ve::FileUtils::getInstance()->reset();
    Help::SetWriteFaultHook(nullptr);
    if (clock) CClock::SetSource(nullptr);
    ServerAddress::SetBase("");
}

class GameTest : public ::testing::Test {
protected:
    void SetUp() override { ResetProcessState(false); }
    void TearDown() override { ResetProcessState(); }
};

}  // namespace testsupport
