/*
 * Runs a Host inside the test process with native entries that record their calls instead of
 * reaching the game. The fixture resets the shared engine around each test and starts the host;
 * tests then send commands through ve::platform::messageBox under the title "@cmd@". Answers are
 * queued and arrive when the next frame runs, so a test sends, runs a frame and then reads the
 * record. Some tests call runHost instead, which creates the host and runs it to its end, and
 * check the exit code.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "data/CGOptions.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/input/Touch.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Platform.h"
#include "host/Host.h"
#include "host/HostRun.h"
#include "host/ScriptPlayer.h"
#include "tests/support/TempDir.h"

using vhost::GameLifecycle;
using vhost::Host;
using vhost::HostOptions;
using vhost::NativeSide;

namespace {

// What the game's native entries were given.
struct Recorded {
    // In the order of setEnvironment's arguments: external folder, writable folder, package name,
    // user identifiers, language. Still empty means the entry never ran, which tests use to show
    // that no game was started.
    std::vector<std::string> environment;
    std::vector<int> screen;
    struct Message {
        int type, param;
        std::string text;
        // The host's frame count just before the frame that delivered the message, so the very
        // first frame is 0.
        long long atFrame;
    };
    std::vector<Message> messages;
    // Event 10 (the splash may end), kept apart from the answers to commands.
    int splashGoAheads = 0;
    std::vector<int> turns;  // the frame-size handler's calls, width then height
};

// The entries and the log sink made here hold a pointer to the fixture and write into rec and
// logLines, so a host must not outlive its test.
class HostTest : public ::testing::Test {
protected:
    void SetUp() override { resetEngine(); }
    void TearDown() override { resetEngine(); }

    static void resetEngine()
    {
        // Brings the process-wide engine back to a 960x640 frame with a design of the same size,
        // so that one window unit is one design unit. onFrameSizeChanged comes after both sizes,
        // since it makes the director take them over. Tests that loop over cases call this again
        // for each round, because SetUp runs once per test.
        ve::Director::getInstance()->reset();
        ve::Director::getInstance()->getView()->setFrameSize(960, 640);
        ve::Director::getInstance()->getView()->setDesignResolutionSize(960, 640);
        ve::Director::getInstance()->onFrameSizeChanged();
        ve::FileUtils::getInstance()->reset();
        ve::platform::resetHandlers();
    }

    HostOptions options()
    {
        // Data and assets lie below the test's own temporary folder, so tests share neither files
        // nor the lock on the data folder.
        HostOptions o;
        o.dataDir = dir.path() + "data";
        o.assetsDir = dir.path() + "assets";
        o.headless = true;
        o.width = 960;
        o.height = 640;
        return o;
    }

    NativeSide natives()
    {
        NativeSide n;
        n.setEnvironment = [this](const char* ext, const char* wr, const char* pkg, const char* ids, const char* lang) {
            // The texts are copied into strings, so the record stays valid after the caller's
            // pointers have gone.
            rec.environment = {ext, wr, pkg, ids, lang};
        };
        n.setScreenSize = [this](int w, int h, int banner) { rec.screen = {w, h, banner}; };
        n.onMessage = [this](int type, int param, const char* text) {
            // Each launch sends this event once. Kept among the messages, it would shift the
            // counts and indexes the tests check.
            if (type == vhost::kEventSplashMayEnd) {
                ++rec.splashGoAheads;
                return;
            }
            rec.messages.push_back({type, param, text, currentFrame});
        };
        return n;
    }

    std::unique_ptr<Host> startHost(HostOptions o)
    {
        auto host = std::make_unique<Host>(o, GameLifecycle::defaults(), natives());
        // Set before start() so that the lines logged while starting are caught too. The check
        // below is an EXPECT because an ASSERT cannot be used in a function that returns a value.
        host->setLogSink([this](const std::string& line) { logLines.push_back(line); });
        EXPECT_TRUE(host->start()) << "the default lifecycle launches";
        return host;
    }

    void frame(Host& host)
    {
        // Read before the frame runs, since running it moves the count on and the messages arrive
        // inside that call.
        currentFrame = host.frameCount();
        host.frame();
    }

    bool logged(const std::string& line) const
    {
        for (const std::string& l : logLines)
            if (l == line) return true;
        return false;
    }

    testsupport::TempDir dir;
    Recorded rec;
    std::vector<std::string> logLines;
    long long currentFrame = 0;
};

}  // namespace

TEST_F(HostTest, StartHandsOverEnvironmentAndScreenSize)
{
    HostOptions o = options();
    o.userIds = {"alice", "bob"};
    o.language = "de";
    o.width = 640;
    o.height = 960;
    auto host = startHost(o);

    // An ASSERT, because the lines below index into the vector and would read past its end if the
    // entry had not run.
    ASSERT_EQ(rec.environment.size(), 5u) << "the environment entry ran";
    EXPECT_EQ(rec.environment[0], dir.path() + "data/external/");
    EXPECT_EQ(rec.environment[1], dir.path() + "data/writable/");
    EXPECT_EQ(rec.environment[2], Host::kPackageName);
    EXPECT_EQ(rec.environment[3], std::string("alice\x01\x02"
                                              "bob"))
        << "identifiers joined by 0x01 0x02";
    EXPECT_EQ(rec.environment[4], "de");
    EXPECT_TRUE(dir.exists("data/external")) << "the external folder is made";
    EXPECT_TRUE(dir.exists("data/writable")) << "the writable folder is made";
    EXPECT_EQ(ve::FileUtils::getInstance()->getWritablePath(), dir.path() + "data/writable/");

    EXPECT_EQ(rec.screen, (std::vector<int>{640, 960, 0})) << "the screen size entry gets the frame size";
    ve::View* view = ve::Director::getInstance()->getView();
    EXPECT_FLOAT_EQ(view->getFrameSize().width, 640);
    // resetEngine left a 960x640 design, so 640 here shows that the start itself turned the design
    // to match a portrait frame.
    EXPECT_FLOAT_EQ(view->getDesignResolutionSize().width, 640) << "portrait frame, portrait design";
    EXPECT_FLOAT_EQ(view->getDesignResolutionSize().height, 960);
    EXPECT_NE(ve::Director::getInstance()->getRunningScene(), nullptr) << "the default launch runs a scene";
}

TEST_F(HostTest, CommandsAreLoggedAndAnsweredAtTheNextFrame)
{
    HostOptions o = options();
    o.imagePath = dir.path() + "pic.jpg";
    auto host = startHost(o);
    // Uses up frame 0, with the splash's go-ahead in it, so the answers to the commands below are
    // due at frame 1.
    frame(*host);

    ve::platform::messageBox(std::string("submit_score\x01\x02"
                                         "board_id\x01\x03"
                                         "1234"),
                             "@cmd@");
    ve::platform::messageBox("choose_image\x01\x02image/*", "@cmd@");
    ve::platform::messageBox("applist", "@cmd@");
    ve::platform::messageBox("get_musiclist", "@cmd@");
    ve::platform::messageBox("toast\x01\x02Saved!", "@cmd@");
    // The title decides: only "@cmd@" marks a command, and a box with any other title is just
    // logged.
    ve::platform::messageBox("Really?", "Question");
    EXPECT_TRUE(rec.messages.empty()) << "answers wait for the next frame";
    EXPECT_FALSE(host->exitRequested());

    frame(*host);
    // Six boxes give three answers, in the order the commands were sent: submit_score, toast and
    // the ordinary box have nothing to send back.
    ASSERT_EQ(rec.messages.size(), 3u) << "choose_image, applist and get_musiclist are answered";
    EXPECT_EQ(rec.messages[0].type, 4);
    EXPECT_EQ(rec.messages[0].param, 0) << "orientation code 0";
    EXPECT_EQ(rec.messages[0].text, dir.path() + "pic.jpg") << "the chosen picture's path";
    EXPECT_EQ(rec.messages[1].type, 6);
    EXPECT_EQ(rec.messages[1].param, 1) << "an installed-app list (empty) is given";
    EXPECT_EQ(rec.messages[1].text, "");
    EXPECT_EQ(rec.messages[2].type, 5);
    EXPECT_EQ(rec.messages[2].param, 0) << "no music records";
    EXPECT_EQ(rec.messages[2].text, "");
    EXPECT_EQ(rec.messages[0].atFrame, 1) << "handed over before the following frame";

    EXPECT_TRUE(logged("command submit_score [board_id] [1234]")) << "commands are logged with their values";
    EXPECT_TRUE(logged("toast Saved!")) << "toasts show in the log";
    EXPECT_TRUE(logged("message box [Question] Really?")) << "ordinary message boxes are logged";

    // Unlike the answers, this takes effect at once, with no frame in between.
    ve::platform::messageBox("exit\x01\x02"
                             "exit",
                             "@cmd@");
    EXPECT_TRUE(host->exitRequested()) << "\"exit\" ends the program";
}

TEST_F(HostTest, musicFolderAnswersTheDeviceMusicList)
{
    dir.write("a.mp3", "x");
    dir.write("b.wav", "x");
    HostOptions o = options();
    o.musicDir = dir.path();
    auto host = startHost(o);
    ve::platform::messageBox("get_musiclist", "@cmd@");
    frame(*host);
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_EQ(rec.messages[0].type, 5);
    // The parameter carries the number of records. It must stay 2 although the host makes its data
    // folder inside the music folder.
    EXPECT_EQ(rec.messages[0].param, 2) << "one record per audio file";
    EXPECT_NE(rec.messages[0].text.find(dir.path() + "b.wav"), std::string::npos) << rec.messages[0].text;
}

TEST_F(HostTest, ImageRequestWaitsForAPicture)
{
    auto host = startHost(options());
    ve::platform::messageBox("choose_image\x01\x02image/*", "@cmd@");
    frame(*host);
    EXPECT_TRUE(rec.messages.empty()) << "without a picture the request is not answered";

    // The request from before is still open, so the picture answers it at the next frame. The path
    // is given as relative to show that the game receives an absolute one.
    host->setChosenImage("relative/p.png");
    frame(*host);
    ASSERT_EQ(rec.messages.size(), 1u) << "a picture given later answers the waiting request";
    EXPECT_EQ(rec.messages[0].type, 4);
    EXPECT_EQ(rec.messages[0].text.front(), '/') << "the path is made absolute: " << rec.messages[0].text;

    // No request is open any more, so a further picture must not send a message by itself.
    host->setChosenImage("other.png");
    frame(*host);
    EXPECT_EQ(rec.messages.size(), 1u) << "one request gets one answer";
}

TEST_F(HostTest, ScriptTouchesArriveInDesignUnits)
{
    auto host = startHost(options());
    // Frame twice the design size: the script's design units must be scaled.
    ve::Director::getInstance()->getView()->setFrameSize(1920, 1280);
    // The frame is now 1920x1280 over a 960x640 design, two window units to one design unit. A tap
    // at x 100 has to be sent as 200; sent unscaled it would arrive as 50.
    ve::Director::getInstance()->onFrameSizeChanged();

    std::vector<std::string> seen;
    auto* touches = ve::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [&](ve::Touch* t, ve::Event*) {
        seen.push_back("began " + std::to_string(int(t->getLocation().x)) + " " +
                       std::to_string(int(t->getLocation().y)));
        return true;
    };
    touches->onTouchMoved = [&](ve::Touch*, ve::Event*) {
        // Moves in a row are folded into one entry, so the expected list does not depend on how
        // many steps a drag is cut into.
        if (seen.empty() || seen.back() != "moved") seen.push_back("moved");
    };
    touches->onTouchEnded = [&](ve::Touch* t, ve::Event*) {
        seen.push_back("ended " + std::to_string(int(t->getLocation().x)) + " " +
                       std::to_string(int(t->getLocation().y)));
    };
    ve::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(touches, -1);
    auto* keys = ve::EventListenerKeyboard::create();
    keys->onKeyPressed = [&](ve::KeyCode code, ve::Event*) {
        if (code == ve::KeyCode::BACK) seen.push_back("back");
    };
    ve::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(keys, -1);

    vhost::Script script;
    std::string error;
    ASSERT_TRUE(vhost::parseScript("tap 100 200\ndrag 10 20 300 400 50\nback\nwait 100\n", script, error)) << error;
    vhost::ScriptPlayer player(script);
    int frames = 0;
    // The player acts before each frame, as in a real run. The limit of 100 frames turns a script
    // that never finishes into a failed check instead of a hanging test.
    while (!player.finished() && frames < 100) {
        player.beforeFrame(*host);
        frame(*host);
        ++frames;
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"began 100 200", "ended 100 200", "began 10 20", "moved", "ended 300 400",
                                              "back"}))
        << "taps, drags and the back key, at design positions";
    // tap 2 + drag (down, 3 moves, up) 5 + back 1 + wait 6
    EXPECT_EQ(frames, 14) << "each step takes its frames";
}

TEST_F(HostTest, BackgroundStopsFramesAndForegroundStartsThem)
{
    auto host = startHost(options());
    ve::Director* director = ve::Director::getInstance();
    frame(*host);
    // The director's own count is compared, not the host's, because it shows whether a frame
    // really ran. Only the difference matters, so frames run during the start do no harm.
    uint64_t before = director->getTotalFrames();
    host->enterBackground();
    EXPECT_TRUE(host->isInBackground());
    frame(*host);
    frame(*host);
    EXPECT_EQ(director->getTotalFrames(), before) << "no frame runs in the background";
    host->enterForeground();
    frame(*host);
    // Exactly one more: the two frames skipped in the background are not made up for.
    EXPECT_EQ(director->getTotalFrames(), before + 1) << "frames run again in the foreground";
    EXPECT_FALSE(director->isPaused());
}

TEST_F(HostTest, HeadlessRunWithScriptWritesScreenshots)
{
    // The script has to go on while the game is in the background, or it would never reach
    // "foreground". The first screenshot goes into a folder that the test has not made.
    ASSERT_TRUE(dir.write("run.txt", "wait 50\n"
                                     "tap 480 320\n"
                                     "screenshot " +
                                         dir.path() +
                                         "shots/mid.png\n"
                                         "background\n"
                                         "wait 20\n"
                                         "foreground\n"
                                         "wait 20\n"));
    HostOptions o = options();
    o.scriptPath = dir.file("run.txt");
    o.screenshotPath = dir.file("end.png");
    int code = vhost::runHost(o, GameLifecycle::defaults(), natives(), false);
    EXPECT_EQ(code, vhost::kExitOk) << "the script runs to its end";
    for (const char* name : {"shots/mid.png", "end.png"}) {
        std::string png = dir.read(name);
        // A PNG file opens with eight signature bytes, the second to fourth of which are the
        // letters PNG. The size check stops the test before substr could be asked for a position
        // past the end of an empty file.
        ASSERT_GT(png.size(), 8u) << name << " was written";
        EXPECT_EQ(png.substr(1, 3), "PNG") << name << " is a PNG file";
    }
}

TEST_F(HostTest, HeadlessRunRefusesABadScript)
{
    ASSERT_TRUE(dir.write("bad.txt", "tap here\n"));
    HostOptions o = options();
    // "tap" needs coordinates and "here" is none, so the script cannot be parsed. The exit code is
    // kExitUsage, kept apart from the kExitFailed of a start that fails.
    o.scriptPath = dir.file("bad.txt");
    EXPECT_EQ(vhost::runHost(o, GameLifecycle::defaults(), natives(), false), vhost::kExitUsage)
        << "a bad script stops the program before it starts";
    EXPECT_TRUE(rec.environment.empty()) << "nothing was started";
}

TEST_F(HostTest, LaunchLetsTheSplashEndOnceAtTheNextFrame)
{
    auto host = startHost(options());
    // start() only queues the go-ahead, so the count goes from 0 to 1 with the first frame and
    // must still be 1 after the second.
    EXPECT_EQ(rec.splashGoAheads, 0) << "handed over between frames";
    frame(*host);
    EXPECT_EQ(rec.splashGoAheads, 1) << "event 10 once the library launched";
    frame(*host);
    EXPECT_EQ(rec.splashGoAheads, 1) << "only once";
}

TEST_F(HostTest, ChangeOrientationTurnsTheScreenToTheLandscapeOption)
{
    HostOptions o = options();
    o.width = 640;
    o.height = 960;
    auto host = startHost(o);
    host->setFrameSizeHandler([this](int w, int h) { rec.turns = {w, h}; });
    CGOptions* game = CGOptions::Instance();
    // The options object belongs to the whole process and resetEngine does not touch it, so its
    // value is kept and put back at the end. It can only be toggled, which is why each change
    // looks at the present value first.
    const bool saved = game->GetLandscapeMode();
    if (saved) game->ToggleLandscapeMode();

    ve::platform::messageBox("change_oritation", "@cmd@");
    EXPECT_EQ(rec.screen, (std::vector<int>{640, 960, 0})) << "portrait already matches the option: nothing";
    EXPECT_TRUE(rec.turns.empty());

    // The option alone does not turn the screen; the host looks at it when the command comes. No
    // frame is run in this test, so the turn has to happen inside the messageBox call.
    game->ToggleLandscapeMode();
    ve::platform::messageBox("change_oritation", "@cmd@");
    EXPECT_EQ(rec.turns, (std::vector<int>{960, 640})) << "the window turns";
    EXPECT_EQ(rec.screen, (std::vector<int>{960, 640, 0})) << "the new size goes through the screen-size entry";
    EXPECT_EQ(host->screenWidth(), 960);
    EXPECT_EQ(host->screenHeight(), 640);

    // Emptied so that a repeated call of the handler would show; the earlier sizes would look just
    // the same.
    rec.turns.clear();
    ve::platform::messageBox("change_oritation", "@cmd@");
    EXPECT_TRUE(rec.turns.empty()) << "a second command in the same orientation changes nothing";

    if (game->GetLandscapeMode() != saved) game->ToggleLandscapeMode();
}

TEST_F(HostTest, ScriptPageStepWaitsForTheScreen)
{
    auto host = startHost(options());
    vhost::Script script;
    std::string error;
    ASSERT_TRUE(vhost::parseScript("page main 100\n", script, error)) << error;
    vhost::ScriptPlayer player(script);
    // The step may wait 100 ms, which is 6 frames at 60 a second, so 3 frames without the page are
    // still in time.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(player.beforeFrame(*host)) << "frames go by while the page is not shown";
        frame(*host);
    }
    // The game names its screen with this command, and the host takes it as the current page at
    // once. The player notices at its next beforeFrame, which still asks for one frame before the
    // step ends.
    ve::platform::messageBox("analytics_page\x01\x02main", "@cmd@");
    EXPECT_EQ(host->currentPage(), "main");
    EXPECT_TRUE(player.beforeFrame(*host)) << "the page came: one frame for the switch";
    frame(*host);
    EXPECT_FALSE(player.beforeFrame(*host)) << "then the step ends";
    EXPECT_TRUE(player.finished());
    EXPECT_EQ(player.failures(), 0);

    // The current page stays "main", so "mode" never comes and the step has to run out: 50 ms are
    // 3 frames. A timeout ends the step and is counted, so the script itself does not hang.
    ASSERT_TRUE(vhost::parseScript("page mode 50\n", script, error)) << error;
    vhost::ScriptPlayer timeout(script);
    int frames = 0;
    while (timeout.beforeFrame(*host) && frames < 100) {
        frame(*host);
        ++frames;
    }
    EXPECT_EQ(frames, 3) << "50 ms at 60 frames a second";
    EXPECT_EQ(timeout.failures(), 1) << "a page not shown in time is a failure";
}

TEST_F(HostTest, WheelPinchSpreadsTwoFingersAroundThePointer)
{
    auto host = startHost(options());
    std::vector<std::string> seen;
    auto* touches = ve::EventListenerTouchOneByOne::create();
    auto at = [](const char* what, ve::Touch* t) {
        return std::string(what) + " " + std::to_string(int(t->getLocation().x)) + " " +
               std::to_string(int(t->getLocation().y));
    };
    touches->onTouchBegan = [&](ve::Touch* t, ve::Event*) {
        seen.push_back(at("began", t));
        return true;
    };
    touches->onTouchEnded = [&](ve::Touch* t, ve::Event*) { seen.push_back(at("ended", t)); };
    ve::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(touches, -1);
    // Window (480, 200) is design (480, 440): the first finger rests on the
    // pointer, the second lands 160 to its right and ends twice as far.
    host->pinch(480, 200, 2.0f);
    // The y axis is turned over between window and design: 640 - 200 = 440. The second finger
    // lands at 480 + 160 = 640 and ends at 480 + 160 * 2 = 800. It lifts before the first one, and
    // the whole gesture is over within the call, without a frame.
    EXPECT_EQ(seen, (std::vector<std::string>{"began 480 440", "began 640 440", "ended 800 440", "ended 480 440"}))
        << "the first finger at the pointer, so it takes only what lies there";
    seen.clear();
    // Near the right edge (frame 960 wide) the second finger lands to the left.
    host->wheel(900, 200, -1);
    // 900 + 160 = 1060 would lie outside the 960 wide frame, so the second finger lands at 900 -
    // 160 = 740. One notch down divides the distance by kWheelStep: 160 / 1.15 is about 139, so it
    // ends near 760.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], "began 900 440");
    EXPECT_EQ(seen[1], "began 740 440") << "within the frame, 160 away";
    EXPECT_EQ(seen[2], "ended " + std::to_string(int(900 - 160 / vhost::Host::kWheelStep)) + " 440")
        << "a notch down brings the fingers 1/1.15 as far apart";
    EXPECT_EQ(seen[3], "ended 900 440") << "the first finger never moved";
}

namespace {

// The calls a lifecycle made, for the close tests (function pointers, so counters).
int g_backgroundCalls = 0;
int g_foregroundCalls = 0;

// Sets both counters back to zero, so every case that asks for a lifecycle counts afresh. The two
// replaced entries go on to the default ones after counting, so the host behaves as with the plain
// defaults.
GameLifecycle countingLifecycle()
{
    g_backgroundCalls = 0;
    g_foregroundCalls = 0;
    GameLifecycle l = GameLifecycle::defaults();
    l.didEnterBackground = [] {
        ++g_backgroundCalls;
        vhost::defaultDidEnterBackground();
    };
    l.willEnterForeground = [] {
        ++g_foregroundCalls;
        vhost::defaultWillEnterForeground();
    };
    return l;
}

}  // namespace

TEST_F(HostTest, CloseGoesToTheBackgroundOnceAndRunsNoFurtherFrame)
{
    struct Case {
        const char* what;
        bool minimisedFirst;
    };
    for (const Case& c : {Case{"a window in the foreground", false}, Case{"a minimised window", true}}) {
        SCOPED_TRACE(c.what);
        resetEngine();
        // A folder of its own for each round, declared before the host so that it goes after it.
        testsupport::TempDir data;
        HostOptions o = options();
        o.dataDir = data.path();
        Host host(o, countingLifecycle(), natives());
        ASSERT_TRUE(host.start());
        frame(host);
        // This already makes the one background call that is allowed, so the close that follows
        // has to leave it out.
        if (c.minimisedFirst) host.enterBackground();
        // Only asks for the end, as a window's close button would in the middle of a frame;
        // close() does the work once no frame is running.
        host.requestClose();
        EXPECT_TRUE(host.exitRequested()) << "the frame loop stops";
        EXPECT_FALSE(host.isClosed()) << "the close itself waits for the loop to stop";
        host.close();
        EXPECT_TRUE(host.isClosed());
        EXPECT_EQ(g_backgroundCalls, 1) << "one background call, never a second one for a minimised window";
        // Both counts are taken after the close, so the extra frame() and close() below must leave
        // them as they are.
        const long long frames = host.frameCount();
        const uint64_t drawn = ve::Director::getInstance()->getTotalFrames();
        host.frame();
        host.close();
        EXPECT_EQ(host.frameCount(), frames) << "no frame after the close";
        EXPECT_EQ(ve::Director::getInstance()->getTotalFrames(), drawn);
        EXPECT_EQ(g_backgroundCalls, 1) << "a second close does nothing";
        // A minimised window is closed where it is, without first being brought back to the
        // foreground.
        EXPECT_EQ(g_foregroundCalls, 0);
    }
}

TEST_F(HostTest, TheGamesExitAndASignalEndTheRunThroughTheClosePath)
{
    struct Case {
        const char* what;
        std::function<void()> ask;
    };
    const Case cases[] = {
        {"the exit dialog's \"exit\"",
         [] {
             ve::platform::messageBox("exit\x01\x02"
                                      "exit",
                                      "@cmd@");
         }},
        {"SIGTERM", [] { std::raise(SIGTERM); }},
        {"SIGINT", [] { std::raise(SIGINT); }},
    };
    // Has to come before the first raise: with the default handling, SIGTERM or SIGINT would end
    // the test program itself.
    vhost::installCloseSignals();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetEngine();
        testsupport::TempDir data;
        HostOptions o = options();
        o.dataDir = data.path();
        // Far more frames than the run should need, so that it ends through the close and not
        // because its frames are used up.
        o.frames = 100000;
        long long askedAt = -1, lastFrame = -1;
        NativeSide n = natives();
        // The splash's go-ahead arrives at the first frame: the game asks then.
        n.onMessage = [&](int type, int, const char*) {
            if (type == vhost::kEventSplashMayEnd) {
                // The director's count at the moment of asking; -1 would mean that the go-ahead
                // never came. Compared with the count after the run, it shows how soon the request
                // was followed.
                askedAt = ve::Director::getInstance()->getTotalFrames();
                c.ask();
            }
        };
        GameLifecycle l = countingLifecycle();
        const int code = vhost::runHost(o, l, n, false);
        lastFrame = ve::Director::getInstance()->getTotalFrames();
        // The signal is remembered outside the host, so without this the next round would begin
        // with a close already asked for.
        vhost::clearCloseSignal();
        EXPECT_EQ(code, vhost::kExitOk) << "a close is an ordinary end";
        EXPECT_EQ(g_backgroundCalls, 1) << "the game went to the background before the end";
        EXPECT_GE(askedAt, 0);
        EXPECT_LE(lastFrame - askedAt, 1) << "the run ends at the frame the close came in";
    }
    // Gives both signals their default action back, so that the tests after this one can be
    // interrupted as usual.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

TEST_F(HostTest, ASecondHostOnALockedDataFolderRefusesToStart)
{
    testsupport::TempDir data;
    HostOptions o = options();
    o.dataDir = data.path();
    {
        // The lock a running host holds, taken here as another process's would be.
        const int held = ::open(data.file(vhost::kDataLockName).c_str(), O_RDWR | O_CREAT, 0644);
        ASSERT_GE(held, 0);
        // A flock belongs to the opened file and not to the process, so a second open of the same
        // file is refused even from here. That lets one process play both hosts.
        ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
        std::vector<std::string> log;
        // runHost creates its own host, so there is no object to give a log sink to and the
        // platform's handler has to catch the lines. It refers to the local log and is taken out
        // again before that goes.
        ve::platform::setLogHandler([&log](const std::string& line) { log.push_back(line); });
        const int code = vhost::runHost(o, countingLifecycle(), natives(), false);
        ve::platform::setLogHandler({});
        ::close(held);
        EXPECT_EQ(code, vhost::kExitFailed) << "the second host exits non-zero";
        const std::string message =
            "the data folder " + data.path() + " is in use by another running vestro; close that one first";
        EXPECT_NE(std::find(log.begin(), log.end(), message), log.end()) << "a message that names the folder";
        EXPECT_TRUE(rec.environment.empty()) << "the game was not started on the held folder";
        // The lock therefore has to be taken before anything is made in the data folder, or a
        // refused host would already have changed it.
        EXPECT_FALSE(data.exists("writable")) << "nor its folders made";
    }
    {
        // Closing the descriptor ended the lock, but the file it opened was not removed here: a
        // start is held up by the lock, not by the file being there.
        Host first(o, countingLifecycle(), natives());
        first.setLogSink([](const std::string&) {});
        EXPECT_TRUE(first.start()) << "the folder is free once the holder let go";
    }
    resetEngine();
    // The first host went at the end of its block and never called close(), so its destruction
    // alone must have given the lock back.
    Host again(o, countingLifecycle(), natives());
    again.setLogSink([](const std::string&) {});
    EXPECT_TRUE(again.start()) << "a host that went leaves the folder free";
}
