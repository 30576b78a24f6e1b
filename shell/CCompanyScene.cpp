/*
 * Runs the splash on two streams, background loads and timer ticks. The constructor queues the
 * logo sheet; its answer leads to OnLogoLoaded, which starts the music, queues the listed sheets
 * and adds the bar. Ticks start after the logo's fade, or at once without a logo, and each hands
 * the load counts and m_ready to Decide. The event that sets m_ready lets the splash end during
 * the countdown; once that has run down, completed loads are enough. Finish then reports the main
 * menu.
 */
#include "shell/CCompanyScene.h"

#include "engine/core/Actions.h"
#include "engine/io/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "framework/events/EventTypes.h"
#include "framework/files/Help.h"
#include "framework/files/Ini.h"
#include "framework/files/IniMgr.h"
#include "framework/files/Section.h"
#include "framework/image/AsyncLoadMgr.h"
#include "framework/image/FrameMgr.h"
#include "framework/platform/CEnviroment.h"
#include "framework/platform/Globaldef.h"
#include "services/CAudio.h"
#include "shell/CSceneCallBack.h"
#include "shell/CSceneMgr.h"
#include "ui/CProgressBar.h"
#include "ui/Shapes.h"

namespace {

const char* const kLogoSheet = "company.plist";
const char* const kLogoPicture = "company.png";

// Drops the remainder, so 500 / 30 gives 16. The zero case arises when no loads are counted.
int Divide(int numerator, int denominator) { return denominator == 0 ? 0 : numerator / denominator; }

}  // namespace

CCompanyScene* CCompanyScene::Create(CSceneCallBack* callback)
{
    CCompanyScene* scene = new CCompanyScene(callback);
    scene->autorelease();
    return scene;
}

CCompanyScene::CCompanyScene(CSceneCallBack* callback)
    : ve::Scene(), TimeCallback(), m_callback(callback), m_listener(Korvo::kEventSplashMayEnd)
{
    init();
    m_listener.Join([this](unsigned int, void*) {
        m_listener.Leave();  // acts once: a second event 10 goes on to others
        m_ready = true;
        return true;
    });

    const ve::Vec2 centre = Globaldef::PosCenter();
    CRect* page = CRect::CreateInstance(static_cast<int>(centre.x * 2), static_cast<int>(centre.y * 2),
                                        ve::Color4B(255, 255, 255, 255), true);
    if (page != nullptr) {
        page->setPosition(centre);
        addChild(page);
    }

    // The loader may answer after the director dropped the splash: the scene
    // stays alive until then and ignores the answer when it is the last owner.
    retain();
    CAsyncLoadMgr::Instance()->AddPlist(Help::GetPlistFileName(kLogoSheet), Help::GetCryptFileName(kLogoPicture),
                                        [this](const std::string&, const std::string&) {
                                            const bool abandoned = getReferenceCount() == 1;
                                            if (!abandoned) OnLogoLoaded();
                                            // For an abandoned scene this gives up the last
                                            // reference and deletes it, so it has to stay the last
                                            // statement, with no member used after it.
                                            release();
                                        });
}

CCompanyScene::~CCompanyScene()
{
    // Children go first, so the logo sprite is detached before its frames leave the cache.
    removeAllChildren();
    ve::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(Help::GetPlistFileName(kLogoSheet));
}

void CCompanyScene::OnLogoLoaded()
{
    // The loader has put the sheet's frames into the frame cache already.
    ve::Sprite* logo = ve::Sprite::createWithSpriteFrameName(kLogoPicture);
    if (logo != nullptr) {
        addChild(logo, 0);
        logo->setPosition(Globaldef::PosCenter());
        logo->setOpacity(0);
        logo->setScale(CEnviroment::Instance()->GetScaleX(), CEnviroment::Instance()->GetScaleY());
        // Ticks wait for the one-second fade, while the sheets queued further down can already
        // load during it.
        logo->runAction(
            ve::Sequence::create({ve::FadeIn::create(kFadeSeconds), ve::CallFunc::create([this] { StartTicking(); })}));
        CFrameMgr::Instance();
        CAudio::Instance()->StartMusic();
    } else {
        CFrameMgr::Instance();
        CAudio::Instance()->StartMusic();
        StartTicking();
    }

    std::shared_ptr<CIni> list = Korvo::CIniMgr::Instance().Get("res.txt", "config.pkg");
    for (const Sheet& sheet : ReadSheets(*list, CEnviroment::Instance()->GetLanguage())) {
        CAsyncLoadMgr::Instance()->AddPlist(sheet.plist, sheet.picture);  // counted
    }

    m_bar = CProgressBar::Create("company_bar", kBarMaximum);
    if (m_bar != nullptr) {
        addChild(m_bar);
        m_bar->setPosition(Globaldef::PosCenter().x, kBarY);
    }
}

void CCompanyScene::StartTicking() { CTimerMgr::Instance()->addTimer(this, kTimerId, m_interval); }

bool CCompanyScene::ReadSection(CIni& list, const std::string& section, std::vector<Sheet>& out)
{
    CSection* records = list.GetSection(section);
    if (records == nullptr) return false;
    for (CRecord* record = records->First(); record != nullptr; record = records->Next()) {
        const std::string name = record->ToString("name");
        if (name.empty()) break;
        std::string format = record->ToString("format");
        if (format.empty()) format = "png";
        // A record with name "ui" and no format gives "ui.plist" and "ui.png", each then turned
        // into its stored file name.
        out.push_back({Help::GetPlistFileName(name + ".plist"), Help::GetCryptFileName(name + "." + format)});
    }
    // True even when no sheet was added: a language section that exists but is empty keeps
    // ReadSheets from falling back to "en".
    return true;
}

std::vector<CCompanyScene::Sheet> CCompanyScene::ReadSheets(CIni& list, const std::string& language)
{
    std::vector<Sheet> sheets;
    // The result is ignored, so a list without the shared section still yields the language's
    // sheets.
    ReadSection(list, "resource", sheets);
    if (!ReadSection(list, language, sheets)) ReadSection(list, "en", sheets);
    return sheets;
}

CCompanyScene::Tick CCompanyScene::Decide(int countdown, int done, int total, bool ready)
{
    // With nothing to load, 0 == 0 counts as complete.
    const bool complete = done == total;
    if (countdown >= 2) {
        // The divisor holds the bar back early on. With 5 of 10 loads done, countdown 4 gives 500
        // / 30 = 16, countdown 3 gives 25 and countdown 2 gives 50.
        const int bar = Divide(done * 100, (countdown - 1) * total);
        return {bar, complete && ready};
    }
    // From here the ready flag no longer matters. Unfinished loads keep the splash open however
    // many ticks pass, with the bar at the plain percentage.
    if (complete) return {-1, true};
    return {Divide(done * 100, total), false};
}

void CCompanyScene::onTime(int id)
{
    if (id != kTimerId || m_finished) return;
    CAsyncLoadMgr* loads = CAsyncLoadMgr::Instance();
    // Decide sees the countdown before it drops. Starting at 4, the first three ticks need the
    // ready flag to finish and the fourth is the first that does not.
    const Tick tick = Decide(m_countdown, loads->GetCompleteCount(), loads->GetTotalCount(), m_ready);
    // May run below zero during long loads; Decide treats every value under 2 alike.
    --m_countdown;
    if (tick.bar >= 0 && m_bar != nullptr) m_bar->SetVal(tick.bar);
    if (tick.finish) Finish();
}

void CCompanyScene::Finish()
{
    // Once: a slow title build must not let a later tick report the end again.
    m_finished = true;
    CTimerMgr::Instance()->delTimer(this);
    // Fills the bar whatever the last tick showed: finishing at countdown 4 would otherwise leave
    // it at 33.
    if (m_bar != nullptr) m_bar->SetVal(kBarMaximum);
    if (m_callback != nullptr) m_callback->OnSceneEnd(this, CSceneMgr::kMainMenu, 0);
}
