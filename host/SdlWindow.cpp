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

void SDLCALL pullMixer(void*, Uint8* stream, int len)
{
    ve::AudioEngine::mix(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float) * 2));
}

}  // namespace

struct SdlWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureW = 0, textureH = 0;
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

    void present()
    {
        ve::Renderer* r = ve::Director::getInstance()->getRenderer();
        if (r->width() <= 0 || r->height() <= 0) return;
        if (!texture || textureW != r->width() || textureH != r->height()) {
            if (texture) SDL_DestroyTexture(texture);
            texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, r->width(),
                                        r->height());
            textureW = r->width();
            textureH = r->height();
            if (!texture) return;
        }
        SDL_UpdateTexture(texture, nullptr, r->pixels(), r->width() * 4);
        // Drawn in output pixels, which differ from window points on a
        // high-density screen; the letterbox is the same shape in both.
        int ow = 1, oh = 1;
        if (SDL_GetRendererOutputSize(renderer, &ow, &oh) != 0) SDL_GetWindowSize(window, &ow, &oh);
        const Letterbox box = place(ow, oh);
        const SDL_Rect target{static_cast<int>(box.x + 0.5f), static_cast<int>(box.y + 0.5f),
                              static_cast<int>(box.width + 0.5f), static_cast<int>(box.height + 0.5f)};
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, &target);
        SDL_RenderPresent(renderer);
    }

    void handle(const SDL_Event& e, Host& host)
    {
        float x = 0, y = 0;
        switch (e.type) {
        case SDL_QUIT:
            host.requestClose();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) host.enterBackground();
            else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
                host.enterForeground();
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The drawing context was lost, as a phone's surface can be: make
            // the window's texture again and let the engine and game rebuild theirs.
            if (texture) SDL_DestroyTexture(texture);
            texture = nullptr;
            ve::platform::onRendererRecreated();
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
        default:
            break;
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
    if (_impl->texture) SDL_DestroyTexture(_impl->texture);
    if (_impl->renderer) SDL_DestroyRenderer(_impl->renderer);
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
    _impl->window = SDL_CreateWindow("Vestro", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (_impl->window) _impl->renderer = SDL_CreateRenderer(_impl->window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (_impl->window && !_impl->renderer) _impl->renderer = SDL_CreateRenderer(_impl->window, -1, 0);
    if (!_impl->window || !_impl->renderer) {
        error = std::string("no window: ") + SDL_GetError();
        return false;  // the destructor tidies up
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_StopTextInput();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(_impl->renderer, &info);
    ve::platform::logLine("window " + std::to_string(width) + "x" + std::to_string(height) + " (" +
                          SDL_GetCurrentVideoDriver() + ", " + (info.name ? info.name : "?") + ")");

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
    if (!_impl || !_impl->renderer) return;
    Impl* impl = _impl;
    host.setToastHandler([impl](const std::string& text) { impl->toast.show(text); });
    host.setFrameSizeHandler([impl](int width, int height) { SDL_SetWindowSize(impl->window, width, height); });
    host.setKeyboardHandler([](bool visible) {
        if (visible) SDL_StartTextInput();
        else SDL_StopTextInput();
    });

    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 period = frequency / Host::kFramesPerSecond;
    Uint64 due = SDL_GetPerformanceCounter();
    while (!host.exitRequested() && (maxFrames < 0 || host.frameCount() < maxFrames)) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) impl->handle(e, host);
        if (host.exitRequested()) break;
        if (script) script->beforeFrame(host);
        host.frame();
        impl->toast.drawOver(*ve::Director::getInstance()->getRenderer());
        impl->present();

        // Fixed steps of 1/60 s; after a long stall the schedule starts again
        // rather than running a burst of frames.
        due += period;
        Uint64 now = SDL_GetPerformanceCounter();
        if (now < due) SDL_Delay(static_cast<Uint32>((due - now) * 1000 / frequency));
        else if (now - due > frequency / 4) due = now;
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
