/*
 * Plays end-to-end roads of the game in processes of their own and reports how each one ended.
 * RunFreshProcess has RunInFreshProgram start the test binary again, filtered to the running test;
 * there the call with the wanted name runs its body on a GameRun and exits, while the parent reads
 * the pipe to its end and then takes the exit status. A GameRun drives a headless host frame by
 * frame, and the frame count that Frame raises is also the game's clock. Launch has to come before
 * frames and input, since it makes the host they use. WriteContactSheet comes after the roads and
 * lays their screenshots out on one picture.
 */
#include "tests/e2e/GameRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>
#include <vector>

#include "BuildSettings.h"
#include "data/PackageInfo.h"
#include "engine/core/View.h"
#include "engine/io/SpriteFrameCache.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "framework/platform/CClock.h"
#include "play/base/CPlaySceneBase.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TempDir.h"
#include "ui/CMenuItemFrame.h"

namespace fs = std::filesystem;

namespace e2e_test {

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 960;
constexpr const char* kSheetName = "contact_sheet.png";
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The write end of the pipe to the parent, in a road's child (-1 elsewhere).
int g_reportFd = -1;
// Whether this process ran a road (and so has screenshots to add to the sheet).
bool g_roadsRan = false;
// Frames run in this process, each 1/60 s of game time from the moment the
// process started (so a later process never sees the clock set back).
long long g_frames = 0;
// The real time is read at the first call and kept; after that only g_frames moves the clock. With
// a start of 10 s 700000 us, 90 frames add 1500000 us, so us is 2200000 and the result 12 s 200000
// us.
CClock::Moment FrameMoment()
{
    static const CClock::Moment start = CClock::SystemMoment();
    // Multiplying before dividing keeps the fractions of a frame from adding up: 3 frames give
    // 50000 us, not 3 times 16666.
    const int64_t us = start.microseconds + g_frames * 1000000 / 60;
    return CClock::Moment{start.seconds + us / 1000000, static_cast<int32_t>(us % 1000000)};
}

// The asset maker's stand-in of the maker's servers.
std::string ServerTree() { return std::string(BuildSettings::kAssetsDir) + "/Server"; }

// Sends the bare name with no terminator; the parent knows it is complete when the pipe closes.
void Report(const std::string& screen)
{
    if (g_reportFd < 0) return;
    const ssize_t n = ::write(g_reportFd, screen.data(), screen.size());
    (void)n;
}

// _exit skips destructors, exit handlers and the flushing of stdio, so failure messages still in
// the buffers would be lost without the two flushes.
[[noreturn]] void EndChild(int code)
{
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(code);
}

}  // namespace

std::string ScreenshotDir() { return testsupport::ScreenshotFolder("e2e"); }

// ---- GameRun ---------------------------------------------------------------------

GameRun::GameRun(std::string road, std::string dataDir) : _road(std::move(road)), _dataDir(std::move(dataDir)) {}

// The host goes first, so the server its options point to is still there while the game shuts
// down.
GameRun::~GameRun()
{
    _host.reset();
    _server.reset();
}

// The order matters: the server's address goes into the host's options, the clock source is in
// place before start() so that the game starts on frame time, and the archives are registered
// before the first frame.
void GameRun::Launch()
{
    vhost::HostOptions options;
    options.dataDir = _dataDir;
    options.width = kWidth;
    options.height = kHeight;
    options.headless = true;
    options.language = "en";
    _server = std::make_unique<testsupport::HttpTestServer>(ServerTree());
    options.server = _server->baseUrl();
    _host = std::make_unique<vhost::Host>(options, vhost::GameLifecycle::fromGame(), vhost::NativeSide::framework());
    // Game time is frame time: taps a player makes seconds apart are never one
    // double tap, and play time, autosaves and edge scrolling follow the frames.
    CClock::SetSource(&FrameMoment);
    _screen = "the launch";
    if (!_host->start()) Stop("the launch call failed");
    ServeArchives();
    Frame();
}

void GameRun::ServeArchives()
{
    // The tree holds "vestro/file/<name>.zip" for the request
    // "vestro/file.php?name=<name>&ishd=...&<the game's query>", whose exact
    // form the game makes; the test server answers whole targets.
    const std::string base = _server->baseUrl();
    // With an error code a missing folder gives an empty loop instead of an exception.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(ServerTree() + "/vestro/file", ec)) {
        if (entry.path().extension() != ".zip") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        for (int hd = 0; hd <= 1; ++hd) {
            PackageInfo package;
            package.name = entry.path().stem().string();
            package.hd = hd;
            const std::string url = package.GetUrl();
            // Only a URL that begins with this server's base is served, and the base is cut off
            // because addFile takes the target alone.
            if (url.rfind(base, 0) == 0) _server->addFile(url.substr(base.size()), bytes.str());
        }
    }
}

// The count goes up after the host's frame, so the clock stands still while a frame runs.
void GameRun::Frame()
{
    _host->frame();
    ++g_frames;
}

void GameRun::Frames(int n)
{
    for (int i = 0; i < n; ++i) Frame();
}

// The condition is tested before each frame and once more after the last: a limit of 60 allows 60
// frames and 61 tests, and a condition that already holds costs no frame.
void GameRun::FramesUntil(const std::function<bool()>& done, int maxFrames, const std::string& what)
{
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return;
        Frame();
        // Frames pass faster than real time; the short sleep gives work on other threads some real
        // time to finish.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!done()) Stop("waited " + std::to_string(maxFrames) + " frames for " + what);
}

// The name is stored before the picture is taken, so a later failure is reported under the last
// screen reached. The number starts at 01 and, up to 99, keeps a road's pictures in order when
// sorted by name.
void GameRun::Shot(const std::string& screen)
{
    _screen = screen;
    char number[16];
    std::snprintf(number, sizeof number, "%02d", ++_shots);
    const std::string path = ScreenshotDir() + _road + "-" + number + "-" + screen + ".png";
    EXPECT_TRUE(_host && _host->saveScreenshot(path)) << "the screenshot " << path;
}

void GameRun::FailureShot()
{
    if (!_host) return;
    Frame();
    _host->saveScreenshot(ScreenshotDir() + _road + "-FAILED-" + _screen + ".png");
}

// Does not return, so callers may use what they have just checked without another branch. The
// failure is recorded before EndChild flushes the output, and the screen name is sent last for the
// parent's message.
void GameRun::Stop(const std::string& why)
{
    FailureShot();
    ADD_FAILURE() << "road " << _road << " stopped on the screen \"" << _screen << "\": " << why;
    Report(_screen);
    EndChild(1);
}

// ---- input ---------------------------------------------------------------------------

void GameRun::SendTouch(void (vhost::Host::*phase)(int, float, float), const ve::Vec2& design, int finger)
{
    const ve::Vec2 w = _host->designToWindow(design);
    (_host.get()->*phase)(finger, w.x, w.y);
}

void GameRun::Down(const ve::Vec2& p, int finger) { SendTouch(&vhost::Host::touchBegin, p, finger); }
void GameRun::MoveTo(const ve::Vec2& p, int finger) { SendTouch(&vhost::Host::touchMove, p, finger); }
void GameRun::Up(const ve::Vec2& p, int finger) { SendTouch(&vhost::Host::touchEnd, p, finger); }

// The frame between the two touches lets the game handle the press before the release; a tap takes
// 2 frames, about 33 ms of game time.
void GameRun::Tap(const ve::Vec2& p)
{
    Down(p);
    Frame();
    Up(p);
    Frame();
}

// Always taps at least once, even if the condition already holds. Each tap gets up to 60 frames to
// take effect before the next, so 3 taps last at most 3 * (2 + 60) = 186 frames.
void GameRun::TapUntil(const ve::Vec2& p, const std::function<bool()>& done, const std::string& what, int taps)
{
    for (int i = 0; i < taps; ++i) {
        Tap(p);
        for (int f = 0; f < 60; ++f) {
            if (done()) return;
            Frame();
        }
    }
    if (!done()) Stop(std::to_string(taps) + " taps did not bring " + what);
}

// The finger moves in equal parts and reaches the target before it lifts: from 0 to 100 in 4 steps
// it passes 25, 50, 75 and 100.
void GameRun::Drag(const ve::Vec2& from, const ve::Vec2& to, int steps)
{
    Down(from);
    Frame();
    for (int i = 1; i <= steps; ++i) {
        MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
        Frame();
    }
    Up(to);
    Frame();
}

void GameRun::BackKey()
{
    _host->backKey();
    Frame();
}

// Unlike BackKey it runs no frame, so the game's clock does not move.
void GameRun::Background() { _host->enterBackground(); }

// ---- reading the screen ----------------------------------------------------------------

CMenuItemFrame* GameRun::FindItem(const std::string& baseName, ve::Node* root) const
{
    ve::SpriteFrameCache* cache = ve::SpriteFrameCache::getInstance();
    // A button is known by the picture it shows: "main_Resume" matches main_Resume1.png or
    // main_Resume.png. A name the cache lacks is skipped in the loop below.
    ve::SpriteFrame* frames[] = {cache->getSpriteFrameByName(baseName + "1.png"),
                                 cache->getSpriteFrameByName(baseName + ".png")};
    // Depth-first search with its own stack. The child pushed last is looked at first, so of two
    // matching buttons the one in the later branch wins.
    std::vector<ve::Node*> open{root != nullptr ? root : Running()};
    while (!open.empty()) {
        ve::Node* node = open.back();
        open.pop_back();
        // A hidden node drops its whole subtree, so a button under a hidden board is not found.
        if (node == nullptr || !node->isVisible()) continue;
        if (auto* item = dynamic_cast<CMenuItemFrame*>(node)) {
            ve::Sprite* sprite = item->GetSprite();
            for (ve::SpriteFrame* frame : frames) {
                if (frame != nullptr && sprite != nullptr && sprite->isFrameDisplayed(frame)) return item;
            }
        }
        for (ve::Node* child : node->getChildren()) open.push_back(child);
    }
    return nullptr;
}

// A node's position is in its parent's space, so the parent converts it.
ve::Vec2 GameRun::OnScreen(const ve::Node* node)
{
    return node->getParent() != nullptr ? node->getParent()->convertToWorldSpace(node->getPosition())
                                        : node->getPosition();
}

// Works from the node's own space, so the result is the middle whatever the anchor point.
ve::Vec2 GameRun::CentreOnScreen(const ve::Node* node)
{
    const ve::Size& size = node->getContentSize();
    return node->convertToWorldSpace(ve::Vec2(size.width / 2, size.height / 2));
}

void GameRun::TapItem(const std::string& baseName, ve::Node* root)
{
    CMenuItemFrame* item = FindItem(baseName, root);
    if (item == nullptr) Stop("no button \"" + baseName + "\" shows");
    Tap(CentreOnScreen(item));
}

// ---- the child process -------------------------------------------------------------------

namespace {

constexpr const char* kFreshRunVariable = "VESTRO_FRESH_RUN";
constexpr const char* kReportFdVariable = "VESTRO_FRESH_RUN_FD";

}  // namespace

// Plays two parts. In the parent it starts the program and waits; in the started program, calls
// with another name return at once with nothing run, so "close-minimised-b" passes over
// "close-minimised-a" first. Test code outside the bodies runs again there, and names must differ
// within a test.
FreshRun RunInFreshProgram(const std::string& name, const std::function<int()>& body)
{
    FreshRun result;
    if (const char* wanted = std::getenv(kFreshRunVariable)) {
        // The replaying program: only the call it was started for runs, and ends it.
        if (name != wanted) return result;
        if (const char* fd = std::getenv(kReportFdVariable)) g_reportFd = std::atoi(fd);
        // Ending here keeps the rest of the test from running in the child; the body's result
        // becomes the exit status.
        EndChild(body());
    }
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (test == nullptr) {
        ADD_FAILURE() << "a fresh program replays a test: call this inside one";
        return result;
    }
    int fds[2];
    // Close-on-exec keeps both original ends out of the new program, which gets only the copy made
    // below.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe";
        return result;
    }
    // Everything the new program needs is made before it starts.
    std::string folders;
    for (const std::string& dir : testsupport::TempDir::MadeInThisTest()) folders += dir + "\n";
    const std::string childFd = "100";
    std::vector<std::string> args = {"/proc/self/exe",
                                     std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name()};
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        // The "=" is part of the comparison, so VESTRO_FRESH_RUN does not also match
        // VESTRO_FRESH_RUN_FD. Inherited shard settings could filter out the one wanted test, and
        // GTEST_OUTPUT would make the child write over the parent's report.
        const auto named = [&entry](const char* var) { return entry.rfind(std::string(var) + "=", 0) == 0; };
        if (named(kFreshRunVariable) || named(kReportFdVariable) || named(testsupport::TempDir::kReplayVariable) ||
            named("GTEST_SHARD_INDEX") || named("GTEST_TOTAL_SHARDS") || named("GTEST_OUTPUT"))
            continue;
        env.push_back(entry);
    }
    env.push_back(std::string(kFreshRunVariable) + "=" + name);
    env.push_back(std::string(kReportFdVariable) + "=" + childFd);
    env.push_back(std::string(testsupport::TempDir::kReplayVariable) + "=" + folders);
    // These arrays point into args and env, which must not change from here until the spawn.
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], std::atoi(childFd.c_str()));  // dup2 clears close-on-exec
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t child = -1;
    const int spawned = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        ADD_FAILURE() << "the fresh program did not start: " << std::strerror(spawned);
        return result;
    }
    char buffer[256];
    // Reading ends only when every write end is closed, hence the parent's own close above.
    // Waiting for the child first could hang if it filled the pipe.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        result.report.append(buffer, static_cast<size_t>(n));
    }
    ::close(fds[0]);
    while (::waitpid(child, &result.status, 0) < 0) {
        if (errno != EINTR) {
            ADD_FAILURE() << "waitpid";
            return result;
        }
    }
    result.ran = true;
    return result;
}

void RunFreshProcess(const std::string& road, const std::string& dataDir, const std::function<void(GameRun&)>& body)
{
    // Only the parent clears old pictures: a child on its way to a later road passes this call
    // too, and would delete the pictures the earlier road has just made.
    if (std::getenv(kFreshRunVariable) == nullptr) {
        g_roadsRan = true;
        // This road's screenshots of an earlier run go first.
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(ScreenshotDir(), ec)) {
            // The dash ends the road's name, but a road called "close" would still match
            // "close-jigsaw-a-01", so no name may be another one's beginning up to a dash.
            if (entry.path().filename().string().rfind(road + "-", 0) == 0) fs::remove(entry.path(), ec);
        }
    }
    const FreshRun run = RunInFreshProgram(road, [&] {
        GameRun game(road, dataDir);
        body(game);
        // Catches failed expectations that did not stop the road.
        if (::testing::Test::HasFailure()) {
            game.FailureShot();
            Report(game.Screen());
            return 1;
        }
        return 0;
    });
    // Either this is a child passing over another road, or the failure has been recorded already.
    if (!run.ran) return;
    const int status = run.status;
    if (WIFSIGNALED(status)) {
        ADD_FAILURE() << "road " << road << " crashed (signal " << WTERMSIG(status) << ")";
    } else {
        EXPECT_EQ(WEXITSTATUS(status), 0)
            << "road " << road << " stopped on the screen \"" << run.report << "\"; its screenshot: " << ScreenshotDir()
            << road << "-FAILED-" << run.report << ".png";
    }
}

// ---- the contact sheet --------------------------------------------------------------------

bool WriteContactSheet()
{
    if (!g_roadsRan) return false;
    std::vector<std::string> shots;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(ScreenshotDir(), ec)) {
        const std::string name = entry.path().filename().string();
        // Leaves out the sheet itself and dot files, such as a temporary sheet.
        if (entry.path().extension() == ".png" && name != kSheetName && name[0] != '.') shots.push_back(name);
    }
    if (shots.empty()) return false;
    std::sort(shots.begin(), shots.end());

    // Drawn in a child so that this process's engine stays untouched.
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        constexpr int kColumns = 8, kCell = 300, kCaption = 34, kGap = 10;
        // Rounds up: 17 pictures give (17 + 7) / 8 = 3 rows, on a sheet of 2490 by 1042.
        const int rows = static_cast<int>((shots.size() + kColumns - 1) / kColumns);
        const int width = kColumns * (kCell + kGap) + kGap;
        const int height = rows * (kCell + kCaption + kGap) + kGap;
        ve::Director* director = ve::Director::getInstance();
        director->reset();
        director->getView()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
        director->getView()->setDesignResolutionSize(static_cast<float>(width), static_cast<float>(height));
        director->onFrameSizeChanged();
        ve::Scene* scene = ve::Scene::create();
        scene->addChild(ve::LayerColor::create(ve::Color4B(40, 44, 52, 255)));
        for (size_t i = 0; i < shots.size(); ++i) {
            // Picture 10 is in column 2, row 1: x is 10 + 2 * 310 = 630 and top is 10 + 344 = 354.
            const float x = static_cast<float>(kGap + static_cast<int>(i % kColumns) * (kCell + kGap));
            const float top = static_cast<float>(kGap + static_cast<int>(i / kColumns) * (kCell + kCaption + kGap));
            if (ve::Sprite* sprite = ve::Sprite::create(ScreenshotDir() + shots[i])) {
                const ve::Size& size = sprite->getContentSize();
                // The longer side fills the cell: 640 by 960 is scaled by 0.3125 to 200 by 300.
                sprite->setScale(kCell / std::max(size.width, size.height));
                // top is measured downwards but y counts from the bottom: on a sheet 1042 high, a
                // top of 354 puts the centre at 1042 - 354 - 150 = 538.
                sprite->setPosition(x + kCell / 2.0f, static_cast<float>(height) - top - kCell / 2.0f);
                scene->addChild(sprite, 1);
            }
            const std::string caption = shots[i].substr(0, shots[i].size() - 4);
            if (ve::Label* label = ve::Label::createWithTTF(caption, kFont, 15, ve::Size(kCell, kCaption),
                                                            ve::TextHAlignment::CENTER, ve::TextVAlignment::CENTER)) {
                label->setTextColor(ve::Color4B(235, 235, 235, 255));
                label->setPosition(x + kCell / 2.0f, static_cast<float>(height) - top - kCell - kCaption / 2.0f);
                scene->addChild(label, 2);
            }
        }
        director->runWithScene(scene);
        director->mainLoop(0);
        // Written under another name in the same folder and then renamed, so an existing sheet is
        // replaced only by a finished one.
        const std::string temporary = ScreenshotDir() + ".sheet-" + std::to_string(::getpid()) + ".png";
        bool written = director->getRenderer()->savePNG(temporary);
        std::error_code renameError;
        if (written) fs::rename(temporary, ScreenshotDir() + kSheetName, renameError);
        EndChild(written && !renameError ? 0 : 1);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace e2e_test
