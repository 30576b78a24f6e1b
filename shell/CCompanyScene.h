// CCompanyScene: the first screen. A white page with the maker's logo fading in
// and a progress bar, shown while the sprite sheets listed in "res.txt" (inside
// "config.pkg") load in the background; it starts the music and then reports
// scene id 2 to its callback. Not a CBaseScene: no menu, no back key, no touch.
// Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "framework/events/CEventListener.h"
#include "framework/events/CTimerMgr.h"

class CProgressBar;
class CSceneCallBack;
class CIni;

class CCompanyScene : public ve::Scene, public TimeCallback {
public:
    static constexpr float kTickSeconds = 0.5f;
    static constexpr int kCountdown = 4;
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr int kBarMaximum = 100;
    static constexpr float kBarY = 50.0f;
    static constexpr int kTimerId = 0;

    // An autoreleased splash that starts loading at once.
    static CCompanyScene* Create(CSceneCallBack* callback);

    explicit CCompanyScene(CSceneCallBack* callback);
    ~CCompanyScene() override;

    // The tick (timer id 0 only).
    void onTime(int id) override;

    // What one tick decides, from the countdown before it, the counted loads
    // (done of total) and the ready flag: the bar value to show (-1 for no
    // change) and whether the splash finishes. A division by 0 gives 0.
    struct Tick {
        int bar;
        bool finish;
    };
    static Tick Decide(int countdown, int done, int total, bool ready);

    // One sprite sheet of the resource list: its frame list and its picture,
    // both under their enciphered names.
    struct Sheet {
        std::string plist;
        std::string picture;
        bool operator==(const Sheet& other) const { return plist == other.plist && picture == other.picture; }
    };
    // Appends the sheets of one section: "name" and "format" ("png" when empty)
    // of each record in order, up to the first record without a name. False
    // when the section does not exist.
    static bool ReadSection(CIni& list, const std::string& section, std::vector<Sheet>& out);
    // The sheets for the language: section "resource", then the language's
    // section, or "en" when the list has none of that name.
    static std::vector<Sheet> ReadSheets(CIni& list, const std::string& language);

    int GetCountdown() const { return m_countdown; }
    bool IsReady() const { return m_ready; }
    CProgressBar* GetProgressBar() const { return m_bar; }
    bool HasFinished() const { return m_finished; }

private:
    void OnLogoLoaded();
    void StartTicking();
    void Finish();

    CSceneCallBack* m_callback;
    CProgressBar* m_bar = nullptr;
    float m_interval = kTickSeconds;
    int m_countdown = kCountdown;
    bool m_ready = false;
    bool m_finished = false;
    Korvo::CEventListener m_listener;
};
