// The window's input translation, run on SDL's window-less "dummy" video
// driver with events pushed into its queue.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/input/Touch.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Platform.h"
#include "host/Host.h"
#include "host/SdlWindow.h"
#include "tests/support/TempDir.h"

#if defined(VESTRO_WITH_SDL)
#include <SDL.h>

namespace {

void resetEngine()
{
    ve::Director::getInstance()->reset();
    ve::FileUtils::getInstance()->reset();
    ve::platform::resetHandlers();
}

void push(SDL_Event e)
{
    SDL_PushEvent(&e);
}

SDL_Event mouseButton(Uint32 type, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event key(SDL_Keycode code)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    return e;
}

SDL_Event windowEvent(Uint8 what)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

}  // namespace

TEST(SdlWindow, EventsBecomeTouchesKeysTextAndLifecycle)
{
    resetEngine();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    testsupport::TempDir dir;
    {
        vhost::SdlWindow window;
        std::string error;
        if (!window.open(960, 640, error)) GTEST_SKIP() << "SDL's dummy video driver is missing: " << error;

        vhost::HostOptions options;
        options.dataDir = dir.path() + "data";
        options.assetsDir = dir.path();
        options.width = 960;
        options.height = 640;
        vhost::NativeSide natives;  // no game entries: only the engine's side is looked at
        vhost::Host host(options, vhost::GameLifecycle::defaults(), natives);
        host.setLogSink([](const std::string&) {});
        ASSERT_TRUE(host.start());

        std::vector<std::string> seen;
        auto* touches = ve::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [&](ve::Touch* t, ve::Event*) {
            seen.push_back("began " + std::to_string(int(t->getLocation().x)) + " " +
                           std::to_string(int(t->getLocation().y)));
            return true;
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
        ve::platform::setTextInputHandler([&](const std::string& text) { seen.push_back("text " + text); });

        // Window pixels (y down) -> design units (y up): (100, 40) is (100, 600).
        push(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 40));
        push(mouseButton(SDL_MOUSEBUTTONUP, 120, 40));
        push(key(SDLK_ESCAPE));
        push(key(SDLK_BACKSPACE));
        window.run(host, nullptr, 2);
        EXPECT_EQ(seen, (std::vector<std::string>{"began 100 600", "ended 120 600", "back", "back"}))
            << "the mouse is a finger; Escape and Backspace are the back key";

        seen.clear();
        ve::platform::setKeyboardVisible(true);  // an edit box took the keyboard
        SDL_Event text{};
        text.type = SDL_TEXTINPUT;
        std::snprintf(text.text.text, sizeof text.text.text, "%s", "h\xc3\xa9");
        push(text);
        push(key(SDLK_BACKSPACE));
        push(key(SDLK_RETURN));
        window.run(host, nullptr, 4);
        EXPECT_EQ(seen, (std::vector<std::string>{"text h\xc3\xa9", "text \b", "text \n"}))
            << "while editing, typed text, Backspace and Enter go to the edit box";
        ve::platform::setKeyboardVisible(false);

        push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
        window.run(host, nullptr, 6);
        EXPECT_TRUE(host.isInBackground()) << "minimising goes to the background";
        EXPECT_FALSE(ve::Director::getInstance()->isAnimating());
        push(windowEvent(SDL_WINDOWEVENT_RESTORED));
        window.run(host, nullptr, 8);
        EXPECT_FALSE(host.isInBackground()) << "restoring comes back to the foreground";
        EXPECT_TRUE(ve::Director::getInstance()->isAnimating());

        SDL_Event quit{};
        quit.type = SDL_QUIT;
        push(quit);
        window.run(host, nullptr, 100);
        EXPECT_TRUE(host.exitRequested()) << "closing the window ends the program";
        EXPECT_LT(host.frameCount(), 100) << "the run stops at once";
    }
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
    resetEngine();
}

#endif
