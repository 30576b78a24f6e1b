// CGameApp: the game's application object. It carries the three lifecycle calls
// that the platform makes (framework/platform/LifecycleEntries.h): the launch, going to the
// background and coming back. Everything else starts from the scene manager,
// which the launch creates and runs. Main thread only.
#pragma once

class CGameApp {
public:
    // The design resolution: landscape when the frame is wider than high
    // (compared in whole pixels), else portrait.
    static constexpr int kLongSide = 960;
    static constexpr int kShortSide = 640;
    // The name of the view the launch makes where the platform made none.
    static constexpr const char* kViewName = "Vestro";

    // The process-wide object, made when the library is loaded.
    static CGameApp* Instance();

    // Hands the engine's view class the drawing context the game asks for:
    // 8-bit red, green, blue and alpha, 24-bit depth, 8-bit stencil, no
    // multisampling. Called first when the application runs.
    void initGLContextAttrs();
    // A view named "Vestro" when the director has none (it keeps the frame
    // size), the statistics display off,
    // 60 frames a second, the design resolution of the frame's orientation,
    // event 257 with 0, the start-up wiring of the layers, then the scene
    // manager runs. Always true.
    bool applicationDidFinishLaunching();
    // Stops the frame loop, event 257 with 1 (a play scene saves), pauses the
    // scene manager (the storage file), and returns once the save writer has
    // written all of it.
    void applicationDidEnterBackground();
    // Starts the frame loop, event 257 with 0, resumes the scene manager.
    void applicationWillEnterForeground();
};
