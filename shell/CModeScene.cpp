/*
 * Offers four modes, each as a picture and a caption with the same handler, and stores the tapped
 * one. A tap runs through its OnMode handler into Choose, which fills the shared CGData choice and
 * updates the statistics before it ends the scene. OnClose ends the scene without touching either.
 * Where both ways lead is decided by the argument given at construction.
 */
#include "shell/CModeScene.h"

#include <algorithm>

#include "data/CGOptions.h"
#include "data/CGPuzzlesData.h"
#include "data/CGStorageData.h"
#include "data/GData.h"
#include "services/CAudio.h"
#include "shell/CSceneMgr.h"
#include "shell/CSceneRegistry.h"
#include "shell/ChooseBackground.h"

namespace {

ve::Scene* Build(CSceneCallBack* callback, int argument) { return CModeScene::Create(callback, argument); }
const bool kRegistered = CSceneRegistry::Register(CSceneMgr::kMode, &Build);

// One mode's two items and their places.
struct ModeItems {
    const char* picture;
    const char* caption;
    ve::Vec2 landscapePicture, landscapeCaption, portraitPicture, portraitCaption;
};

// A row's index is its mode number and must match the order of the handlers array in the
// constructor. Moving a row alone would make its picture start another mode.
const ModeItems kItems[] = {
    {"mode1_1", "mode_1", {330, 520}, {214, 464}, {300, 780}, {160, 760}},
    {"mode2_1", "mode_2", {560, 410}, {680, 464}, {340, 570}, {480, 580}},
    {"mode3_1", "mode_3", {330, 222}, {214, 166}, {280, 400}, {140, 400}},
    {"mode4_1", "mode_4", {560, 112}, {680, 166}, {340, 200}, {460, 220}},
};

}  // namespace

CModeScene* CModeScene::Create(CSceneCallBack* callback, int32_t argument)
{
    CModeScene* scene = new CModeScene(callback, argument);
    scene->autorelease();
    return scene;
}

// The back id is shifted out as unsigned, so a set top bit isn't spread over the upper half. With
// back 2 and next 5 the argument is 2 * 65536 + 5 = 131077; the shift gives 2 and the mask 5.
CModeScene::CModeScene(CSceneCallBack* callback, int32_t argument)
    : CBaseScene(callback, ChooseBackground(), true, false, true),
      m_back(static_cast<int32_t>(static_cast<uint32_t>(argument) >> 16)), m_next(argument & 0xFFFF)
{
    const bool landscape = CGOptions::Instance()->GetLandscapeMode();
    void (CModeScene::*const handlers[])(ve::Ref*) = {&CModeScene::OnMode1, &CModeScene::OnMode2, &CModeScene::OnMode3,
                                                      &CModeScene::OnMode4};
    for (int mode = 0; mode < 4; ++mode) {
        const ModeItems& items = kItems[mode];
        auto handler = handlers[mode];
        auto onTap = [this, handler](ve::Ref* sender) { (this->*handler)(sender); };
        AddMenuItem(items.picture, onTap, landscape ? items.landscapePicture : items.portraitPicture);
        AddMenuItem(items.caption, onTap, landscape ? items.landscapeCaption : items.portraitCaption);
    }
}

CModeScene::~CModeScene() = default;

void CModeScene::OnMode1(ve::Ref*) { Choose(0); }
void CModeScene::OnMode2(ve::Ref*) { Choose(1); }
void CModeScene::OnMode3(ve::Ref*) { Choose(2); }
void CModeScene::OnMode4(ve::Ref*) { Choose(3); }

void CModeScene::OnClose() { ShowScene(m_back, 0); }

int CModeScene::StartPictureOf(int mode)
{
    CGData& choice = CGData::Instance();
    CGPuzzlesData* records = CGPuzzlesDataMgr::Instance()->GetPuzzleData(choice.GetPackage());
    // A package without records counts as 0, which the clamp turns into picture 1; a head of 300
    // would become 256.
    const int32_t head = records != nullptr ? records->Table(mode).StartPicture() : 0;
    return std::clamp<int32_t>(head, 1, 256);
}

void CModeScene::Choose(int mode)
{
    CAudio::Instance()->PlaySoundFx(CAudio::kClick);
    CGData& choice = CGData::Instance();
    // Has to come before UpdateMode, which reads the mode back from the choice.
    choice.SetMode(mode);
    choice.SetLevel(StartPictureOf(mode));
    UpdateMode();
    ShowScene(m_next, 0);
}

void CModeScene::UpdateMode()
{
    CGData& choice = CGData::Instance();
    CGStorageData* storage = CGStorageData::Instance();
    CStatistics& stats = storage->Statistics();
    // The same mode as last time leaves the statistics as they are, so there is nothing to save.
    if (choice.GetMode() == stats.LastMode()) return;
    choice.SetMode(choice.GetMode());  // tells the observers again; a negative mode becomes 0
    stats.SetLastMode(choice.GetMode());
    // Written only when the file is already marked changed; otherwise with its next write.
    storage->Save();
}
