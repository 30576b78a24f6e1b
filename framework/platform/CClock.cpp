/*
 * Milliseconds, Seconds and LocalTime all start from Now, which calls the source kept in one
 * function-local static, or reads gettimeofday while that source is empty.
 */
#include "framework/platform/CClock.h"

#include <sys/time.h>

#include <utility>

namespace {

CClock::Source& CurrentSource()
{
    static CClock::Source source;
    return source;
}

}  // namespace

CClock::Moment CClock::SystemMoment()
{
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return Moment{static_cast<int64_t>(tv.tv_sec), static_cast<int32_t>(tv.tv_usec)};
}

CClock::Moment CClock::Now()
{
    const Source& source = CurrentSource();
    return source ? source() : SystemMoment();
}

uint32_t CClock::Milliseconds()
{
    const Moment now = Now();
    // The sum is made in 64 bits and cut once at the end: 4294968 s and 0 us make 4294968000,
    // which comes out as 704.
    return static_cast<uint32_t>(static_cast<uint64_t>(now.seconds) * 1000u +
                                 static_cast<uint64_t>(now.microseconds) / 1000u);
}

int64_t CClock::Seconds() { return Now().seconds; }

std::tm CClock::LocalTime()
{
    const std::time_t now = static_cast<std::time_t>(Seconds());
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

void CClock::SetSource(Source source) { CurrentSource() = std::move(source); }
