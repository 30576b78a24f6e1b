#pragma once
// A toast as the phone shows one: a short text in a dark box near the bottom
// of the screen for a few seconds, drawn over the game's frame. The window
// draws it into the frame buffer after each of the director's frames.
// Main thread only.

#include <string>

namespace ve {
class Label;
class Renderer;
}  // namespace ve

namespace vhost {

class ToastOverlay {
public:
    /** How long a toast stays, in frames (2.5 s at 60 frames a second). */
    static constexpr int kFrames = 150;

    ToastOverlay() = default;
    ~ToastOverlay();
    ToastOverlay(const ToastOverlay&) = delete;
    ToastOverlay& operator=(const ToastOverlay&) = delete;

    /** Shows text from now on (replacing a toast that still shows). */
    void show(const std::string& text);
    /** Whether a toast shows. */
    bool visible() const { return _framesLeft > 0; }
    /** Draws the toast over the renderer's frame (in the design units of the
     *  director's view) and counts one frame off its time. */
    void drawOver(ve::Renderer& renderer);

private:
    ve::Label* _label = nullptr;  // retained
    int _framesLeft = 0;
};

}  // namespace vhost
