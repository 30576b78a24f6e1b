/*
 * Forks a child and uses a one-byte pipe message to start the delay only once the child is
 * running.
 */
#include "tests/support/KilledChild.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

void RunAndKill(const std::function<void()>& loop, useconds_t delayUs, int* status)
{
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        const char go = 1;
        if (::write(ready[1], &go, 1) != 1) ::_exit(2);
        loop();
        ::_exit(3);
    }
    ::close(ready[1]);
    char go = 0;
    // With the parent's write end closed, a child that dies early gives end of file here instead
    // of a read that blocks forever.
    ASSERT_EQ(::read(ready[0], &go, 1), 1);
    ::close(ready[0]);
    ::usleep(delayUs);
    ::kill(child, SIGKILL);
    *status = 0;
    ASSERT_EQ(::waitpid(child, status, 0), child);
}

}  // namespace testsupport
