#pragma once
// Runs a loop in a forked child and kills it part way, for tests of what a process
// killed in the middle of a save leaves on disk.

#include <sys/types.h>

#include <functional>

namespace testsupport {

// Forks a child that runs `loop` (which must never return), waits until the child
// has started, lets it run for `delayUs` microseconds, then kills it with SIGKILL
// and reaps it. Stores the child's wait status in `*status`. Reports a fatal test
// failure when the pipe, the fork or the wait fails: call it inside
// ASSERT_NO_FATAL_FAILURE. Test thread only.
void RunAndKill(const std::function<void()>& loop, useconds_t delayUs, int* status);

}  // namespace testsupport
