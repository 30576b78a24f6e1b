// The game's lifecycle calls, which the platform side makes as a phone's
// system would: the launch, going to the background and coming back. The
// shell defines them (shell/CGameApp.cpp); the desktop host calls them.
//
// All are called on the main thread, the thread of every engine call.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Launch: called once, after the environment and the screen size have been
// handed over and the engine's view has its frame size. Sets up the view
// (design resolution) and the director and runs the first scene. Returns
// true when the game started.
bool vestroApplicationDidFinishLaunching(void);

// The app went to the background (minimised, or about to be ended): stops
// the frame loop, lets the game save and write the play time, pauses.
// Returns once the game's writes are done.
void vestroApplicationDidEnterBackground(void);

// The app came back to the foreground: starts the frame loop and resumes.
void vestroApplicationWillEnterForeground(void);

#ifdef __cplusplus
}
#endif
