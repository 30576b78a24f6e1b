#include "host/HostRun.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/platform/Platform.h"
#include "host/ScriptPlayer.h"
#include "host/SdlWindow.h"

namespace vhost {

int runProgram(int argc, const char* const argv[], const ScriptRobot* robot)
{
    HostOptions options;
    std::string error;
    if (!parseHostOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "vestro: %s\n%s", error.c_str(), hostUsage().c_str());
        return kExitUsage;
    }
    if (options.help) {
        std::fputs(hostUsage().c_str(), stdout);
        return kExitOk;
    }
    installCloseSignals();
    return runHost(options, GameLifecycle::fromGame(), NativeSide::framework(), true, robot);
}

int runHost(const HostOptions& options, GameLifecycle lifecycle, NativeSide natives, bool allowWindow,
            const ScriptRobot* robot)
{
    std::unique_ptr<ScriptPlayer> player;
    if (!options.scriptPath.empty()) {
        Script script;
        std::string error;
        if (!loadScript(options.scriptPath, script, error)) {
            ve::platform::logLine(error);
            return kExitUsage;
        }
        player = std::make_unique<ScriptPlayer>(std::move(script), robot);
    }

    // The window comes first: on the phone the surface exists before the launch.
    std::unique_ptr<SdlWindow> window;
    if (allowWindow && !options.headless && SdlWindow::displayAvailable()) {
        window = std::make_unique<SdlWindow>();
        std::string error;
        if (!window->open(options.width, options.height, error)) {
            ve::platform::logLine(error + "; running headless");
            window.reset();
        }
    }

    Host host(options, lifecycle, std::move(natives));
    int code = kExitOk;
    if (!host.start()) {
        code = kExitFailed;
    } else if (window) {
        window->run(host, player.get(), options.framesGiven ? options.frames : -1);
    } else {
        while (!host.exitRequested()) {
            bool framesDone = host.frameCount() >= options.frames;
            if (player) {
                bool needsFrame = player->beforeFrame(host);
                if (!needsFrame && player->finished() && (!options.framesGiven || framesDone)) break;
            } else if (framesDone) {
                break;
            }
            host.frame();
            // A breath a frame for the game's own threads (sheet loading,
            // downloads), which a phone's real frame time leaves them.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // The window's close, a signal or the game's "exit": the game goes to the
    // background as a phone's app does before the system ends it, so its
    // save and play time are written; no frame runs after.
    if (code != kExitFailed && host.exitRequested()) host.close();
    if (player && player->failures() > 0) code = kExitFailed;
    if (code == kExitOk && !options.screenshotPath.empty() && !host.saveScreenshot(options.screenshotPath))
        code = kExitFailed;
    if (host.exitRequested()) ve::platform::logLine("exit");

    ve::Director::getInstance()->end();
    window.reset();
    ve::AudioEngine::end();
    return code;
}

}  // namespace vhost
