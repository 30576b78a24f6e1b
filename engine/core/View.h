#pragma once
// The window: frame size in pixels, the design resolution (exact fit: x and y
// scaled separately) and the host's input entries. Main thread only.

#include <map>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/input/EventListenerKeyboard.h"

namespace ve {

class Touch;

/** The drawing-context attributes an application asks of the platform's GL
 *  surface, in bits per channel and samples. The software renderer needs none
 *  of them; they are kept and reported as asked. All 0 until set. */
struct GLContextAttrs {
    int redBits = 0;
    int greenBits = 0;
    int blueBits = 0;
    int alphaBits = 0;
    int depthBits = 0;
    int stencilBits = 0;
    int multisamplingCount = 0;
};

class View {
public:
    /** Frame and design size both 960x640 until set; an unnamed view. */
    View();
    /** A view of that name (the window's title on a desktop). */
    explicit View(std::string name);
    ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    const std::string& getViewName() const { return _name; }

    /** The attributes for the surfaces made from now on (before the view is
     *  made, as a platform asks them). */
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    /** The window size in pixels (values below 1 count as 1). */
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return _frameSize; }
    /** The design resolution; the whole design area fills the frame. */
    void setDesignResolutionSize(float width, float height);
    const Size& getDesignResolutionSize() const { return _designSize; }
    /** Pixels per design unit. */
    float getScaleX() const { return _frameSize.width / _designSize.width; }
    float getScaleY() const { return _frameSize.height / _designSize.height; }
    /** With exact fit the whole design area is visible. */
    Size getVisibleSize() const { return _designSize; }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }

    /** Window pixels (y down, origin top-left) -> design units (y up, origin bottom-left). */
    Vec2 windowToDesign(const Vec2& pixels) const;
    /** Design units -> window pixels (the inverse of windowToDesign). */
    Vec2 designToWindow(const Vec2& design) const;
    /** The design -> frame-buffer transform for the renderer (y flipped). */
    AffineTransform getDesignToFrameTransform() const;

    // ---- host input, window pixels; touches go to the director's dispatcher ----
    /** New fingers; an id already down is ignored. */
    void handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[]);
    /** Moves of fingers that are down; unknown ids are ignored. */
    void handleTouchesMove(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesCancel(int count, const int ids[], const float xs[], const float ys[]);
    /** A key went down (pressed) or up. */
    void handleKey(KeyCode code, bool pressed);
    /** Number of fingers down. */
    size_t getActiveTouchCount() const { return _touches.size(); }
    /** Forgets every finger without telling anyone (Director::reset). */
    void dropAllTouches();

private:
    void finishTouches(int count, const int ids[], const float xs[], const float ys[], bool cancelled);

    std::string _name;
    Size _frameSize;
    Size _designSize;
    std::map<int, Touch*> _touches;  // retained
};

}  // namespace ve
