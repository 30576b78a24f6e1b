// The whole game run as the phone's system side runs it: the host (host/Host.h)
// hands the real library its environment and screen size, calls its lifecycle
// functions, drives its frames and feeds it touches and the back key. A road
// runs in a fresh program, so every start of the game is a fresh process (the
// library's process-wide state included) on a data folder that outlives it.
//
// Every screen the road reaches leaves a screenshot in
// build/screenshots/e2e/<road>-<nn>-<screen>.png. A failure names the screen
// the road stopped on and leaves that screen's screenshot too.
//
// Test (main) thread only.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/base/Geometry.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "host/Host.h"
#include "tests/support/HttpTestServer.h"

class CMenuItemFrame;
namespace ve {
class Node;
}

namespace e2e_test {

// The folder of this program's screenshots (made when missing), ending with "/".
std::string ScreenshotDir();

// Rebuilds the contact sheet of every screenshot in ScreenshotDir() (written
// whole under a temporary name first, so that runs side by side never leave a
// half sheet), after a process that ran a road. False when none ran, there is
// no screenshot or the sheet cannot be written.
bool WriteContactSheet();

class GameRun {
public:
    // A game on `dataDir` (kept between runs) whose screenshots are named after
    // `road`. Launches nothing yet.
    GameRun(std::string road, std::string dataDir);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // Starts the game through the host (portrait 640 x 960, as the phone
    // starts), its servers pointed at a loopback server of the asset maker's
    // server tree, and runs its first frame.
    void Launch();

    // ---- time -------------------------------------------------------------------
    // One frame of 1/60 s, as the host drives it.
    void Frame();
    void Frames(int n);
    // Frames until done() holds, at most `maxFrames` (each followed by a short
    // sleep so that background downloads move on); Stop() with `what` when it
    // never holds.
    void FramesUntil(const std::function<bool()>& done, int maxFrames, const std::string& what);

    // ---- screens ----------------------------------------------------------------
    ve::Scene* Running() const { return ve::Director::getInstance()->getRunningScene(); }
    // The running scene as a T, or null.
    template <class T>
    T* RunningAs() const
    {
        return dynamic_cast<T*>(Running());
    }
    // Frames until the running scene is a T, then a few more so that it
    // settles; writes its screenshot under `screen`. Stops the road when it
    // does not come within `maxFrames`.
    template <class T>
    T* WaitFor(const std::string& screen, int maxFrames = 600)
    {
        FramesUntil([this] { return RunningAs<T>() != nullptr; }, maxFrames,
                    "the " + screen + " screen (" + typeid(T).name() + ")");
        Frames(20);
        T* scene = RunningAs<T>();
        if (scene == nullptr) Stop("the " + screen + " screen went away as it opened");
        Shot(screen);
        return scene;
    }

    // Writes the current frame as the road's next screenshot and makes
    // `screen` the screen a failure names.
    void Shot(const std::string& screen);
    // Fails the road here: a screenshot of the screen it stopped on, the
    // failure (naming that screen) reported, the child process ended.
    [[noreturn]] void Stop(const std::string& why);
    const std::string& Screen() const { return _screen; }
    // Writes the screenshot a failure leaves: <road>-FAILED-<screen>.png.
    void FailureShot();

    // ---- input (design units, y up) -----------------------------------------------
    void Down(const ve::Vec2& p, int finger = 1);
    void MoveTo(const ve::Vec2& p, int finger = 1);
    void Up(const ve::Vec2& p, int finger = 1);
    // Down and up in one frame's time.
    void Tap(const ve::Vec2& p);
    // Taps until done() holds within 60 frames of a tap, at most `taps` times: a
    // tip or hint showing over a screen takes the first tap, as on the phone.
    void TapUntil(const ve::Vec2& p, const std::function<bool()>& done, const std::string& what, int taps = 3);
    // Down, `steps` moves one a frame, up at the end.
    void Drag(const ve::Vec2& from, const ve::Vec2& to, int steps = 8);
    void BackKey();
    void Background();

    // ---- reading the screen (never moving it on) -----------------------------------
    // The visible button showing the frames of `baseName` ("N1.png", else
    // "N.png"), searched from `root` (the running scene when null); null when none.
    CMenuItemFrame* FindItem(const std::string& baseName, ve::Node* root = nullptr) const;
    // Where a node's anchor point lies on the screen (design units).
    static ve::Vec2 OnScreen(const ve::Node* node);
    // Where the centre of a node's content box lies on the screen.
    static ve::Vec2 CentreOnScreen(const ve::Node* node);
    // Taps the centre of the button of `baseName`; stops the road when there is none.
    void TapItem(const std::string& baseName, ve::Node* root = nullptr);

    vhost::Host& host() { return *_host; }

private:
    // Adds the tree's package archives under the targets the game asks for them.
    void ServeArchives();
    void SendTouch(void (vhost::Host::*phase)(int, float, float), const ve::Vec2& design, int finger);

    std::string _road;
    std::string _dataDir;
    std::unique_ptr<testsupport::HttpTestServer> _server;
    std::unique_ptr<vhost::Host> _host;
    std::string _screen = "before the launch";
    int _shots = 0;
};

// What a fresh program left: whether it ran, its wait status, and what it
// reported (a road: the screen it stopped on).
struct FreshRun {
    bool ran = false;
    int status = 0;
    std::string report;
};

// Runs `body` in a fresh program, never in a fork of this one (a fork of a
// process with threads may not start threads, and the race checker refuses
// it): this test program starts again for the running test alone, replays the
// test up to the call of the same `name`, runs `body` there and ends with its
// result as the exit code. The replay gets this test's temporary folders
// (testsupport::TempDir) and skips every other call (it returns ran = false).
// Here, in the test, it waits for the program and returns what it left;
// failures of the start are added to the test. Test thread only.
FreshRun RunInFreshProgram(const std::string& name, const std::function<int()>& body);

// Runs `road` in a fresh program (RunInFreshProgram) with a fresh library and
// reports its failures in this test: the road's own failure messages come
// from that program, and this names the screen it stopped on. Call inside
// ASSERT_NO_FATAL_FAILURE when later steps depend on it.
void RunFreshProcess(const std::string& road, const std::string& dataDir, const std::function<void(GameRun&)>& body);

}  // namespace e2e_test
