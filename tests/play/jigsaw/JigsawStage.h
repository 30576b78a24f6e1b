#pragma once
// The stage a real jigsaw scene plays on, shared by the scene tests and the
// jigsaw benchmark: the game's environment in a folder of the caller's, a
// 960 x 640 landscape frame shown 1:1 (design units are frame pixels), the play
// sheets, and the choice of a picture of the shipped "Countryside" package.
// Needs the made assets as the engine's files. Main thread only.

#include <string>

#include "data/CGOptions.h"
#include "data/GData.h"
#include "data/PackageInfo.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/io/FileUtils.h"
#include "engine/io/SpriteFrameCache.h"
#include "framework/events/CCallOnEveryFrame.h"
#include "framework/files/Help.h"
#include "framework/platform/CEnviroment.h"
#include "ui/CTipsMgr.h"

namespace jigsaw_test {

// The game's writable files in `folder` (a folder path as the engine takes it) for `user`, landscape,
// the director on a 960 x 640 frame, the per-frame hub scheduled (the director's
// reset drops it), the play sheets loaded and the one-time tips dismissed (they
// would cover the board).
inline void StageLandscape(const std::string& folder, const char* user)
{
    ve::FileUtils::getInstance()->setWritablePath(folder);
    CEnviroment::Instance()->Init(folder.c_str(), folder.c_str(), "com.vestro.puzzle", user, "com.vestro.puzzle", "en");
    if (!CGOptions::Instance()->GetLandscapeMode()) CGOptions::Instance()->ToggleLandscapeMode();
    ve::Director* director = ve::Director::getInstance();
    director->getView()->setFrameSize(960, 640);
    director->getView()->setDesignResolutionSize(960, 640);
    director->onFrameSizeChanged();
    Korvo::CCallOnEveryFrame::Instance()->EnsureScheduled();
    CEnviroment::Instance()->SetScreenSize(960, 640);
    for (const char* sheet : {"ui_common", "ui_play", "ui_text_en"}) {
        ve::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
            Help::GetPlistFileName(std::string(sheet) + ".plist"), Help::GetCryptFileName(std::string(sheet) + ".png"));
    }
    CTipsMgr::Instance()->Dismiss(CTipsMgr::TIPS_LOCK);
    CTipsMgr::Instance()->Dismiss(CTipsMgr::TIPS_REARRANGE);
}

// Picture 1 of the shipped "Countryside" package as the current choice, in the
// jigsaw mode at `side` pieces a side; paramEx: the piece-rotation option.
inline void ChooseCountryside(int side, int paramEx)
{
    PackageInfo package;
    package.name = "Countryside";
    package.location = "memory";
    package.hd = 1;
    package.count = 14;
    CGData& choice = CGData::Instance();
    choice.SetPackage(package);
    choice.SetMode(0);
    choice.SetLevel(1);
    choice.SetPieceCount(side);
    choice.SetParamEx(paramEx);
}

}  // namespace jigsaw_test
