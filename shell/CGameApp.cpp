#include "shell/CGameApp.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "framework/events/CEventDispatcher.h"
#include "framework/events/EventTypes.h"
#include "framework/files/SaveWriter.h"
#include "host/GameLifecycle.h"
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

bool CGameApp::applicationDidFinishLaunching()
{
    // The director always has a view here: the platform made it with the surface.
    ve::Director* director = ve::Director::getInstance();
    director->setAnimationInterval(1.0 / 60.0);
    ve::View* view = director->getView();
    const ve::Size& frame = view->getFrameSize();
    const long width = static_cast<long>(frame.width), height = static_cast<long>(frame.height);
    if (height < width) view->setDesignResolutionSize(kLongSide, kShortSide);
    else view->setDesignResolutionSize(kShortSide, kLongSide);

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

bool vestroApplicationDidFinishLaunching(void) { return CGameApp::Instance()->applicationDidFinishLaunching(); }

void vestroApplicationDidEnterBackground(void) { CGameApp::Instance()->applicationDidEnterBackground(); }

void vestroApplicationWillEnterForeground(void) { CGameApp::Instance()->applicationWillEnterForeground(); }
}
