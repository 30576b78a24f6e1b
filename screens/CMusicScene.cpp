/*
 * Shows a loading label, asks the platform for the device's tracks and waits for the event that
 * carries them. OnMusicList hands the answer to the shared track list and, if that accepts it,
 * Init replaces the label with rows. Touches are passed to the list, which tells a tap from a
 * scroll; a tap stores the row's data in the options and closes the screen.
 */
#include "screens/CMusicScene.h"

#include <string>

#include "data/CGOptions.h"
#include "framework/events/EventTypes.h"
#include "framework/files/Help.h"
#include "framework/input/TouchHelper.h"
#include "framework/platform/Globaldef.h"
#include "screens/CMusicViewRowItem.h"
#include "screens/ChooseBackground.h"
#include "services/Analytics.h"
#include "services/CAudio.h"
#include "services/CMusicMgr.h"
#include "shell/CSceneMgr.h"
#include "shell/CSceneRegistry.h"
#include "ui/CTTFLabel.h"

namespace {

// The registry's factory also receives an int, which this screen has no use for.
ve::Scene* Build(CSceneCallBack* callback, int) { return CMusicScene::Create(callback); }
const bool kRegistered = CSceneRegistry::Register(CSceneMgr::kMusic, &Build);

}  // namespace

CMusicScene* CMusicScene::Create(CSceneCallBack* callback)
{
    CMusicScene* scene = new CMusicScene(callback);
    scene->autorelease();
    return scene;
}

CMusicScene::CMusicScene(CSceneCallBack* callback)
    : CBaseScene(callback, ChooseBackground(), true, true, false),
      m_list(static_cast<int>(Globaldef::PosCenter().x), static_cast<int>(2 * Globaldef::PosCenter().y - 40),
             2 * Globaldef::PosCenter().y),
      m_listListener(Korvo::kEventMusicList)
{
    // The label sits at the height of row 0, where the list will begin. It may be null, hence the
    // check in Init.
    if (CTTFLabel* loading = CTTFLabel::Create(kLoading, 14, ve::TextHAlignment::LEFT, "font.ttf", 0)) {
        loading->setAnchorPoint(ve::Vec2(0, 0.5f));
        loading->setPosition(20, m_list.RestPosition(0).y);
        addChild(loading, 0);
        m_loading = loading;
    }
    // Joined before the request below, so that an answer sent from within that call is not lost.
    m_listListener.Join([this](unsigned int count, void* data) { return OnMusicList(count, data); });
    Help::GetMusicList();
}

bool CMusicScene::OnMusicList(unsigned int count, void* data)
{
    const char* text = static_cast<const char*>(data);
    // A null data pointer becomes an empty text, since a std::string must not be built from null.
    // When Load refuses the answer, the label and any rows stay as they are.
    if (CMusicMgr::Instance()->Load(static_cast<int32_t>(count), text != nullptr ? text : "")) Init();
    return true;
}

void CMusicScene::Init()
{
    if (m_loading != nullptr) m_loading->setVisible(false);
    // Emptied first, so a second answer rebuilds the rows instead of adding them twice.
    m_list.Clear();
    // The fixed choices come before the device tracks, so a tapped index counts them too. Only the
    // default mode is passed as a single track.
    for (const CAudio::ModeRow& mode : CAudio::kModes)
        m_list.Append(CMusicViewRowItem::Create(mode.mode == CAudio::kModeDefault, mode.title, mode.key), this);
    const CMusicMgr* tracks = CMusicMgr::Instance();
    for (int32_t i = 0; i < tracks->Size(); ++i) {
        const CMusicNode* track = tracks->At(i);
        m_list.Append(CMusicViewRowItem::Create(true, track->GetDisplayString(), track->GetPath()), this);
    }
    m_list.Layout();
}

// The scene base has played the click of the close item or the back key.
void CMusicScene::OnClose() { ShowScene(CSceneMgr::kPopMusic, 0); }

bool CMusicScene::onTouchBegan(ve::Touch* touch, ve::Event*)
{
    return m_list.Began(TouchHelper::GetGlTouchPoint(touch));
}

void CMusicScene::onTouchMoved(ve::Touch* touch, ve::Event*) { m_list.Moved(TouchHelper::GetGlTouchPoint(touch)); }

void CMusicScene::onTouchEnded(ve::Touch* touch, ve::Event*)
{
    const int tapped = m_list.Ended(TouchHelper::GetGlTouchPoint(touch));
    CViewRowItem* row = m_list.At(tapped);
    // No row belongs to the index when the touch was not a tap on one, so nothing is stored and
    // the screen stays open.
    if (row == nullptr) return;
    CAudio::Instance()->PlaySoundFx(CAudio::kClick);
    // The choice already stored changes nothing; a new one restarts the music
    // and is written at once, so the next run plays it too.
    CGOptions* options = CGOptions::Instance();
    options->SetMusicUrl(row->GetData());
    options->Save();
    ShowScene(CSceneMgr::kPopMusic, 0);
    Analytics::Event("main", "music", tapped);
}

void CMusicScene::onTouchCancelled(ve::Touch*, ve::Event*) { m_list.Cancelled(); }
