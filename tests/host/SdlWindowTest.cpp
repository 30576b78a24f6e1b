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

// The director, the file utilities and the platform handlers are shared by the whole process. The
// listeners and handlers below capture locals of a test by reference, so they must not be called
// once that test is over.
void resetEngine()
{
    ve::Director::getInstance()->reset();
    ve::FileUtils::getInstance()->reset();
    ve::platform::resetHandlers();
}

// SDL copies the event into its queue, so the address of the by-value parameter need not outlive
// the call.
void push(SDL_Event e) { SDL_PushEvent(&e); }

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

// SDL on its dummy drivers and a fresh engine for each case, put back after it
// (also when a case skips).
class SdlWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetEngine();
        // Must be set before a test calls window.open, since SDL picks its driver when its video
        // side starts. The final 1 replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override
    {
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
        resetEngine();
    }

    // A member of the fixture, so the directory outlives the window and the host, which are locals
    // of the test body.
    testsupport::TempDir dir;
};

}  // namespace

TEST_F(SdlWindow, EventsBecomeTouchesKeysTextAndLifecycle)
{
    {
        vhost::SdlWindow window;
        std::string error;
        // The skip returns from the test body at once, so nothing below runs without an open
        // window.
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
            // Returning true takes the touch; the test expects to hear of its end as well.
            return true;
        };
        touches->onTouchEnded = [&](ve::Touch* t, ve::Event*) {
            seen.push_back("ended " + std::to_string(int(t->getLocation().x)) + " " +
                           std::to_string(int(t->getLocation().y)));
        };
        // Registered by a fixed number instead of a scene node, so the test needs no node of its
        // own to receive touches.
        ve::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(touches, -1);
        auto* keys = ve::EventListenerKeyboard::create();
        keys->onKeyPressed = [&](ve::KeyCode code, ve::Event*) {
            if (code == ve::KeyCode::BACK) seen.push_back("back");
        };
        ve::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(keys, -1);
        ve::platform::setTextInputHandler([&](const std::string& text) { seen.push_back("text " + text); });

        // Window pixels (y down) -> design units (y up): (100, 40) is (100, 600).
        push(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 40));
        // The release is 20 pixels to the right of the press, which shows that the end reports its
        // own position and not the one where the touch began.
        push(mouseButton(SDL_MOUSEBUTTONUP, 120, 40));
        push(key(SDLK_ESCAPE));
        push(key(SDLK_BACKSPACE));
        // The last argument is a limit on the host's running frame total, not a number of frames
        // for this call. That is why it grows from run to run: 2, 4, 6, 8.
        window.run(host, nullptr, 2);
        EXPECT_EQ(seen, (std::vector<std::string>{"began 100 600", "ended 120 600", "back", "back"}))
            << "the mouse is a finger; Escape and Backspace are the back key";

        seen.clear();
        // This switch decides where keys go: the Backspace that was the back key above now arrives
        // as the text "\b", and no "back" may appear in the list.
        ve::platform::setKeyboardVisible(true);  // an edit box took the keyboard
        SDL_Event text{};
        text.type = SDL_TEXTINPUT;
        // The event holds its text in a fixed array, so the copy is bounded by the array's size.
        // The two bytes after the h are one accented letter in UTF-8, and both must come through
        // unchanged.
        std::snprintf(text.text.text, sizeof text.text.text, "%s", "h\xc3\xa9");
        push(text);
        push(key(SDLK_BACKSPACE));
        push(key(SDLK_RETURN));
        window.run(host, nullptr, 4);
        EXPECT_EQ(seen, (std::vector<std::string>{"text h\xc3\xa9", "text \b", "text \n"}))
            << "while editing, typed text, Backspace and Enter go to the edit box";
        ve::platform::setKeyboardVisible(false);

        push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
        // Frames are still counted in the background, so the run reaches its limit and returns
        // although the window is minimised.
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
        // The limit lies far above the 8 frames run so far. A total below 100 can therefore only
        // mean that the quit event ended the loop.
        window.run(host, nullptr, 100);
        EXPECT_TRUE(host.exitRequested()) << "closing the window ends the program";
        EXPECT_LT(host.frameCount(), 100) << "the run stops at once";
    }
}

TEST_F(SdlWindow, AResizedWindowKeepsTheFramesShapeAndTapsTheSameDesignPoint)
{
    {
        vhost::SdlWindow window;
        std::string error;
        if (!window.open(960, 640, error)) GTEST_SKIP() << "SDL's dummy video driver is missing: " << error;
        SDL_Window* sdl = nullptr;  // the one window there is, as the user would drag its border
        // SDL numbers windows from 1 upwards, and the window does not give its number here, so the
        // ids are tried in turn. The bound ends the search when there is no window.
        for (Uint32 id = 1; sdl == nullptr && id < 64; ++id) sdl = SDL_GetWindowFromID(id);
        ASSERT_NE(sdl, nullptr) << "the window is found";

        vhost::HostOptions options;
        options.dataDir = dir.path() + "data";
        options.assetsDir = dir.path();
        options.width = 960;  // the window's size: the host starts in portrait otherwise
        options.height = 640;
        vhost::NativeSide natives;
        int screenSizes = 0;
        // Counts the calls only; it has to be in place before the host is built from natives.
        natives.setScreenSize = [&](int, int, int) { ++screenSizes; };
        vhost::Host host(options, vhost::GameLifecycle::defaults(), natives);
        host.setLogSink([](const std::string&) {});
        ASSERT_TRUE(host.start());
        // Starting may itself report a screen size, so later calls are measured against this count
        // and not against zero.
        const int sizesAtStart = screenSizes;

        std::vector<std::string> seen;
        auto* touches = ve::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [&](ve::Touch* t, ve::Event*) {
            // Rounds to the nearest whole unit. Scaling back from the window can give 99.99999,
            // which a plain cast would cut to 99.
            seen.push_back(std::to_string(int(t->getLocation().x + 0.5f)) + " " +
                           std::to_string(int(t->getLocation().y + 0.5f)));
            return true;
        };
        ve::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(touches, -1);

        // The design point (100, 600) (y up) is window point (100, 40) at the
        // start; after each resize it is wherever the letterboxed frame puts it.
        struct Case {
            // For the last row the scale is min(1440 / 960, 800 / 640) = 1.25. The frame is then
            // 1200 x 800 with (1440 - 1200) / 2 = 120 at each side, which puts the tap at 120 +
            // 100 * 1.25 = 245 and 40 * 1.25 = 50.
            int w, h, x, y;
        } cases[] = {
            {960, 640, 100, 40},    // as opened
            {1600, 640, 420, 40},   // wider: bars of 320 on the left and right
            {960, 1000, 100, 220},  // taller: bars of 180 above and below
            {1920, 1280, 200, 80},  // twice the size
            {1440, 800, 245, 50},   // both: scale 1.25, bars of 120 at the sides
        };
        long long frames = 2;
        for (const Case& c : cases) {
            // Resized before the click is pushed, so the click has to be mapped with the new
            // rectangle. Mapping with the previous one would give another design point.
            SDL_SetWindowSize(sdl, c.w, c.h);
            push(mouseButton(SDL_MOUSEBUTTONDOWN, c.x, c.y));
            push(mouseButton(SDL_MOUSEBUTTONUP, c.x, c.y));
            window.run(host, nullptr, frames);
            frames += 2;
        }
        EXPECT_EQ(seen, std::vector<std::string>(5, "100 600"))
            << "a tap lands on the same design point at every window size";
        EXPECT_EQ(screenSizes, sizesAtStart) << "a resize tells the game of no new screen size";
        // The engine's frame keeps its first size; only the rectangle it is shown in changes with
        // the window.
        const ve::Size frame = ve::Director::getInstance()->getView()->getFrameSize();
        EXPECT_EQ(frame.width, 960);
        EXPECT_EQ(frame.height, 640);
    }
}

TEST_F(SdlWindow, OnlyChangedFramesArePresentedAndAMinimisedWindowSleeps)
{
    {
        vhost::SdlWindow window;
        std::string error;
        // The window and the frame are both 96 x 64, so there are no bars and the corner pixel
        // read below belongs to the frame.
        if (!window.open(96, 64, error)) GTEST_SKIP() << "SDL's dummy video driver is missing: " << error;
        SDL_Window* sdl = nullptr;
        for (Uint32 id = 1; sdl == nullptr && id < 64; ++id) sdl = SDL_GetWindowFromID(id);
        ASSERT_NE(sdl, nullptr);

        vhost::HostOptions options;
        options.dataDir = dir.path() + "data";
        options.assetsDir = dir.path();
        options.width = 96;
        options.height = 64;
        vhost::Host host(options, vhost::GameLifecycle::defaults(), vhost::NativeSide());
        host.setLogSink([](const std::string&) {});
        ASSERT_TRUE(host.start());
        ve::Director* director = ve::Director::getInstance();
        window.run(host, nullptr, 2);
        // SDL keeps this surface valid until the window changes size, which this test never does,
        // so the pointer serves to the end.
        SDL_Surface* shown = SDL_GetWindowSurface(sdl);
        ASSERT_NE(shown, nullptr);
        // Black in the surface's own pixel format, so that it can be compared with the raw value
        // in memory.
        const Uint32 black = SDL_MapRGB(shown->format, 0, 0, 0);
        // Reads the top left pixel afresh at each call, as one 32-bit value.
        auto pixel = [&] { return *static_cast<Uint32*>(shown->pixels); };
        EXPECT_NE(pixel(), black) << "the default scene's colour was presented";

        // What the window shows is left alone while nothing changes ...
        SDL_FillRect(shown, nullptr, black);
        // The surface is now black, which serves as a marker: a present would paint over it, so a
        // pixel that is still black proves that none took place.
        const uint64_t drawn = director->getDrawnFrames();
        window.run(host, nullptr, 6);
        EXPECT_EQ(director->getDrawnFrames(), drawn) << "unchanged frames are not drawn";
        EXPECT_EQ(pixel(), black) << "nor presented";
        // ... and presented again when it changes,
        director->setClearColor(ve::Color4B(1, 2, 3, 255));
        window.run(host, nullptr, 7);
        EXPECT_NE(pixel(), black) << "a changed frame is presented";
        // or when the window lost its picture.
        SDL_FillRect(shown, nullptr, black);
        push(windowEvent(SDL_WINDOWEVENT_EXPOSED));
        window.run(host, nullptr, 8);
        // The one extra frame is the colour change above; the exposed event adds none.
        EXPECT_EQ(director->getDrawnFrames(), drawn + 1) << "an exposed window draws nothing new";
        EXPECT_NE(pixel(), black) << "but shows the last frame again";

        // Minimised: nothing drawn or presented; frames come only as the loop
        // wakes on the window's events (or its wake-up timer).
        push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
        // One frame is enough to take the minimise event from the queue. It has to be handled
        // before the surface is blackened again and the clock is read.
        window.run(host, nullptr, 9);
        ASSERT_TRUE(host.isInBackground());
        // Gives the loop a reason to present. Without it the pixel could stay black merely because
        // nothing had changed.
        director->markFrameChanged();
        SDL_FillRect(shown, nullptr, black);
        const Uint32 start = SDL_GetTicks();
        window.run(host, nullptr, 12);
        // Three frames, 9 to 12, at 60 a second would take about 50 ms. No event is waiting, so
        // 150 ms or more means that the loop slept between them.
        EXPECT_GE(SDL_GetTicks() - start, 150u) << "the loop sleeps while minimised";
        EXPECT_EQ(pixel(), black) << "nothing is presented while minimised";
        push(windowEvent(SDL_WINDOWEVENT_RESTORED));
        window.run(host, nullptr, 13);
        EXPECT_NE(pixel(), black) << "restored, the frame is shown again";
    }
}

#endif
