// CSceneMgr: the process-wide navigator. Its construction is the game's
// start-up sequence; afterwards every screen ends by reporting a scene id to it
// (CSceneCallBack), and it reports the next screen to analytics, makes the
// banner request, builds the screen through the scene registry and hands it to
// the director. It also counts the storage file's play time and carries the
// pause and resume of the whole game for the lifecycle calls.
// Main thread only; no locks.
#pragma once

#include <cstdint>
#include <string>

#include "framework/events/CEventListener.h"
#include "shell/CSceneCallBack.h"
#include "shell/CSceneRegistry.h"

namespace ve {
class Scene;
}

class CSceneMgr : public CSceneCallBack {
public:
    // The screens' ids (the argument of OnSceneEnd).
    enum SceneId : int32_t {
        // The start screen's Start: no screen has this id, so nothing is built.
        kStartGame = 1,
        kMainMenu = 2,
        kPlay = 3,
        kLevels = 4,
        kSelect = 5,
        kMore = 6,
        kMode = 7,
        kPackage = 8,
        kShop = 9,
        kPreview = 10,
        kFile = 11,
        kChooseImage = 12,
        kMusic = 13,
        kInProgress = 14,
        kTrash = 15,
        kPopMusic = 16,
    };

    // One row of the table of scene ids: the analytics page and the banner
    // request of the screen.
    struct SceneRow {
        int32_t id;
        const char* page;
        bool banner;
    };
    // The row of an id with a fixed page (2 and 4..15), null for any other id.
    static const SceneRow* FindRow(int32_t sceneId);

    // The banner request of the play scene of a mode (0..3): false only for the
    // classic jigsaw in landscape.
    static bool PlayBanner(int mode, bool landscape) { return mode != 0 || !landscape; }

    // The argument of id 7: (back id << 16) | next id.
    static int32_t ModeArgument(int backId, int nextId) { return (backId << 16) | (nextId & 0xFFFF); }

    // The one manager, built (and so the start-up sequence run) on first use.
    static CSceneMgr* Instance();

    // Runs the start-up sequence: folders, the current choice, the list of the
    // maker's apps, the server package catalogue, the storage file, the
    // orientation command, the event-11 listener. The game uses Instance();
    // tests may make their own.
    CSceneMgr();
    ~CSceneMgr() override;
    CSceneMgr(const CSceneMgr&) = delete;
    CSceneMgr& operator=(const CSceneMgr&) = delete;

    // Shows the company splash.
    void Run();

    // Adds the play time, shows the screen of the id (nothing for an id outside
    // the table or without a registered factory), then sets the current
    // choice's scene id and tells its observers. The ending scene is not used.
    void OnSceneEnd(ve::Scene* scene, int32_t sceneId, int32_t argument) override;

    // Adds the seconds since the mark to the storage file's play time and
    // writes the file; nothing while the clock has not passed the mark.
    void SetPlayTime();
    // Pauses the director, adds the play time and writes the storage file.
    void Pause();
    // Resumes the director when the run flag is set; restarts the mark.
    void Resume();
    // Cleared by the play scene's pause board while it is open.
    void SetRunFlag(bool run) { m_run = run; }
    bool GetRunFlag() const { return m_run; }
    int64_t GetPlayTimeMark() const { return m_mark; }

    // The show operations (OnSceneEnd and Run call them).
    void ShowCompany();
    void ShowMainMenu();
    void ShowPlay();
    void ShowLevels();
    void ShowSelect();
    void ShowMore();
    void ShowMode(int32_t argument);
    void ShowPackage();
    void ShowShop();
    void ShowPreview();
    void ShowFile();
    void ShowChooseImage();
    void ShowMusic();
    void ShowInProgress();
    void ShowTrash();

    // The time of day in whole seconds (CClock's).
    static int64_t Now();

private:
    // Page, banner request, then the scene built by `factory` handed over:
    // replacing the running scene (or starting the director), or pushed.
    void Show(const char* page, bool banner, SceneFactory factory, int32_t argument, bool push = false);
    // Builds through the factory (nothing without one) and hands the scene over.
    void BuildAndHand(SceneFactory factory, int32_t argument, bool push);
    void ShowRow(int32_t sceneId, int32_t argument);
    bool OnHideGame(unsigned int param);

    int64_t m_mark = 0;
    bool m_run = true;
    Korvo::CEventListener m_hideListener;
};
