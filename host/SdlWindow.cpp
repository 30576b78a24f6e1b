#include "host/SdlWindow.h"

#include <cmath>
#include <cstdlib>

#include "host/Host.h"
#include "host/ScriptPlayer.h"

#if defined(VESTRO_WITH_SDL)

#include <SDL.h>

#include <map>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "host/Letterbox.h"
#include "host/ToastOverlay.h"

namespace vhost {

namespace {

// Mouse touches use id 0; fingers of a touch screen get ids from 1 up.
constexpr int kMouseTouchId = 0;
// Minimised, the loop sleeps on the window's events, waking this often to
// see the end asked for.
constexpr int kBackgroundWakeMs = 100;

void SDLCALL pullMixer(void*, Uint8* stream, int len)
{
    ve::AudioEngine::mix(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float) * 2));
}

}  // namespace

struct SdlWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_Surface* frame = nullptr;   // the renderer's frame buffer, not copied
    SDL_Surface* scaled = nullptr;  // the frame in the window's format, for a resized window
    bool needsPresent = true;       // the window lost its picture (shown, exposed, resized)
    bool toastShown = false;        // a toast was drawn over the last frame
    SDL_AudioDeviceID audio = 0;
    bool mouseDown = false;
    std::map<SDL_FingerID, int> fingers;
    int nextFinger = 1;
    ToastOverlay toast;

    /** The frame's place in a window of the given size. A resized window
     *  keeps the frame's shape (bars fill the rest); the game never hears of
     *  the new size, so its screen is not rebuilt. */
    static Letterbox place(int windowW, int windowH)
    {
        ve::Renderer* r = ve::Director::getInstance()->getRenderer();
        return Letterbox::fit(r->width(), r->height(), windowW, windowH);
    }

    /** Window points (the window may be resized) -> frame pixels, through
     *  the same letterbox the picture is drawn in. */
    void toFrame(float wx, float wy, float& fx, float& fy) const
    {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        place(ww, wh).toFrame(wx, wy, fx, fy);
    }

    /** Shows the frame buffer through the window's own surface: one
     *  conversion into the window's pixels and the window system's upload.
     *  Without a GPU (an X server in software), 60 frames of 640 x 960 a
     *  second cost 5 % of a core and 13 MB this way, against 45 % and 104 MB
     *  for a streaming texture through a renderer (software GL) and 8 % and
     *  15 MB through the software renderer. */
    void present()
    {
        needsPresent = false;
        ve::Renderer* r = ve::Director::getInstance()->getRenderer();
        if (r->width() <= 0 || r->height() <= 0) return;
        SDL_Surface* out = SDL_GetWindowSurface(window);  // made again after a resize
        if (!out) return;
        const uint8_t* pixels = r->pixels();
        if (!frame || frame->w != r->width() || frame->h != r->height() || frame->pixels != pixels) {
            SDL_FreeSurface(frame);
            frame = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels), r->width(), r->height(), 32,
                                                       r->width() * 4, SDL_PIXELFORMAT_RGBA32);
            if (!frame) return;
            SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
        }
        // Window pixels, which differ from window points on a high-density
        // screen; the letterbox is the same shape in both.
        const Letterbox box = place(out->w, out->h);
        SDL_Rect target{static_cast<int>(box.x + 0.5f), static_cast<int>(box.y + 0.5f),
                        static_cast<int>(box.width + 0.5f), static_cast<int>(box.height + 0.5f)};
        if (target.w == frame->w && target.h == frame->h) {
            if (target.x > 0 || target.y > 0) SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, 0, 0, 0));
            SDL_BlitSurface(frame, nullptr, out, &target);
        } else {
            // Scaled smoothly, as a texture would be: the linear stretch
            // wants both sides in the window's format.
            if (!scaled || scaled->w != frame->w || scaled->h != frame->h ||
                scaled->format->format != out->format->format) {
                SDL_FreeSurface(scaled);
                scaled = SDL_CreateRGBSurfaceWithFormat(0, frame->w, frame->h, 32, out->format->format);
            }
            SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, 0, 0, 0));
            const bool smooth = scaled && SDL_BlitSurface(frame, nullptr, scaled, nullptr) == 0 &&
                                SDL_SoftStretchLinear(scaled, nullptr, out, &target) == 0;
            if (!smooth) SDL_BlitScaled(frame, nullptr, out, &target);
        }
        SDL_UpdateWindowSurface(window);
    }

    void handle(const SDL_Event& e, Host& host)
    {
        float x = 0, y = 0;
        switch (e.type) {
        case SDL_QUIT: host.requestClose(); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                host.enterBackground();
            else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
                host.enterForeground();
            // The frame may be unchanged, but the window has lost its picture.
            if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                needsPresent = true;
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The drawing context was lost, as a phone's surface can be: let
            // the engine and game rebuild their textures.
            ve::platform::onRendererRecreated();
            needsPresent = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            toFrame(static_cast<float>(e.button.x), static_cast<float>(e.button.y), x, y);
            mouseDown = true;
            host.touchBegin(kMouseTouchId, x, y);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) break;
            toFrame(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), x, y);
            host.touchMove(kMouseTouchId, x, y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown) break;
            toFrame(static_cast<float>(e.button.x), static_cast<float>(e.button.y), x, y);
            mouseDown = false;
            host.touchEnd(kMouseTouchId, x, y);
            break;
        case SDL_MOUSEWHEEL: {
            // The wheel pinches around the pointer (a double click already
            // arrives as two taps, which the game reads as a double tap).
            if (e.wheel.which == SDL_TOUCH_MOUSEID || e.wheel.y == 0 || mouseDown) break;
            int wx = 0, wy = 0;
            SDL_GetMouseState(&wx, &wy);
            toFrame(wx, wy, x, y);
            host.wheel(x, y, e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions come as fractions of the window.
            int ww = 1, wh = 1;
            SDL_GetWindowSize(window, &ww, &wh);
            toFrame(e.tfinger.x * ww, e.tfinger.y * wh, x, y);
            if (e.type == SDL_FINGERDOWN) {
                int id = nextFinger++;
                if (nextFinger <= 0) nextFinger = 1;
                fingers[e.tfinger.fingerId] = id;
                host.touchBegin(id, x, y);
                break;
            }
            auto it = fingers.find(e.tfinger.fingerId);
            if (it == fingers.end()) break;
            if (e.type == SDL_FINGERMOTION) {
                host.touchMove(it->second, x, y);
            } else {
                host.touchEnd(it->second, x, y);
                fingers.erase(it);
            }
            break;
        }
        case SDL_KEYDOWN: {
            SDL_Keycode key = e.key.keysym.sym;
            // While an edit box has the keyboard, Backspace and Enter edit;
            // otherwise Backspace is the back key, as Escape always is.
            if (host.isKeyboardVisible() && (key == SDLK_BACKSPACE || key == SDLK_RETURN || key == SDLK_KP_ENTER)) {
                host.textInput(key == SDLK_BACKSPACE ? "\b" : "\n");
            } else if ((key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) && !e.key.repeat) {
                host.backKey();
            }
            break;
        }
        case SDL_TEXTINPUT:
            if (host.isKeyboardVisible()) host.textInput(e.text.text);
            break;
        default: break;
        }
    }
};

bool SdlWindow::displayAvailable()
{
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v != nullptr && *v != '\0';
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

SdlWindow::~SdlWindow()
{
    if (!_impl) return;
    if (_impl->audio) {
        SDL_CloseAudioDevice(_impl->audio);
        ve::AudioEngine::setOutputPulled(false);
    }
    SDL_FreeSurface(_impl->frame);
    SDL_FreeSurface(_impl->scaled);
    if (_impl->window) SDL_DestroyWindow(_impl->window);
    SDL_Quit();
    delete _impl;
}

bool SdlWindow::open(int width, int height, std::string& error)
{
    if (_impl) return true;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no window: ") + SDL_GetError();
        return false;
    }
    _impl = new Impl();
    // The window's surface as the window system's own shared memory, not a
    // texture of a GL renderer (which a software GL stack makes costly);
    // an SDL_FRAMEBUFFER_ACCELERATION in the environment still wins.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    _impl->window = SDL_CreateWindow("Vestro", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_impl->window || !SDL_GetWindowSurface(_impl->window)) {
        error = std::string("no window: ") + SDL_GetError();
        return false;  // the destructor tidies up
    }
    SDL_StopTextInput();
    ve::platform::logLine("window " + std::to_string(width) + "x" + std::to_string(height) + " (" +
                          SDL_GetCurrentVideoDriver() + ", window surface)");

    // Sound is optional: without a device the audio clock follows the frames.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        SDL_AudioSpec want{};
        want.freq = ve::AudioEngine::kOutputRate;
        want.format = AUDIO_F32SYS;
        want.channels = ve::AudioEngine::kOutputChannels;
        want.samples = 1024;
        want.callback = &pullMixer;
        _impl->audio = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (_impl->audio) {
            ve::AudioEngine::setOutputPulled(true);
            SDL_PauseAudioDevice(_impl->audio, 0);
        } else {
            ve::platform::logLine(std::string("no sound device: ") + SDL_GetError());
        }
    } else {
        ve::platform::logLine(std::string("no sound: ") + SDL_GetError());
    }
    return true;
}

void SdlWindow::run(Host& host, ScriptPlayer* script, long long maxFrames)
{
    if (!_impl || !_impl->window) return;
    Impl* impl = _impl;
    host.setToastHandler([impl](const std::string& text) { impl->toast.show(text); });
    host.setFrameSizeHandler([impl](int width, int height) { SDL_SetWindowSize(impl->window, width, height); });
    host.setKeyboardHandler([](bool visible) {
        if (visible)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    });

    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 period = frequency / Host::kFramesPerSecond;
    Uint64 due = SDL_GetPerformanceCounter();
    ve::Director* director = ve::Director::getInstance();
    while (!host.exitRequested() && (maxFrames < 0 || host.frameCount() < maxFrames)) {
        SDL_Event e;
        // Minimised (no script step waiting): nothing is drawn or presented,
        // the loop sleeps on the window's events.
        if (host.isInBackground() && (!script || script->finished())) {
            if (SDL_WaitEventTimeout(&e, kBackgroundWakeMs)) impl->handle(e, host);
            due = SDL_GetPerformanceCounter();
        }
        while (SDL_PollEvent(&e)) impl->handle(e, host);
        if (host.exitRequested()) break;
        if (script) script->beforeFrame(host);
        // A toast lies over the frame: the frame is drawn again under it
        // while it shows, and once more to take it away.
        const bool toast = impl->toast.visible();
        if (toast || impl->toastShown) director->markFrameChanged();
        impl->toastShown = toast;
        host.frame();
        // An unchanged frame is neither drawn nor presented.
        if (director->frameChanged()) {
            impl->toast.drawOver(*director->getRenderer());
            impl->needsPresent = true;
        }
        if (impl->needsPresent && !(SDL_GetWindowFlags(impl->window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)))
            impl->present();

        // Fixed steps of 1/60 s; after a long stall the schedule starts again
        // rather than running a burst of frames.
        due += period;
        Uint64 now = SDL_GetPerformanceCounter();
        if (now < due)
            SDL_Delay(static_cast<Uint32>((due - now) * 1000 / frequency));
        else if (now - due > frequency / 4)
            due = now;
    }
    host.setToastHandler({});
    host.setFrameSizeHandler({});
    host.setKeyboardHandler({});
}

}  // namespace vhost

#else  // no SDL2 in this build

namespace vhost {

bool SdlWindow::displayAvailable() { return false; }
SdlWindow::~SdlWindow() = default;
bool SdlWindow::open(int, int, std::string& error)
{
    error = "no window: built without SDL2";
    return false;
}
void SdlWindow::run(Host&, ScriptPlayer*, long long) {}

}  // namespace vhost

#endif
