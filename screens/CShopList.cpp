#include "screens/CShopList.h"

#include <set>

#include "data/PackageData.h"
#include "framework/files/Help.h"

namespace {

// A downloaded package whose catalogue entry was lost: its pictures are all there.
bool IsInstalledUnlisted(const PackageInfo& entry, const CPackageData& installed) {
    return !entry.IsBuiltIn() && installed.GetResult(entry) == 1 && entry.Check() == 2;
}

}  // namespace

std::list<PackageInfo> CShopList::Listed(CPackageData& server, CPackageData& installed,
                                         const CTrashPackageData& trash, bool* added) {
    std::list<PackageInfo> listed;
    std::set<std::string> names;
    bool any = false;
    for (PackageInfo* entry = server.First(0); entry != nullptr; entry = server.Next()) {
        if (IsInstalledUnlisted(*entry, installed)) {
            installed.Add(*entry);
            any = true;
        }
        // The catalogue joins several lists, so a package may come more than once;
        // every lookup by name takes the first, and so does the shop.
        if (!trash.IsIn(entry->name) && names.insert(entry->name).second) listed.push_back(*entry);
    }
    if (added != nullptr) *added = any;
    return listed;
}

CShopList::Offer CShopList::OfferOf(const PackageInfo& entry, CPackageData& installed, bool* added) {
    if (added != nullptr) *added = false;
    switch (installed.GetResult(entry)) {
    case 0:
        return kDownloaded;
    case 2:
        return kUpdate;
    default:
        break;
    }
    if (!IsInstalledUnlisted(entry, installed)) return kDownload;
    installed.Add(entry);
    if (added != nullptr) *added = true;
    return kDownloaded;
}

bool CShopList::IsFiltered(const PackageInfo& entry, const std::string& lowerFilter) {
    if (lowerFilter.empty() || entry.name.empty() || entry.IsInner()) return false;
    return Help::ToLower(entry.GetTitle()).find(lowerFilter) == std::string::npos;
}

int CShopList::Percent(int64_t expected, int64_t received, int listedSize) {
    if (expected > 0) return static_cast<int>(received * 100 / expected);
    if (listedSize >= 1) return static_cast<int>(received * 100 / listedSize);
    return 0;
}
