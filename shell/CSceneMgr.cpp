/*
 * Drives the change from one screen to the next and keeps the play time. The constructor prepares
 * folders, save file and options, and Run then shows the company scene. From there a scene reports
 * its end to OnSceneEnd, which counts the time, picks the matching Show method and stores the id
 * in CGData. The Show methods find the page name and the factory, and BuildAndHand creates the
 * scene and gives it to the director. SetPlayTime, Pause and Resume share m_mark, the second up to
 * which play time has been counted.
 */
#include "shell/CSceneMgr.h"

#include <cstdlib>
#include <ctime>

#include "data/CGOptions.h"
#include "data/CGStorageData.h"
#include "data/CRemotePackageData.h"
#include "data/GData.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/TextureCache.h"
#include "engine/scene/Scene.h"
#include "framework/events/EventTypes.h"
#include "framework/files/Help.h"
#include "framework/platform/CClock.h"
#include "framework/platform/CEnviroment.h"
#include "services/AdCtrlProxy.h"
#include "services/Analytics.h"
#include "services/CPushAppList.h"
#include "shell/CCompanyScene.h"
#include "shell/CSceneRegistry.h"

namespace {

// Pages and banner requests of the ids shown through the registry; id 3's
// depend on the mode (ShowPlay).
constexpr CSceneMgr::SceneRow kRows[] = {
    {CSceneMgr::kMainMenu, "main", false}, {CSceneMgr::kLevels, "level", true},
    {CSceneMgr::kSelect, "select", false}, {CSceneMgr::kMore, "more", false},
    {CSceneMgr::kMode, "mode", false},     {CSceneMgr::kPackage, "package", false},
    {CSceneMgr::kShop, "shop", false},     {CSceneMgr::kPreview, "preview", false},
    {CSceneMgr::kFile, "file", false},     {CSceneMgr::kChooseImage, "chooseimage", false},
    {CSceneMgr::kMusic, "music", false},   {CSceneMgr::kInProgress, "inprogress", false},
    {CSceneMgr::kTrash, "trash", false},
};

ve::Scene* BuildCompany(CSceneCallBack* callback, int) { return CCompanyScene::Create(callback); }

}  // namespace

// Gives null for an id without a row. That includes kPlay, which ShowPlay handles. The pointer
// refers to the constant table, so it stays valid.
const CSceneMgr::SceneRow* CSceneMgr::FindRow(int32_t sceneId)
{
    for (const SceneRow& row : kRows) {
        if (row.id == sceneId) return &row;
    }
    return nullptr;
}

int64_t CSceneMgr::Now() { return CClock::Seconds(); }

CSceneMgr* CSceneMgr::Instance()
{
    static CSceneMgr* manager = new CSceneMgr();  // never destroyed
    return manager;
}

CSceneMgr::CSceneMgr() : m_hideListener(Korvo::kEventHideGame)
{
    ve::FileUtils::getInstance()->setPopupNotify(false);
    m_mark = Now();
    // The start second also seeds rand, so the sequence differs between two starts as long as the
    // second does.
    std::srand(static_cast<unsigned>(m_mark));

    // Results ignored: the folders usually exist already.
    const std::string external = CEnviroment::Instance()->GetExternalStorageDir();
    Help::CreateDir(external);
    const std::string writable = Help::GetExternalWritableFileName("");
    Help::CreateDir(writable);
    for (const char* folder : {"Info", "More", "Images", "BackgroundL", "OwnPicture", "Daily2"}) {
        Help::CreateDir(writable + folder);
    }
    // Leftovers of saves killed midway in an earlier run, before anything is saved.
    Help::RemoveStaleTempFiles(writable);
    Help::RemoveStaleTempFiles(CEnviroment::Instance()->GetWriteDir());

    CGData& choice = CGData::Instance();
    choice.SetDir(external);
    choice.SetMode(0);

    Korvo::CPushAppList::Instance();
    CRemotePackageData::Instance();

    // Has to come before Load below, which works on the same file name.
    Help::CopyOldFile("save.dat");
    CGStorageData* storage = CGStorageData::Instance();
    const std::string savePath = Help::GetExternalWritableFileName("save.dat");
    storage->SetFileName(savePath.c_str());
    // A failed Load is taken as the sign of a first run.
    choice.SetFirstPlay(storage->Load() ? 0 : 1);

    // The orientation command goes out before Run builds the first scene.
    if (CGOptions::Instance()->GetLandscapeMode()) {
        Help::ChgOrientation();
    } else {
        Analytics::Event("view", "Portrait", 0);
    }

    m_hideListener.Join([this](unsigned int param, void*) { return OnHideGame(param); });
}

CSceneMgr::~CSceneMgr() = default;

bool CSceneMgr::OnHideGame(unsigned int param)
{
    // 0 shows the running scene and any other value hides it; with no running scene the event has
    // no effect.
    if (ve::Scene* running = ve::Director::getInstance()->getRunningScene()) running->setVisible(param == 0);
    return false;  // other listeners of the type still see it
}

void CSceneMgr::Run() { ShowCompany(); }

void CSceneMgr::OnSceneEnd(ve::Scene*, int32_t sceneId, int32_t argument)
{
    // Counted first, so the time spent in the ending scene is in the statistics before the next
    // one is built.
    SetPlayTime();
    switch (sceneId) {
    case kPlay: ShowPlay(); break;
    case kMode: ShowMode(argument); break;
    case kMusic: ShowMusic(); break;
    // The music scene was pushed, so popping it brings back the scene below without building one.
    case kPopMusic: ve::Director::getInstance()->popScene(); break;
    default: ShowRow(sceneId, argument); break;
    }
    // Stored after the switch, so a factory that asks for the id during building still finds the
    // earlier one.
    CGData::Instance().SetScene(sceneId);
}

void CSceneMgr::SetPlayTime()
{
    const int64_t now = Now();
    if (now <= m_mark) return;  // same second, or the clock went back: count from the mark again
    CStatistics& stats = CGStorageData::Instance()->Statistics();
    // With the mark at 1000 and now at 1075, 75 seconds are added and the mark moves to 1075, so
    // no second counts twice. The sum is done unsigned because signed overflow would be undefined.
    const uint32_t added = static_cast<uint32_t>(now - m_mark);
    stats.SetPlayTime(static_cast<int32_t>(static_cast<uint32_t>(stats.PlayTime()) + added));
    m_mark = now;
    CGStorageData::Instance()->SetDirty(true);
}

void CSceneMgr::Pause()
{
    ve::Director::getInstance()->pause();
    SetPlayTime();
    // SetPlayTime marks the data changed only when at least a second has passed; this does it in
    // every case.
    CGStorageData::Instance()->SetDirty(true);
}

void CSceneMgr::Resume()
{
    if (m_run) ve::Director::getInstance()->resume();
    // Time in the background isn't play time. With Pause at 1000 and Resume at 1600, counting goes
    // on from 1600; keeping the old mark would add 600 seconds.
    m_mark = Now();
}

void CSceneMgr::Show(const char* page, bool banner, SceneFactory factory, int32_t argument, bool push)
{
    Analytics::Page(page);
    AdCtrlProxy::Instance()->Enable(banner);
    BuildAndHand(factory, argument, push);
}

void CSceneMgr::BuildAndHand(SceneFactory factory, int32_t argument, bool push)
{
    // An id without a registered factory, or a factory that gives no scene, leaves the running
    // scene in place.
    if (factory == nullptr) return;
    ve::Scene* scene = factory(this, argument);
    if (scene == nullptr) return;
    ve::Director* director = ve::Director::getInstance();
    // A push keeps the running scene underneath for a later popScene; otherwise the new one takes
    // its place. runWithScene serves the first scene, when the director has none to replace.
    if (push) {
        director->pushScene(scene);
    } else if (director->getRunningScene() != nullptr) {
        director->replaceScene(scene);
        ve::TextureCache::getInstance()->removeUnusedTextures();
    } else {
        director->runWithScene(scene);
    }
    // The factory's scene is autoreleased: the director holds the only lasting reference.
}

void CSceneMgr::ShowRow(int32_t sceneId, int32_t argument)
{
    const SceneRow* row = FindRow(sceneId);
    if (row == nullptr) return;  // no such screen: nothing is built, nothing reported
    // Of the table's ids only kMusic is pushed, which lets kPopMusic return to the scene that
    // opened it.
    Show(row->page, row->banner, CSceneRegistry::Find(sceneId), argument, sceneId == kMusic);
}

// The company scene has no row in the table, so its page, banner and factory are given directly.
void CSceneMgr::ShowCompany() { Show("company", false, &BuildCompany, 0); }
void CSceneMgr::ShowMainMenu() { ShowRow(kMainMenu, 0); }
void CSceneMgr::ShowLevels() { ShowRow(kLevels, 0); }
void CSceneMgr::ShowSelect() { ShowRow(kSelect, 0); }
void CSceneMgr::ShowMore() { ShowRow(kMore, 0); }
void CSceneMgr::ShowMode(int32_t argument) { ShowRow(kMode, argument); }
void CSceneMgr::ShowPackage() { ShowRow(kPackage, 0); }
void CSceneMgr::ShowShop() { ShowRow(kShop, 0); }
void CSceneMgr::ShowPreview() { ShowRow(kPreview, 0); }
void CSceneMgr::ShowFile() { ShowRow(kFile, 0); }
void CSceneMgr::ShowChooseImage() { ShowRow(kChooseImage, 0); }
void CSceneMgr::ShowMusic() { ShowRow(kMusic, 0); }
void CSceneMgr::ShowInProgress() { ShowRow(kInProgress, 0); }
void CSceneMgr::ShowTrash() { ShowRow(kTrash, 0); }

void CSceneMgr::ShowPlay()
{
    const int mode = CGData::Instance().GetMode();
    // The mode is part of the page name: mode 2 is reported as "play2".
    const std::string page = "play" + std::to_string(mode);
    Analytics::Page(page);
    // Compared unsigned, so a negative mode is out of range too.
    if (static_cast<unsigned>(mode) >= static_cast<unsigned>(CSceneRegistry::kModeCount)) {
        // No banner request; the title screen in place of a play scene.
        BuildAndHand(CSceneRegistry::Find(kMainMenu), 0, false);
        return;
    }
    // The banner depends on both mode and orientation here, which a fixed table row couldn't
    // express.
    AdCtrlProxy::Instance()->Enable(PlayBanner(mode, CGOptions::Instance()->GetLandscapeMode()));
    BuildAndHand(CSceneRegistry::FindPlay(mode), 0, false);
}
