/*
 * Builds the list of promoted apps from a package, preferring a downloaded copy over the shipped
 * one, and fetches a newer package once per process. Construction loads a list first, because the
 * download request carries its version. A finished download runs the same load with the same
 * fallback. Separately, an event from the installed-app list filters the items in place, so the
 * contents can change at any time between calls from the main loop.
 */
#include "services/CPushAppList.h"

#include <cstdlib>
#include <utility>

#include "BuildSettings.h"
#include "data/PackageInfo.h"
#include "framework/files/FilePackage.h"
#include "framework/files/Help.h"
#include "framework/files/Ini.h"
#include "framework/image/ImagePackages.h"
#include "framework/net/DownloadMgr.h"
#include "framework/platform/CEnviroment.h"
#include "framework/platform/ServerAddress.h"
#include "services/CInstalledAppList.h"
#include "services/LocalizeQuery.h"

namespace Korvo {
namespace {

// Whether the run's list download was started (one per process).
bool g_downloadStarted = false;

}  // namespace

CPushAppList::CPushAppList()
    : m_atlas(std::make_unique<CImagePackages>(kAtlasSize, kAtlasSize, true)),
      m_listener(CInstalledAppList::kEventAppListRefreshed)
{
    m_listener.Join([this](unsigned int, void*) { return OnInstalledAppsRefreshed(); });
    int32_t version = 0;
    // Load returning 0 is the signal to fall back. If the downloaded package says version 7 but
    // yields no items, and the shipped one says 3, the second call overwrites the 7 and the
    // request asks with 3.
    if (Load(GetDownloadDir(), &version) == 0) {
        Load(std::string(), &version);
    }
    Download(version);
}

CPushAppList::~CPushAppList()
{
    // The download may outlive this list: it must not call back into it.
    if (m_downloadId != 0) {
        CDownloadMgr::Instance()->Remove(m_downloadId);
    }
}

int CPushAppList::Load(const std::string& dir, int32_t* version)
{
    // Cleared before the package is opened, so every early return leaves an empty list, not a
    // stale one.
    m_items.clear();
    m_random = false;
    m_localize = false;

    CFilePackage package;
    if (!package.Load(GetFileName(dir, kPackageName))) {
        return 0;
    }
    CIni list(&package, kListEntry);
    CSection* info = list.GetSection("Info");
    const CRecord* first = info != nullptr ? info->First() : nullptr;
    if (first == nullptr) {
        return 0;
    }
    if (version != nullptr) {
        *version = first->ToInt("version");
    }
    // Next continues from the record that First returned above, so the two calls must stay in this
    // order. Without a second record the list keeps its package order.
    if (const CRecord* second = info->Next()) {
        m_random = second->ToInt("random") != 0;
    }

    CSection* section = nullptr;
    if (LocalizeQuery::IsLocalize()) {
        section = list.GetSection(CEnviroment::Instance()->GetLanguage());
        // True only when the device language has its own section; falling back to "en" leaves it
        // false.
        m_localize = section != nullptr;
    }
    if (section == nullptr) {
        section = list.GetSection("en");
    }
    if (section == nullptr) {
        return 0;
    }
    section->ForEach([this, &package](const CRecord& record) {
        PushAppItem item(m_atlas.get());
        if (item.Load(&package, &record)) {
            m_items.push_back(item);
        }
    });

    if (m_random) {
        // Fisher-Yates over the process-wide generator: every order equally likely.
        for (size_t i = m_items.size(); i > 1; --i) {
            // j lies in 0..i-1, so an item may stay in place. With A B C, i=3 and j=0 give C B A;
            // then i=2 and j=1 leave that order as it is.
            const size_t j = static_cast<size_t>(std::rand()) % i;
            std::swap(m_items[i - 1], m_items[j]);
        }
    }
    return Size();
}

void CPushAppList::Download(int32_t version)
{
    if (g_downloadStarted) {
        return;
    }
    // Set before the transfer starts and shared by all lists of the process. A second list
    // therefore starts no download, and its m_downloadId stays 0.
    g_downloadStarted = true;

    if (!m_onDownloaded) {
        m_onDownloaded = [this](const std::string&, const std::string&) { OnDownloaded(); };
    }
    // The folder normally exists (made at start-up); the transfer needs it.
    Help::CreateDir(GetDownloadDir());
    // The id is kept so that the destructor can withdraw the callback, which captures this.
    m_downloadId = CDownloadMgr::Instance()->Download(GetRequestUrl(version), GetDownloadDir() + kArchiveName,
                                                      m_onDownloaded, nullptr, nullptr, false);
}

void CPushAppList::OnDownloaded()
{
    // The transfer is over, so the destructor has nothing left to remove.
    m_downloadId = 0;
    // A damaged or empty package from the server must not empty the list: the
    // shipped one stands in for the rest of the run.
    if (Load(GetDownloadDir(), nullptr) == 0) {
        Load(std::string(), nullptr);
    }
}

bool CPushAppList::OnInstalledAppsRefreshed()
{
    const CInstalledAppList* installed = CInstalledAppList::Instance();
    Items kept;
    kept.reserve(m_items.size());
    for (PushAppItem& item : m_items) {
        if (!installed->IsIn(item.GetId())) {
            // Moving leaves an emptied item behind in m_items, so the swap below must follow
            // before anyone reads the list.
            kept.push_back(std::move(item));
        }
    }
    m_items.swap(kept);
    return false;
}

std::string CPushAppList::GetFileName(const std::string& dir, const std::string& name)
{
    // The parts are joined without a slash, so dir must end in one, as "More/" does.
    return dir.empty() ? Help::GetRealFileName(name) : dir + name;
}

std::string CPushAppList::GetDownloadDir() { return Help::GetExternalWritableFileName(kDownloadDir); }

std::string CPushAppList::GetRequestUrl(int32_t version)
{
    return ServerAddress::Or(BuildSettings::kWebServer) + "/more/pal.php?" + PackageInfo::GetServerQuery() +
           "&version=" + std::to_string(version);
}

const PushAppItem* CPushAppList::Get(const std::string& appid) const
{
    for (const PushAppItem& item : m_items) {
        if (item.GetId() == appid) {
            return &item;
        }
    }
    return nullptr;
}

CPushAppList::Items CPushAppList::GetByType(const std::string& type, int32_t n) const
{
    if (type.empty()) {
        // n plays no part here: even n = 0 returns the whole list.
        return m_items;
    }
    Items result;
    for (const PushAppItem& item : m_items) {
        if (item.GetType() == type) {
            result.push_back(item);
        }
    }
    // For types x, y, x, z with type x and n = 3, both x items come first and y fills the third
    // place. With n = 1 both x items still stay, since n limits only the filling. A negative n
    // such as -1 becomes 4294967295.
    const uint32_t wanted = static_cast<uint32_t>(n);
    for (const PushAppItem& item : m_items) {
        if (result.size() >= wanted) {
            break;
        }
        if (item.GetType() != type) {
            result.push_back(item);
        }
    }
    return result;
}

bool CPushAppList::IsMe(const std::string& appid) { return appid == CEnviroment::Instance()->GetAppID(); }

void CPushAppList::ResetDownloadStartedForTesting() { g_downloadStarted = false; }

}  // namespace Korvo
