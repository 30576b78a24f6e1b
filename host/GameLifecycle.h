#pragma once
// The game's lifecycle calls (framework/platform/LifecycleEntries.h) as the
// host makes them, or stand-ins for them: tests of the host run it on an
// empty scene without the game.
//
// All are called on the main thread, the thread of every engine call.

#include "framework/platform/LifecycleEntries.h"

namespace vhost {

/** The three calls as the host makes them. */
struct GameLifecycle {
    bool (*didFinishLaunching)() = nullptr;
    void (*didEnterBackground)() = nullptr;
    void (*willEnterForeground)() = nullptr;

    /** The game's own calls. */
    static GameLifecycle fromGame();
    /** Stand-ins without the game: an empty scene, the frame loop stopped
     *  and started. */
    static GameLifecycle defaults();
};

/** The stand-in launch: design resolution 960x640 when the frame is wider
 *  than high, else 640x960; 60 frames a second; runs a plain coloured scene. */
bool defaultDidFinishLaunching();
/** Stops the frame loop and pauses the director. */
void defaultDidEnterBackground();
/** Starts the frame loop and resumes the director. */
void defaultWillEnterForeground();

}  // namespace vhost
