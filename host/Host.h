#pragma once
// The desktop stand-in of the phone's system side: hands the game its
// environment and screen size, starts it through its lifecycle calls, drives
// its frames, feeds it input and carries out the commands it sends through
// the "@cmd@" message box. Window or headless, the same object does the work;
// the window (SdlWindow) and the script player only call into it.
//
// Main thread only (the thread of every engine and game call).

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "host/GameLifecycle.h"
#include "host/HostCommand.h"
#include "host/HostOptions.h"

namespace vhost {

/** Makes SIGINT and SIGTERM ask for the close path: a flag that
 *  Host::exitRequested reads, so the frame loop ends and Host::close runs on
 *  the main thread. Once, from main(); any thread. */
void installCloseSignals();
/** Whether SIGINT or SIGTERM came since installCloseSignals(). Any thread. */
bool closeSignalled();
/** Forgets a signal that came (for tests that raise one). Any thread. */
void clearCloseSignal();
/** The name of the lock file a running host holds in its data folder. */
constexpr const char* kDataLockName = ".host.lock";

/** The game's native entries as the host calls them. */
struct NativeSide {
    std::function<void(const char* externalDir, const char* writableDir, const char* packageName, const char* userIds,
                       const char* language)>
        setEnvironment;
    std::function<void(int width, int height, int bannerHeight)> setScreenSize;
    std::function<void(int type, int param, const char* text)> onMessage;
    /** The one address for every server of the game (--server). */
    std::function<void(const char* base)> setServerBase;

    /** The framework's entries (framework/platform/NativeEntries.h). */
    static NativeSide framework();
};

/** Framework event types of the answers the host sends. */
enum AnswerEvent : int {
    kEventImageChosen = 4,
    kEventMusicList = 5,
    kEventInstalledApps = 6,
    kEventSplashMayEnd = 10,
};

class Host {
public:
    /** The package name handed to the game (also its application id). */
    static constexpr const char* kPackageName = "com.vestro.puzzle";
    /** The frame rate the host drives. */
    static constexpr int kFramesPerSecond = 60;

    Host(HostOptions options, GameLifecycle lifecycle, NativeSide natives);
    /** Takes the host's handlers back out of the engine. */
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    /** Where log lines go (default: the engine's platform log). Set before start(). */
    void setLogSink(std::function<void(const std::string&)> sink) { _log = std::move(sink); }
    /** Receives the text of every "toast" command (the window shows it). */
    void setToastHandler(std::function<void(const std::string&)> handler) { _toast = std::move(handler); }
    /** Receives the new frame size when the screen turns ("change_oritation"). */
    void setFrameSizeHandler(std::function<void(int width, int height)> handler) { _frameSize = std::move(handler); }
    /** Receives the edit box's requests to show or hide the text entry. */
    void setKeyboardHandler(std::function<void(bool visible)> handler) { _keyboard = std::move(handler); }

    /** Takes the data folder's lock (kDataLockName, held until the host goes
     *  or the process ends, however it ends) and refuses, with a log line
     *  naming the folder, when another running host holds it. Then creates
     *  the data folders, installs the message-box and keyboard handlers, sets
     *  the assets root and writable path, calls the environment and
     *  screen-size entries, sizes the view and calls the launch. Returns
     *  the launch's result (false when the folder is locked). Call once. */
    bool start();

    /** One frame: hands the answers queued since the last frame to the
     *  message entry, then runs the director's frame of 1/60 s (nothing while
     *  its frame loop is stopped). Moves the audio clock by the same time
     *  unless a device pulls the mixer. */
    void frame();
    /** Frames run so far. */
    long long frameCount() const { return _frames; }

    /** True once the close path was asked for: the game's "exit" command,
     *  requestClose, or SIGINT/SIGTERM after installCloseSignals(). The frame
     *  loops stop on it and then call close(). */
    bool exitRequested() const { return _exit || closeSignalled(); }
    /** Asks for the close path (the window's close button). */
    void requestClose() { _exit = true; }
    /** The close path, as a phone's system ends an app: the background call
     *  through enterBackground (none when already in the background, so
     *  minimised time is not counted twice), which returns once the game has
     *  saved and its writes are done; after it no frame runs. Call once the
     *  frame loop has stopped; a second call does nothing. */
    void close();
    /** True once close() ran. */
    bool isClosed() const { return _closed; }

    // ---- input, window pixels (y down, origin top-left) -------------------
    void touchBegin(int id, float x, float y);
    void touchMove(int id, float x, float y);
    void touchEnd(int id, float x, float y);
    void touchCancel(int id, float x, float y);
    /** A two-finger pinch at (x, y), the mouse wheel's zoom: the first finger
     *  rests at (x, y), the second lands kPinchSpan pixels to its right (to
     *  its left near the right edge), far enough that the game takes it as a
     *  second finger, and moves until the fingers are `factor` times as far
     *  apart. Over an empty spot of a board it only zooms. */
    void pinch(float x, float y, float factor);
    /** The wheel: `notches` steps of the pinch at (x, y), each kWheelStep
     *  times (up) or 1/kWheelStep (down) the span. */
    void wheel(float x, float y, int notches);
    static constexpr float kWheelStep = 1.15f;
    static constexpr float kPinchSpan = 160.0f;
    static constexpr int kPinchFirstId = 9001;
    /** Design units (y up) -> window pixels, for the script player. */
    ve::Vec2 designToWindow(const ve::Vec2& design) const;
    /** The back key pressed and released. */
    void backKey();
    /** Typed text for the focused edit box ("\b" deletes, "\n" finishes). */
    void textInput(const std::string& utf8);
    /** Whether an edit box asked for the text entry. */
    bool isKeyboardVisible() const { return _keyboardVisible; }

    // ---- lifecycle --------------------------------------------------------
    /** Calls the background handler once (ignored when already there). */
    void enterBackground();
    /** Calls the foreground handler once (ignored unless in the background). */
    void enterForeground();
    bool isInBackground() const { return _background; }

    // ---- the picture chooser ----------------------------------------------
    /** The picture that answers "choose_image" (made absolute). When a request
     *  waits for one, it is answered now. "" forgets the picture. */
    void setChosenImage(const std::string& path);
    const std::string& chosenImage() const { return _chosenImage; }

    /** Writes the renderer's frame buffer as a PNG, creating missing folders.
     *  False (and a log line) when nothing was drawn yet or writing failed. */
    bool saveScreenshot(const std::string& path);

    /** The message-box entry (installed with the engine in start(); public for tests). */
    void onMessageBox(const std::string& text, const std::string& title);

    /** The screen size now (turned by "change_oritation"). */
    int screenWidth() const { return _width; }
    int screenHeight() const { return _height; }
    /** The last analytics page the game reported (the screen it shows), "" before any. */
    const std::string& currentPage() const { return _page; }

    /** The folders handed to the game, each ending with "/". */
    const std::string& externalDir() const { return _externalDir; }
    const std::string& writableDir() const { return _writableDir; }

    /** Answers not yet handed over (delivered at the next frame). */
    struct Answer {
        int type;
        int param;
        std::string text;
    };
    const std::vector<Answer>& pendingAnswers() const { return _answers; }

private:
    void log(const std::string& line);
    void onCommand(const HostCommand& command);
    void answer(int type, int param, const std::string& text);
    void answerImageRequest();
    void touch(int phase, int id, float x, float y);
    void turnScreen();

    HostOptions _options;
    GameLifecycle _lifecycle;
    NativeSide _natives;
    std::function<void(const std::string&)> _log;
    std::function<void(const std::string&)> _toast;
    std::function<void(bool)> _keyboard;
    std::function<void(int, int)> _frameSize;
    int _width = 0;
    int _height = 0;
    std::string _page;
    std::string _externalDir;
    std::string _writableDir;
    std::string _chosenImage;
    std::vector<Answer> _answers;
    long long _frames = 0;
    bool _started = false;
    bool _exit = false;
    bool _closed = false;
    int _lockFd = -1;
    bool _background = false;
    bool _imageRequested = false;
    bool _keyboardVisible = false;
};

}  // namespace vhost
