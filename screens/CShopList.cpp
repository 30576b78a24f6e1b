#include "screens/CShopList.h"

#include <map>

#include "data/PackageData.h"
#include "framework/files/Help.h"

namespace {

// A downloaded package whose catalogue entry was lost: its pictures are all there.
bool IsInstalledUnlisted(const PackageInfo& entry, const CPackageData& installed)
{
    return !entry.IsBuiltIn() && installed.GetResult(entry) == 1 && entry.Check() == 2;
}

}  // namespace

bool CShopList::IsPreferred(const PackageInfo& entry, const PackageInfo& held)
{
    if (entry.version != held.version) return entry.version > held.version;
    return entry.IsBuiltIn() && !held.IsBuiltIn();
}

std::list<PackageInfo> CShopList::Listed(CPackageData& server, CPackageData& installed, const CTrashPackageData& trash,
                                         bool* added)
{
    std::list<PackageInfo> listed;
    std::map<std::string, std::list<PackageInfo>::iterator> byName;
    bool any = false;
    for (PackageInfo* entry = server.First(0); entry != nullptr; entry = server.Next()) {
        if (IsInstalledUnlisted(*entry, installed)) {
            installed.Add(*entry);
            any = true;
        }
        if (trash.IsIn(entry->name)) continue;
        // The catalogue joins several lists (the shipped one first), so a package may
        // come more than once: its one node shows the newest, or else keeps the shipped
        // entry, which restores without the network.
        const auto found = byName.find(entry->name);
        if (found == byName.end()) {
            byName.emplace(entry->name, listed.insert(listed.end(), *entry));
        } else if (IsPreferred(*entry, *found->second)) {
            *found->second = *entry;
        }
    }
    if (added != nullptr) *added = any;
    return listed;
}

CShopList::Offer CShopList::OfferOf(const PackageInfo& entry, CPackageData& installed, bool* added)
{
    if (added != nullptr) *added = false;
    switch (installed.GetResult(entry)) {
    case 0: return kDownloaded;
    case 2: return kUpdate;
    default: break;
    }
    if (!IsInstalledUnlisted(entry, installed)) return kDownload;
    installed.Add(entry);
    if (added != nullptr) *added = true;
    return kDownloaded;
}

bool CShopList::IsFiltered(const PackageInfo& entry, const std::string& lowerFilter)
{
    if (lowerFilter.empty() || entry.name.empty() || entry.IsInner()) return false;
    return Help::ToLower(entry.GetTitle()).find(lowerFilter) == std::string::npos;
}

int CShopList::Percent(int64_t expected, int64_t received, int listedSize)
{
    if (expected > 0) return static_cast<int>(received * 100 / expected);
    if (listedSize >= 1) return static_cast<int>(received * 100 / listedSize);
    return 0;
}
