/*
 * Builds the package catalogue from local list files and keeps it current from the server.
 * Construction loads what is on disk, then requests the info archive; a successful download
 * reloads the lists and asks again as long as the version changes. A timer repeats the request
 * after a longer interval. Request ids are collected so that the destructor can withdraw the
 * callbacks, which hold a pointer to the catalogue.
 */
#include "data/CRemotePackageData.h"

#include <algorithm>
#include <ctime>
#include <utility>

#include "framework/files/Help.h"
#include "framework/fund/Singleton.h"
#include "framework/net/DownloadMgr.h"
#include "framework/platform/CClock.h"
#include "framework/platform/CEnviroment.h"

namespace {

CZipFileSizeList* Sizes() { return fund::Singleton<CZipFileSizeList>::Instance(); }

}  // namespace

CRemotePackageData& CRemotePackageData::Instance()
{
    static CRemotePackageData catalogue;
    return catalogue;
}

CRemotePackageData::CRemotePackageData()
{
    // The stamp is set before the timer starts, so the first interval counts from construction.
    // Load precedes Download because the request carries the version of the loaded lists.
    m_refreshStamp = Now();
    CTimerMgr::Instance()->addTimer(this, kTimerId, kTimerSeconds);
    Load();
    Download();
}

CRemotePackageData::~CRemotePackageData()
{
    // Requests still under way must not call back into a catalogue that is gone.
    for (unsigned id : m_downloadIds) {
        Korvo::CDownloadMgr::Instance()->Remove(id);
    }
}

void CRemotePackageData::Load()
{
    const std::string info = GetInfoDir();
    LoadFromFile("package.txt", false, true, true, false);
    // A result below 1 means the copy in the writable folder gave nothing, and the list under the
    // relative Info/ path takes its place.
    if (LoadFromFile(info + "remotepackage.txt", false, true, true, false) < 1) {
        LoadFromFile("Info/remotepackage.txt", false, true, true, false);
    }
    Sizes()->LoadFromFile(info + "zipfilesize.txt");
    // Numbered lists must follow without a gap: if 2 and 4 exist but 3 does not, reading stops
    // after 2.
    for (int n = 2;; ++n) {
        if (LoadFromFile(info + "remotepackage" + std::to_string(n) + ".txt", false, true, false, false) < 1) {
            break;
        }
    }
    LoadFromFile("Info/remotepackage.txt", true, false, true, false);
    if (CEnviroment::Instance()->IsHd()) {
        Sizes()->LoadFromFile("Info/zipfilesize_hd.txt");
    }
    Sizes()->LoadFromFile("Info/zipfilesize_l.txt");
    // Runs after the last list, so entries from every source above pass the name check.
    DropUnsafeNames();
}

void CRemotePackageData::DropUnsafeNames()
{
    // Names from the server become folder and file names: keep them inside.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const PackageInfo& entry) { return !PackageInfo::IsSafeName(entry.name); }),
                   entries_.end());
    // Erasing may leave the cursor beyond the end: a cursor of 10 with 8 entries left becomes 8,
    // just past the last one.
    if (cursor_ > Size()) {
        cursor_ = Size();
    }
}

void CRemotePackageData::Download()
{
    // The folder normally exists (made at start-up); the transfer needs it.
    Help::CreateDir(GetInfoDir());
    const unsigned id = Korvo::CDownloadMgr::Instance()->Download(
        GetRequestUrl(), GetArchivePath(),
        [this](const std::string& url, const std::string& path) { OnDownloadSuccess(url, path); }, nullptr, nullptr,
        false);
    m_downloadIds.push_back(id);
}

void CRemotePackageData::OnDownloadSuccess(const std::string& /*url*/, const std::string& /*path*/)
{
    // Taken before Reset, since it is compared with the version after the reload. Going from 7 to
    // 9 sends another request with version 9; if that brings 9 again, the chain ends.
    const int before = GetVersion();
    Reset();
    Load();
    if (GetVersion() != before) {
        Download();
    }
}

void CRemotePackageData::onTime(int /*id*/)
{
    // A timer tick only checks the elapsed time; most of the waiting is decided by
    // kRefreshAfterSeconds.
    const int64_t now = Now();
    if (now - m_refreshStamp < kRefreshAfterSeconds) {
        return;
    }
    // Stamped when the request is made, not when it succeeds, so a failed transfer also waits a
    // full interval before the timer tries again.
    m_refreshStamp = now;
    Download();
}

std::string CRemotePackageData::GetRequestUrl() const
{
    return PackageInfo::GetServerBase() + "/vestro/vestro.php?" + PackageInfo::GetServerQuery() +
           "&version=" + std::to_string(GetVersion());
}

// The trailing slash matters: callers append bare file names to the result.
std::string CRemotePackageData::GetInfoDir() { return Help::GetExternalWritableFileName("Info/"); }

std::string CRemotePackageData::GetArchivePath() { return GetInfoDir() + "info.zip"; }

int64_t CRemotePackageData::Now() { return CClock::Seconds(); }
