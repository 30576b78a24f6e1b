#include "screens/CDailyPuzzle.h"

#include "BuildSettings.h"
#include "data/PackageInfo.h"
#include "engine/core/Actions.h"
#include "engine/input/Touch.h"
#include "framework/files/Help.h"
#include "framework/files/Ini.h"
#include "framework/net/DownloadMgr.h"
#include "framework/platform/CClock.h"
#include "framework/platform/ServerAddress.h"

namespace {

constexpr float kPictureScale = 0.48f;
constexpr float kTurnSeconds = 2.0f;

// The "Daily" folder is emptied before the first download of a run only, so a
// retry or a second tile keeps what a running download already brought.
bool& FolderResetThisRun()
{
    static bool reset = false;
    return reset;
}

CDailyTile* Factory(const CDailyTile::TapCallback& onTap) { return CDailyPuzzle::Create(onTap); }
// The title screen shows this tile.
const bool kRegistered = CDailyTile::Register(&Factory);

}  // namespace

CDailyPuzzle* CDailyPuzzle::Create(const TapCallback& onTap)
{
    auto* tile = new CDailyPuzzle(onTap);
    tile->autorelease();
    return tile;
}

CDailyPuzzle::CDailyPuzzle(const TapCallback& onTap) : m_onTap(onTap)
{
    (void)kRegistered;
    setSpriteFrame("m_daily.png");
    StartDownload();
}

CDailyPuzzle::~CDailyPuzzle()
{
    if (m_downloadId != 0) Korvo::CDownloadMgr::Instance()->ClearCallback(m_downloadId);
}

void CDailyPuzzle::StartDownload()
{
    if (m_downloadId != 0) return;
    int year = 0;
    int dayOfYear = 0;
    Today(&year, &dayOfYear);
    const int week = WeekOf(dayOfYear);
    int storedYear = 0;
    int storedWeek = 0;
    if (GetYearAndWeekFromConfig(GetDailyFile("info.txt"), &storedYear, &storedWeek) && storedYear == year &&
        storedWeek == week) {
        LoadPuzzle();
        return;
    }

    Korvo::CDownloadMgr* downloads = Korvo::CDownloadMgr::Instance();
    const std::string url = GetUrl(week);
    auto success = [this](const std::string& u, const std::string& p) { OnDownloadComplete(u, p); };
    auto failure = [this](const std::string& u, Korvo::DownloadUnit::ErrorCode c) { OnDownloadFail(u, c); };
    if (unsigned running = downloads->GetId(url)) {
        m_downloadId = running;
        downloads->SetSuccessCallback(running, success);
        downloads->SetErrorCallback(running, failure);
    } else {
        if (!FolderResetThisRun()) {
            FolderResetThisRun() = true;
            Help::DeleteDir(GetDailyDir());
            Help::CreateDir(GetDailyDir());
        }
        m_downloadId =
            downloads->Download(url, GetDailyFile(std::to_string(week) + ".zip"), success, failure, nullptr, false);
        // The settings file makes the week current, so it comes into place after the
        // pictures: a kill during the install leaves a week that downloads again.
        downloads->SetFinalEntry(m_downloadId, Help::GetCryptFileName("info.txt"));
    }
    ShowIndicator();
}

void CDailyPuzzle::ShowIndicator()
{
    if (m_indicator == nullptr) m_indicator = AddSprite("m-flash", ve::Vec2(195, 90), 1);
    if (m_indicator == nullptr) return;
    m_indicator->stopAllActions();
    m_indicator->runAction(ve::RepeatForever::create(ve::RotateBy::create(kTurnSeconds, 360.0f)));
}

void CDailyPuzzle::StopIndicator()
{
    if (m_indicator == nullptr) return;
    m_indicator->stopAllActions();
    m_indicator->setRotation(0.0f);
}

void CDailyPuzzle::OnDownloadComplete(const std::string& /*url*/, const std::string& /*path*/)
{
    m_downloadId = 0;
    if (m_indicator != nullptr) {
        StopIndicator();
        // The new week's pictures start without the old week's records.
        Help::DelFile(PackageInfo::DailyPackage().GetRecordFile());
    }
    LoadPuzzle();
}

void CDailyPuzzle::OnDownloadFail(const std::string& /*url*/, Korvo::DownloadUnit::ErrorCode /*code*/)
{
    m_downloadId = 0;
    StopIndicator();
}

void CDailyPuzzle::LoadPuzzle()
{
    int year = 0;
    int dayOfYear = 0;
    Today(&year, &dayOfYear);
    m_index = DayOf(dayOfYear);
    if (m_picture != nullptr) {
        removeChild(m_picture, true);
        m_picture = nullptr;
    }
    const ve::Size& size = getContentSize();
    m_picture = AddSprite(GetDailyFile("s" + std::to_string(m_index) + ".jpg"),
                          ve::Vec2(size.width / 2.0f, size.height / 2.0f + 30.0f), 0);
    if (m_picture != nullptr) m_picture->setScale(kPictureScale);
    if (m_indicator != nullptr) {
        removeChild(m_indicator, true);
        m_indicator = nullptr;
    }
}

bool CDailyPuzzle::CheckClick(ve::Touch* touch)
{
    if (m_indicator != nullptr && IsIn(m_indicator, touch) && m_indicator->getNumberOfRunningActions() == 0) {
        StartDownload();
        return true;
    }
    if (m_onTap && m_picture != nullptr && IsIn(this, touch)) {
        m_onTap(this);
        return true;
    }
    return false;
}

ve::Sprite* CDailyPuzzle::AddSprite(const std::string& name, const ve::Vec2& position, int z)
{
    ve::Sprite* sprite = nullptr;
    if (Help::IsImageFile(name)) {
        sprite = ve::Sprite::create(Help::GetCryptFileName(name));
        if (sprite == nullptr) sprite = ve::Sprite::create(name);
    } else {
        sprite = ve::Sprite::createWithSpriteFrameName(name + ".png");
    }
    if (sprite == nullptr) return nullptr;
    sprite->setPosition(position);
    addChild(sprite, z);
    return sprite;
}

bool CDailyPuzzle::IsIn(ve::Sprite* sprite, ve::Touch* touch)
{
    if (sprite == nullptr || touch == nullptr || !sprite->isVisible()) return false;
    const ve::Vec2 local = sprite->convertToNodeSpace(touch->getLocation());
    const ve::Size& size = sprite->getContentSize();
    return local.x >= 0.0f && local.y >= 0.0f && local.x <= size.width && local.y <= size.height;
}

std::string CDailyPuzzle::GetUrl(int week)
{
    return GetServerBase() + "/vestro/daily/daily.php?week=" + std::to_string(week) + "&" +
           PackageInfo::GetServerQuery();
}

std::string CDailyPuzzle::GetServerBase() { return ServerAddress::Or(BuildSettings::kDailyServer); }

bool CDailyPuzzle::GetYearAndWeekFromConfig(const std::string& path, int* year, int* week)
{
    if (year == nullptr || week == nullptr) return false;
    CIni ini(path);
    CSection* info = ini.GetSection("Info");
    const CRecord* record = info != nullptr ? info->First() : nullptr;
    if (record == nullptr) return false;
    *year = record->ToInt("year");
    *week = record->ToInt("week");
    return true;
}

std::string CDailyPuzzle::GetDailyDir() { return Help::GetExternalWritableFileName("Daily"); }

std::string CDailyPuzzle::GetDailyFile(const std::string& name) { return GetDailyDir() + "/" + name; }

void CDailyPuzzle::Today(int* year, int* dayOfYear)
{
    const std::tm local = CClock::LocalTime();
    *year = local.tm_year + 1900;
    *dayOfYear = local.tm_yday;
}

void CDailyPuzzle::StartNewRunForTesting() { FolderResetThisRun() = false; }
