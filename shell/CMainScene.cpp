/*
 * Builds the title screen's items for the current orientation and turns a tap into a scene change,
 * a dialog or a platform call. A tap handler plays the click, acts and then reports an analytics
 * event. Both dialogs are built over the scene and answer through a callback, which undoes what
 * the opening handler did to the screen. A change of layout is not patched in place: the
 * orientation event makes the scene end and be built again.
 */
#include "shell/CMainScene.h"

#include <algorithm>

#include "data/CDailyPackage.h"
#include "data/CGOptions.h"
#include "data/CGStorageData.h"
#include "data/GData.h"
#include "data/PackageInfo.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "framework/events/EventTypes.h"
#include "framework/files/Help.h"
#include "framework/fund/BindMember.h"
#include "framework/net/DownloadMgr.h"
#include "services/Analytics.h"
#include "services/CAudio.h"
#include "shell/CDailyTile.h"
#include "shell/CExitDialog.h"
#include "shell/COptionDialog.h"
#include "shell/CSceneMgr.h"
#include "shell/CSceneRegistry.h"
#include "ui/CMenuItemFrame.h"

namespace {

ve::Scene* Build(CSceneCallBack* callback, int) { return CMainScene::Create(callback); }
// Runs while the library's static objects are set up, so the registry already holds this factory
// when the scene manager looks up kMainMenu. The bool only gives the call a place to run.
const bool kRegistered = CSceneRegistry::Register(CSceneMgr::kMainMenu, &Build);

using OptionCallback = fund::BindMember0<CMainScene, void (CMainScene::*)(void*, int)>;

constexpr float kSmallScale = 0.6f;

void Click() { CAudio::Instance()->PlaySoundFx(CAudio::kClick); }
void Event(const char* action) { Analytics::Event("main", action, 0); }

}  // namespace

CMainScene* CMainScene::Create(CSceneCallBack* callback)
{
    CMainScene* scene = new CMainScene(callback);
    scene->autorelease();
    return scene;
}

CMainScene::CMainScene(CSceneCallBack* callback)
    : CBaseScene(callback, CGOptions::Instance()->GetLandscapeMode() ? "main_background_l.jpg" : "main_background.jpg",
                 false, true, true),
      m_landscapeAtOptions(CGOptions::Instance()->GetLandscapeMode()),
      m_orientationListener(Korvo::kEventOrientationChanged)
{
    AddItems(m_landscapeAtOptions);
    // AddItems has to run first, since it sets m_resume. The item is enabled only if Load
    // succeeds, so OnResume makes no check of its own.
    if (m_resume != nullptr) m_resume->setEnabled(CGData::Instance().Load());
    m_orientationListener.Join([this](unsigned int, void*) {
        ShowScene(CSceneMgr::kMainMenu, 0);  // rebuilt in the new layout
        return false;
    });
}

CMainScene::~CMainScene() = default;

void CMainScene::AddItems(bool landscape)
{
    // Joins a member function pointer and this into a menu callback. The handlers are virtual, so
    // an override in a derived class is the one called.
    auto bind = [this](void (CMainScene::*handler)(ve::Ref*)) {
        return [this, handler](ve::Ref* sender) { (this->*handler)(sender); };
    };
    // Positions are in design units, 960 by 640 in landscape and 640 by 960 in portrait, so each
    // branch fits only its own layout: x = 826 would lie outside the portrait width.
    if (landscape) {
        AddMenuItem("main_Play2", bind(&CMainScene::OnClassic), ve::Vec2(826, 480));
        AddMenuItem("main_Options", bind(&CMainScene::OnOptions), ve::Vec2(760, 100));
        AddMenuItem("main_More2", bind(&CMainScene::OnUrl), ve::Vec2(826, 370));
        m_resume = AddMenuItem("main_Resume2_", bind(&CMainScene::OnResume), ve::Vec2(826, 260));
        m_help = AddMenuItem("main_Help", bind(&CMainScene::OnHelp), ve::Vec2(888, 100));
        m_leaderboards = AddMenuItem("main_Leaderboards", bind(&CMainScene::OnLeaderboards), ve::Vec2(908, 590));
        m_achievements = AddMenuItem("main_Achievements", bind(&CMainScene::OnAchievements), ve::Vec2(828, 590));
    } else {
        AddMenuItem("main_Play", bind(&CMainScene::OnClassic), ve::Vec2(320, 340));
        AddMenuItem("main_Options", bind(&CMainScene::OnOptions), ve::Vec2(70, 80));
        m_resume = AddMenuItem("main_Resume", bind(&CMainScene::OnResume), ve::Vec2(230, 64));
        AddMenuItem("main_More", bind(&CMainScene::OnUrl), ve::Vec2(410, 64));
        m_help = AddMenuItem("main_Help", bind(&CMainScene::OnHelp), ve::Vec2(590, 60));
        m_leaderboards = AddMenuItem("main_Leaderboards", bind(&CMainScene::OnLeaderboards), ve::Vec2(590, 140));
        m_achievements = AddMenuItem("main_Achievements", bind(&CMainScene::OnAchievements), ve::Vec2(590, 220));
    }

    // Create may give no tile. m_daily is then null, and onTouchBegan turns touches down.
    m_daily = CDailyTile::Create([this](CDailyTile* tile) { OnDaily(tile); });
    if (m_daily != nullptr) {
        ve::Node* node = m_daily->GetTileNode();
        addChild(node, 0);
        node->setPosition(landscape ? ve::Vec2(150, 150) : ve::Vec2(500, 810));
        Help::FixRatio(node);
    }

    if (!landscape && m_help != nullptr) m_help->setScale(kSmallScale);
    // These two shrink in both layouts, relative to the scale they already have on each axis: 1.0
    // by 0.9 becomes 0.6 by 0.54. A plain setScale would lose the difference between the axes.
    for (ve::MenuItem* item : {m_leaderboards, m_achievements}) {
        if (item != nullptr) item->setScale(item->getScaleX() * kSmallScale, item->getScaleY() * kSmallScale);
    }
}

void CMainScene::OnClassic(ve::Ref*)
{
    Click();
    // The argument packs two ids for the mode scene: its back key returns here, and a chosen mode
    // goes on to the package screen.
    ShowScene(CSceneMgr::kMode, CSceneMgr::ModeArgument(CSceneMgr::kMainMenu, CSceneMgr::kPackage));
    Event("Play");
}

void CMainScene::OnResume(ve::Ref*)
{
    Click();
    ShowScene(CSceneMgr::kPlay, 0);
    Event("Resume");
}

void CMainScene::OnUrl(ve::Ref*)
{
    Click();
    ShowScene(CSceneMgr::kMore, 0);
    Event("More");
}

void CMainScene::OnOptions(ve::Ref*)
{
    Click();
    // The menu stays hidden until OnOptionDialogClose shows it again.
    if (GetMenu() != nullptr) GetMenu()->setVisible(false);
    m_landscapeAtOptions = CGOptions::Instance()->GetLandscapeMode();
    auto* box = new COptionDialog<OptionCallback>(this, OptionCallback(this, &CMainScene::OnOptionDialogClose));
    box->autorelease();
    Event("Options");
}

void CMainScene::OnOptionDialogClose(void*, int)
{
    if (GetMenu() != nullptr) GetMenu()->setVisible(true);
    if (CGOptions::Instance()->GetLandscapeMode() != m_landscapeAtOptions) {
        // Brought up to date before the command goes out, so closing the box again without a
        // change sends nothing. Example: false at opening and true now, so the flag flips to true
        // and matches the option.
        m_landscapeAtOptions = !m_landscapeAtOptions;
        Help::ChgOrientation();  // the layout is rebuilt on the orientation event
    }
}

void CMainScene::OnHelp(ve::Ref*)
{
    Click();
    Help::Faq();
    Event("Help");
}

void CMainScene::OnLeaderboards(ve::Ref*)
{
    Click();
    Help::OpenLeaderBoard();
    Event("Leaderboards");
}

void CMainScene::OnAchievements(ve::Ref*)
{
    Click();
    Help::OpenAchievement();
    Event("Achievements");
}

void CMainScene::OnClose()
{
    // Downloads are stopped only once the player answers yes: after "no" the
    // daily tile's download and the waiting ones go on.
    if (m_dim == nullptr) {
        const ve::Vec2 centre = Globaldef::PosCenter();
        // Made on the first call and only hidden later, so it is reused. Twice the centre covers
        // the whole design area: a centre of (480, 320) gives 960 by 640.
        m_dim = ve::LayerColor::create(ve::Color4B(32, 32, 32, 240), centre.x * 2, centre.y * 2);
        m_dim->setPosition(ve::Vec2(0, 0));
        addChild(m_dim, kDimZ);
    } else {
        m_dim->setVisible(true);
    }
    auto* box = new CExitDialog(this, [this](void* b, int button) { OnExitDialogClose(b, button); });
    box->autorelease();
    Event("Exit");
}

void CMainScene::OnExitDialogClose(void*, int button)
{
    if (m_dim != nullptr) m_dim->setVisible(false);
    // Any answer but 1 leaves the game running, with just the dimming taken away.
    if (button != 1) return;
    // Downloads and sound are ended before ExitApp, while the process is certain to be still
    // running.
    Korvo::CDownloadMgr::Instance()->Stop();
    CAudio::Instance()->End();
    Help::ExitApp("exit");
}

bool CMainScene::onTouchBegan(ve::Touch*, ve::Event*) { return m_daily != nullptr; }

void CMainScene::onTouchEnded(ve::Touch* touch, ve::Event*)
{
    if (m_daily != nullptr) m_daily->CheckClick(touch);
}

void CMainScene::OnDaily(CDailyTile* sender)
{
    Click();
    if (sender == nullptr || sender != m_daily) return;
    const int index = sender->GetIndex();
    const int slot = CDailyPackage::Instance()->AddTodayPuzzle(index);
    CGData& choice = CGData::Instance();
    // A slot of 1 or more is the picture's place in the kept daily package, so 3 selects picture 3
    // there. Anything lower means it got no place, and the picture is chosen by its own index
    // instead.
    if (slot < 1) {
        choice.SetPackage(PackageInfo::DailyPackage());
        choice.SetLevel(index);  // clamped to 1..256
    } else {
        choice.SetPackage(CDailyPackage::Instance()->GetPackageInfo());
        choice.SetLevel(slot);
    }
    const int32_t lastMode = CGStorageData::Instance()->Statistics().LastMode();
    // A last mode outside 0..3 falls back to 0: 2 is kept, while 4 or -1 gives 0. Package, level
    // and mode are all set before the scene change, because the next scene may be built inside
    // that call.
    choice.SetMode(lastMode >= 0 && lastMode <= 3 ? lastMode : 0);
    ShowSceneWithFullAD(CSceneMgr::kLevels, 0);
    Event("Daily");
}
