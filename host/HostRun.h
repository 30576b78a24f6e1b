#pragma once
// The whole run of the `vestro` program, apart from main() so that tests can
// run it in-process. Main thread only.

#include "host/GameLifecycle.h"
#include "host/Host.h"
#include "host/HostOptions.h"

namespace vhost {

/** Exit codes of the program. */
enum ExitCode : int {
    kExitOk = 0,
    /** The launch failed or a screenshot could not be written. */
    kExitFailed = 1,
    /** Bad command line or script. */
    kExitUsage = 2,
};

/** Parses the command line and runs; returns the exit code. */
int runProgram(int argc, const char* const argv[]);

/** Runs the host with these options: a window when `allowWindow`, the options
 *  do not ask for headless and a display exists (headless when the window
 *  cannot open), otherwise headless. Headless runs `frames` frames, or the
 *  script to its end (and on to `frames` when --frames was given); "exit"
 *  ends either early. Writes the end screenshot, ends the director. */
int runHost(const HostOptions& options, GameLifecycle lifecycle, NativeSide natives, bool allowWindow);

}  // namespace vhost
