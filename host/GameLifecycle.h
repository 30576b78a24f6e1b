#pragma once
// The game's lifecycle calls, which the host makes as the phone's system
// would. The game (shell/) defines these plain C functions in the game
// library; the host looks them up as weak references, so that it also runs,
// on an empty scene, while the game does not define them yet.
//
// All are called on the main thread, the thread of every engine call.

extern "C" {

/** Launch: called once, after the environment and the screen size have been
 *  handed over and the engine's view has its frame size. Sets up the view
 *  (design resolution) and the director and runs the first scene. Returns
 *  true when the game started. */
bool vestroApplicationDidFinishLaunching(void);

/** The app went to the background (the window was minimised): stop the frame
 *  loop, let the game save, pause. */
void vestroApplicationDidEnterBackground(void);

/** The app came back to the foreground: start the frame loop and resume. */
void vestroApplicationWillEnterForeground(void);
}

namespace vhost {

/** The three calls as the host makes them. */
struct GameLifecycle {
    bool (*didFinishLaunching)() = nullptr;
    void (*didEnterBackground)() = nullptr;
    void (*willEnterForeground)() = nullptr;

    /** The game's calls where the game library defines them, the defaults
     *  for the others. */
    static GameLifecycle fromGame();
    /** The defaults only: an empty scene, the frame loop stopped and
     *  started. */
    static GameLifecycle defaults();
    /** Whether the game library defines the launch call. */
    static bool gameDefinesLaunch();
};

/** The default launch: design resolution 960x640 when the frame is wider than
 *  high, else 640x960; 60 frames a second; runs a plain coloured scene. */
bool defaultDidFinishLaunching();
/** Stops the frame loop and pauses the director. */
void defaultDidEnterBackground();
/** Starts the frame loop and resumes the director. */
void defaultWillEnterForeground();

}  // namespace vhost
