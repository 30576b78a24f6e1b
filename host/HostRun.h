#pragma once
// The whole run of the `vestro` program, apart from main() so that tests can
// run it in-process. Main thread only.

#include "host/GameLifecycle.h"
#include "host/Host.h"
#include "host/HostOptions.h"
#include "host/ScriptRobot.h"

namespace vhost {

/** Exit codes of the program. */
enum ExitCode : int {
    kExitOk = 0,
    /** The launch failed or a screenshot could not be written. */
    kExitFailed = 1,
    /** Bad command line or script. */
    kExitUsage = 2,
};

/** Parses the command line, makes SIGINT and SIGTERM close, and runs the
 *  game; a script's solve steps use `robot` (none: they fail). Returns the
 *  exit code. */
int runProgram(int argc, const char* const argv[], const ScriptRobot* robot = nullptr);

/** Runs the host with these options: a window when `allowWindow`, the options
 *  do not ask for headless and a display exists (headless when the window
 *  cannot open), otherwise headless. Headless runs `frames` frames, or the
 *  script to its end (and on to `frames` when --frames was given); the close
 *  path (the game's "exit", the window's close, SIGINT or SIGTERM) ends
 *  either early through Host::close. Writes the end screenshot, ends the
 *  director. */
int runHost(const HostOptions& options, GameLifecycle lifecycle, NativeSide natives, bool allowWindow,
            const ScriptRobot* robot = nullptr);

}  // namespace vhost
