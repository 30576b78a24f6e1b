#include "shell/CGameApp.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "framework/events/CEventDispatcher.h"
#include "framework/events/EventTypes.h"
#include "framework/files/SaveWriter.h"
#include "framework/platform/LifecycleEntries.h"
#include "services/LocalizeQuery.h"
#include "shell/CSceneMgr.h"
#include "ui/CLocalize.h"

namespace {

// Made at library load; the one line says the library is in.
CGameApp* const kApp = (ve::log("main: game library loaded"), CGameApp::Instance());

void DispatchAppState(unsigned int state)
{
    Korvo::CEventDispatcher::Instance()->Dispatch(Korvo::kEventAppState, state, nullptr);
}

}  // namespace

CGameApp* CGameApp::Instance()
{
    static CGameApp app;
    return &app;
}

void CGameApp::initGLContextAttrs()
{
    ve::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    ve::View::setGLContextAttrs(attrs);
}

bool CGameApp::applicationDidFinishLaunching()
{
    ve::Director* director = ve::Director::getInstance();
    if (!director->hasView()) {
        // The surface's size is already the director's frame size.
        const ve::Size surface = director->getView()->getFrameSize();
        auto* view = new ve::View(kViewName);
        view->setFrameSize(surface.width, surface.height);
        director->setView(view);
    }
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60.0);
    ve::View* view = director->getView();
    const ve::Size& frame = view->getFrameSize();
    const long width = static_cast<long>(frame.width), height = static_cast<long>(frame.height);
    if (height < width)
        view->setDesignResolutionSize(kLongSide, kShortSide);
    else
        view->setDesignResolutionSize(kShortSide, kLongSide);

    DispatchAppState(0);

    // The services below the toolkit ask the localisation through this query.
    Korvo::LocalizeQuery::Set([] { return CLocalize::Instance()->IsLocalize(); });

    CSceneMgr::Instance()->Run();
    return true;
}

void CGameApp::applicationDidEnterBackground()
{
    ve::Director::getInstance()->stopAnimation();
    DispatchAppState(1);  // an open play scene hands its save to the writer
    {
        SaveWriter::Batch batch;  // the storage file is written after the save
        CSceneMgr::Instance()->Pause();
    }
    // The app may be ended at any moment once in the background: return only
    // when every file is on the disk.
    SaveWriter::Drain();
}

void CGameApp::applicationWillEnterForeground()
{
    ve::Director::getInstance()->startAnimation();
    DispatchAppState(0);
    CSceneMgr::Instance()->Resume();
}

extern "C" {

bool vestroApplicationDidFinishLaunching(void)
{
    // Running the application: the context attributes first, then the launch.
    CGameApp::Instance()->initGLContextAttrs();
    return CGameApp::Instance()->applicationDidFinishLaunching();
}

void vestroApplicationDidEnterBackground(void) { CGameApp::Instance()->applicationDidEnterBackground(); }

void vestroApplicationWillEnterForeground(void) { CGameApp::Instance()->applicationWillEnterForeground(); }
}
