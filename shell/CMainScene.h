// CMainScene: the title screen (scene id 2). Play (to the mode choice), Resume
// (back into the last unfinished game), More, Options, Help, Leaderboards,
// Achievements and the daily tile, laid out for landscape or portrait by the
// landscape option. The back key opens the exit confirmation. Main thread only.
#pragma once

#include "framework/events/CEventListener.h"
#include "shell/CBaseScene.h"

namespace ve {
class LayerColor;
}
class CDailyTile;

class CMainScene : public CBaseScene {
public:
    static constexpr int kDimZ = 1000;

    // An autoreleased title screen.
    static CMainScene* Create(CSceneCallBack* callback);

    explicit CMainScene(CSceneCallBack* callback);
    ~CMainScene() override;

    // Item handlers (each takes the sending item).
    virtual void OnOptions(ve::Ref* sender);
    virtual void OnResume(ve::Ref* sender);
    virtual void OnUrl(ve::Ref* sender);
    virtual void OnClassic(ve::Ref* sender);
    virtual void OnHelp(ve::Ref* sender);
    virtual void OnLeaderboards(ve::Ref* sender);
    virtual void OnAchievements(ve::Ref* sender);

    // The back key: the exit confirmation.
    void OnClose() override;

    // A touch is taken while there is a daily tile, whose CheckClick gets its end.
    bool onTouchBegan(ve::Touch* touch, ve::Event* event) override;
    void onTouchEnded(ve::Touch* touch, ve::Event* event) override;

    // The daily tile's picture was tapped: keeps today's picture, makes it the
    // current choice in the last chosen mode and goes to the level screen.
    void OnDaily(CDailyTile* sender);
    // The options dialog has closed: the menu comes back, and the orientation
    // command goes out when the landscape option changed.
    void OnOptionDialogClose(void* box, int button);
    // The exit dialog's answer: 1 ends the app, 2 stays.
    void OnExitDialogClose(void* box, int button);

    CDailyTile* GetDailyTile() const { return m_daily; }
    ve::LayerColor* GetDimLayer() const { return m_dim; }
    ve::MenuItem* GetResumeItem() const { return m_resume; }
    ve::MenuItem* GetHelpItem() const { return m_help; }
    ve::MenuItem* GetLeaderboardsItem() const { return m_leaderboards; }
    ve::MenuItem* GetAchievementsItem() const { return m_achievements; }
    bool GetLandscapeAtOptions() const { return m_landscapeAtOptions; }

private:
    void AddItems(bool landscape);

    bool m_landscapeAtOptions;
    ve::LayerColor* m_dim = nullptr;
    ve::MenuItem* m_leaderboards = nullptr;
    ve::MenuItem* m_achievements = nullptr;
    ve::MenuItem* m_help = nullptr;
    ve::MenuItem* m_resume = nullptr;
    CDailyTile* m_daily = nullptr;
    Korvo::CEventListener m_orientationListener;
};
