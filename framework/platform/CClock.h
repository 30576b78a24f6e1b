// CClock: the game's one reading of the time of day, in the forms the game
// uses it: uint32 milliseconds for touch timing, whole seconds for play time,
// saves and refresh intervals, and the local calendar date for daily pictures
// and gallery names.
//
// The platform's clock by default; a test or a scripted run replaces it once
// (SetSource) and every reader follows, so a clock set back or standing still
// behaves the same everywhere. Main thread only.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>

class CClock {
public:
    // A moment as the platform's time of day gives it: seconds since the epoch
    // and the microseconds within that second (0..999999).
    struct Moment {
        int64_t seconds = 0;
        int32_t microseconds = 0;
    };
    using Source = std::function<Moment()>;

    CClock() = delete;

    // seconds x 1000 + microseconds / 1000, cut to 32 bits (it wraps; elapsed
    // times are differences taken in uint32).
    static uint32_t Milliseconds();
    // Whole seconds since the epoch.
    static int64_t Seconds();
    // The local calendar date and time of Seconds().
    static std::tm LocalTime();

    // Replaces the clock; an empty source restores the platform's.
    static void SetSource(Source source);
    // The platform's clock, for a source that wants to wrap it.
    static Moment SystemMoment();
    // Reads the current source.
    static Moment Now();
};
