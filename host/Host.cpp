#include "host/Host.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <thread>

#include <filesystem>
#include <system_error>
#include <utility>

#include "BuildSettings.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "framework/platform/Globaldef.h"
#include "framework/platform/NativeEntries.h"
#include "host/MusicFolder.h"

namespace fs = std::filesystem;

namespace vhost {

namespace {

enum TouchPhase { kBegin, kMove, kEnd, kCancel };

volatile std::sig_atomic_t g_closeSignal = 0;

extern "C" void onCloseSignal(int) { g_closeSignal = 1; }

std::string absoluteDir(const std::string& path)
{
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    std::string s = (ec ? fs::path(path) : p.lexically_normal()).string();
    if (s.empty() || s.back() != '/') s += '/';
    return s;
}

std::string absolutePath(const std::string& path)
{
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    return ec ? path : p.lexically_normal().string();
}

}  // namespace

void installCloseSignals()
{
    struct sigaction action {};
    action.sa_handler = &onCloseSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a sleep or wait for events returns early, so the loop
    // sees the flag within a frame.
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool closeSignalled() { return g_closeSignal != 0; }

void clearCloseSignal() { g_closeSignal = 0; }

NativeSide NativeSide::framework()
{
    NativeSide n;
    n.setEnvironment = &::nativeSetEnviroment;
    n.setScreenSize = &::nativeSetScreenSize;
    n.onMessage = &::nativeOnMessage;
    n.setServerBase = &::nativeSetServerBase;
    return n;
}

Host::Host(HostOptions options, GameLifecycle lifecycle, NativeSide natives)
    : _options(std::move(options)), _lifecycle(lifecycle), _natives(std::move(natives))
{
    if (!_options.imagePath.empty()) _chosenImage = absolutePath(_options.imagePath);
}

Host::~Host()
{
    if (_started) {
        ve::platform::setMessageBoxHandler({});
        ve::platform::setKeyboardVisibleHandler({});
    }
    if (_lockFd >= 0) ::close(_lockFd);
}

void Host::log(const std::string& line)
{
    if (_log)
        _log(line);
    else
        ve::platform::logLine(line);
}

bool Host::start()
{
    if (_started) return false;
    _started = true;

    // The phone gives an app two folders: shared external storage and its
    // own private files. Both live under the data folder here.
    std::string data = absoluteDir(_options.dataDir);
    {
        // One host a data folder, as a phone runs one instance of an app:
        // two would write the same pictures and saves. The system drops a
        // flock when the process ends, however it ends, so a crash leaves no
        // stale lock. The file lies beside the game's folders, where neither
        // the game nor its sweep of temporary files looks.
        std::error_code ec;
        fs::create_directories(data, ec);
        const std::string lock = data + kDataLockName;
        _lockFd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (_lockFd < 0) {
            log("cannot open the lock file " + lock + ": " + std::strerror(errno));
            return false;
        }
        if (::flock(_lockFd, LOCK_EX | LOCK_NB) != 0) {
            const bool held = errno == EWOULDBLOCK;
            log(held ? "the data folder " + data + " is in use by another running vestro; close that one first"
                     : "cannot lock the data folder " + data + ": " + std::strerror(errno));
            ::close(_lockFd);
            _lockFd = -1;
            return false;
        }
    }
    _externalDir = data + "external/";
    _writableDir = data + "writable/";
    for (const std::string& dir : {_externalDir, _writableDir}) {
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (ec) log("cannot create the folder " + dir + ": " + ec.message());
    }

    ve::platform::setMessageBoxHandler(
        [this](const std::string& text, const std::string& title) { onMessageBox(text, title); });
    ve::platform::setKeyboardVisibleHandler([this](bool visible) {
        _keyboardVisible = visible;
        if (_keyboard) _keyboard(visible);
    });

    ve::FileUtils* files = ve::FileUtils::getInstance();
    std::string assets = absoluteDir(_options.assetsDir.empty() ? BuildSettings::kAssetsDir : _options.assetsDir);
    if (!fs::is_directory(assets + "Resources")) log("no Resources/ folder in the assets folder " + assets);
    files->setAssetsRoot(assets);
    files->setWritablePath(_writableDir);

    std::vector<std::string> ids = _options.userIds;
    if (ids.empty()) ids.push_back(BuildSettings::kDefaultUserId);
    std::string joined;
    for (size_t i = 0; i < ids.size(); ++i) joined += (i ? "\x01\x02" : "") + ids[i];
    std::string language = _options.language.empty() ? languageFromEnvironment() : _options.language;
    if (_natives.setEnvironment)
        _natives.setEnvironment(_externalDir.c_str(), _writableDir.c_str(), kPackageName, joined.c_str(),
                                language.c_str());

    // The surface comes first on the phone: the view has its frame size
    // before the game hears of the screen size and launches.
    _width = _options.width;
    _height = _options.height;
    ve::Director* director = ve::Director::getInstance();
    director->getView()->setFrameSize(static_cast<float>(_width), static_cast<float>(_height));
    director->onFrameSizeChanged();
    // A desktop has cores to spare: the frame is drawn in bands on up to four threads.
    director->getRenderer()->setBandThreads(int(std::min(4u, std::max(1u, std::thread::hardware_concurrency()))));
    if (_natives.setScreenSize) _natives.setScreenSize(_width, _height, 0);

    if (!_options.server.empty() && _natives.setServerBase) {
        _natives.setServerBase(_options.server.c_str());
        log("servers: " + _options.server);
    }
    log("start " + std::to_string(_options.width) + "x" + std::to_string(_options.height) + ", language " + language +
        ", data " + data + ", assets " + assets);
    if (_lifecycle.didFinishLaunching == &defaultDidFinishLaunching) log("no game lifecycle: an empty scene");
    bool launched = _lifecycle.didFinishLaunching ? _lifecycle.didFinishLaunching() : false;
    if (!launched) log("the launch failed");
    // The phone's side lets the splash end once the library has launched.
    else
        answer(kEventSplashMayEnd, 0, "");
    return launched;
}

void Host::frame()
{
    if (_closed) return;
    // Answers are handed over between frames, as the phone's side posts them;
    // the game's dispatcher delivers them in the frame after.
    std::vector<Answer> answers;
    answers.swap(_answers);
    for (const Answer& a : answers)
        if (_natives.onMessage) _natives.onMessage(a.type, a.param, a.text.c_str());

    const float dt = 1.0f / kFramesPerSecond;
    ve::Director::getInstance()->mainLoop(dt);
    if (!ve::AudioEngine::isOutputPulled()) ve::AudioEngine::advance(dt);
    ++_frames;
}

void Host::touch(int phase, int id, float x, float y)
{
    ve::View* view = ve::Director::getInstance()->getView();
    switch (phase) {
    case kBegin: view->handleTouchesBegin(1, &id, &x, &y); break;
    case kMove: view->handleTouchesMove(1, &id, &x, &y); break;
    case kEnd: view->handleTouchesEnd(1, &id, &x, &y); break;
    default: view->handleTouchesCancel(1, &id, &x, &y); break;
    }
}

void Host::touchBegin(int id, float x, float y) { touch(kBegin, id, x, y); }
void Host::touchMove(int id, float x, float y) { touch(kMove, id, x, y); }
void Host::touchEnd(int id, float x, float y) { touch(kEnd, id, x, y); }
void Host::touchCancel(int id, float x, float y) { touch(kCancel, id, x, y); }

void Host::pinch(float x, float y, float factor)
{
    const int a = kPinchFirstId;
    const int b = kPinchFirstId + 1;
    // The first finger rests on the pointer, so it takes what a finger there
    // would (on an empty spot of a board: nothing); the second lands well
    // beyond the game's nearness test for fingers and does the zooming.
    const float side = x + kPinchSpan <= static_cast<float>(_width) ? 1.0f : -1.0f;
    touchBegin(a, x, y);
    touchBegin(b, x + side * kPinchSpan, y);
    const int steps = 4;
    for (int i = 1; i <= steps; ++i) {
        const float f = 1 + (factor - 1) * static_cast<float>(i) / steps;
        touchMove(b, x + side * kPinchSpan * f, y);
    }
    touchEnd(b, x + side * kPinchSpan * factor, y);
    touchEnd(a, x, y);
}

void Host::wheel(float x, float y, int notches)
{
    if (notches != 0) pinch(x, y, std::pow(kWheelStep, static_cast<float>(notches)));
}

ve::Vec2 Host::designToWindow(const ve::Vec2& design) const
{
    return ve::Director::getInstance()->getView()->designToWindow(design);
}

void Host::backKey()
{
    ve::View* view = ve::Director::getInstance()->getView();
    view->handleKey(ve::KeyCode::BACK, true);
    view->handleKey(ve::KeyCode::BACK, false);
}

void Host::textInput(const std::string& utf8) { ve::platform::textInput(utf8); }

void Host::enterBackground()
{
    if (_background) return;
    _background = true;
    log("background");
    if (_lifecycle.didEnterBackground) _lifecycle.didEnterBackground();
}

void Host::close()
{
    if (_closed) return;
    enterBackground();
    _closed = true;
    log("closed");
}

void Host::enterForeground()
{
    if (!_background) return;
    _background = false;
    log("foreground");
    if (_lifecycle.willEnterForeground) _lifecycle.willEnterForeground();
}

void Host::setChosenImage(const std::string& path)
{
    _chosenImage = path.empty() ? std::string() : absolutePath(path);
    if (_imageRequested && !_chosenImage.empty()) answerImageRequest();
}

bool Host::saveScreenshot(const std::string& path)
{
    ve::Renderer* renderer = ve::Director::getInstance()->getRenderer();
    if (!renderer || renderer->width() <= 0 || renderer->height() <= 0 || _frames == 0) {
        log("screenshot skipped: no frame drawn yet (" + path + ")");
        return false;
    }
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (!renderer->savePNG(path)) {
        log("screenshot failed: cannot write " + path);
        return false;
    }
    log("screenshot " + path);
    return true;
}

void Host::turnScreen()
{
    // The phone turns to the orientation of the game's landscape option and
    // reports the new size; the game switches its view itself.
    const bool wide = _width > _height;
    if (wide == Globaldef::IsLandscape()) return;
    std::swap(_width, _height);
    log("screen turned to " + std::to_string(_width) + "x" + std::to_string(_height));
    if (_frameSize) _frameSize(_width, _height);
    if (_natives.setScreenSize) _natives.setScreenSize(_width, _height, 0);
}

void Host::answer(int type, int param, const std::string& text) { _answers.push_back(Answer{type, param, text}); }

void Host::answerImageRequest()
{
    _imageRequested = false;
    // Orientation code 0: the desktop's pictures need no turning.
    answer(kEventImageChosen, 0, _chosenImage);
    log("chosen image " + _chosenImage);
}

void Host::onMessageBox(const std::string& text, const std::string& title)
{
    if (title != kCommandTitle) {
        log("message box [" + printable(title) + "] " + printable(text));
        return;
    }
    onCommand(parseCommand(text));
}

void Host::onCommand(const HostCommand& command)
{
    log(describeCommand(command));
    const std::string& name = command.name;
    if (name == "exit") {
        _exit = true;
    } else if (name == "choose_image") {
        // Without a picture the request waits, as a chooser left open does;
        // a script's choose_image answers it later.
        _imageRequested = true;
        if (!_chosenImage.empty())
            answerImageRequest();
        else
            log("choose_image waits for a picture (--image or the script's choose_image)");
    } else if (name == "applist") {
        // Nothing of the maker's is installed on the desktop: a valid, empty list.
        answer(kEventInstalledApps, 1, "");
    } else if (name == "get_musiclist") {
        // Without --music the device has no tracks: a valid, empty list.
        MusicListAnswer tracks;
        if (!_options.musicDir.empty()) tracks = musicListOfFolder(_options.musicDir);
        answer(kEventMusicList, tracks.count, tracks.text);
    } else if (name == "change_oritation") {
        turnScreen();
    } else if (name == "analytics_page") {
        _page = command.value(0);
    } else if (name == "toast") {
        log("toast " + printable(command.value(0)));
        if (_toast) _toast(command.value(0));
    }
}

}  // namespace vhost
