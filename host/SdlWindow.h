#pragma once
// The desktop window (SDL2): shows the renderer's frame buffer (letterboxed
// when the window is resized to another shape), turns the
// mouse and touch screen into touches, Escape and Backspace into the back
// key, typed text into edit-box input, minimising into going to the
// background; plays the engine's mixer on the sound device. Built only with
// VESTRO_WITH_SDL. Main thread only.

#include <string>

namespace vhost {

class Host;
class ScriptPlayer;
struct HostOptions;

class SdlWindow {
public:
    /** Whether a window can be tried: the build has SDL2 and the environment
     *  names a display. */
    static bool displayAvailable();

    SdlWindow() = default;
    /** Closes the sound device and the window. */
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /** Opens a window of the frame size (and the sound device when there is
     *  one). False, with `error` set, when no window could be made. */
    bool open(int width, int height, std::string& error);

    /** Runs frames at 60 a second until the window closes, the game exits,
     *  or, when maxFrames >= 0, that many frames ran. Plays the script (if
     *  any) as in the headless run. Connects the host's toast and keyboard
     *  handlers to the window. */
    void run(Host& host, ScriptPlayer* script, long long maxFrames);

private:
    struct Impl;
    Impl* _impl = nullptr;
};

}  // namespace vhost
