// ManualClock: stands in for the game's clock while it lives, so touch timing,
// play time and dates move only when a test says so.
#pragma once

#include <cstdint>

#include "framework/platform/CClock.h"

namespace testsupport {

class ManualClock {
public:
    explicit ManualClock(int64_t seconds = 1700000000)
    {
        now.seconds = seconds;
        CClock::SetSource([this] { return now; });
    }
    ~ManualClock() { CClock::SetSource(nullptr); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    void AdvanceMs(int64_t ms) { AdvanceUs(ms * 1000); }
    void AdvanceSeconds(int64_t seconds) { now.seconds += seconds; }
    void SetSeconds(int64_t seconds) { now = CClock::Moment{seconds, 0}; }

    CClock::Moment now;

private:
    void AdvanceUs(int64_t us)
    {
        int64_t total = now.seconds * 1000000 + now.microseconds + us;
        now.seconds = total / 1000000;
        now.microseconds = static_cast<int32_t>(total % 1000000);
        if (now.microseconds < 0) {
            now.microseconds += 1000000;
            now.seconds -= 1;
        }
    }
};

}  // namespace testsupport
