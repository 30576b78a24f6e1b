// CShopList: what the shop makes of the catalogues, without a screen: which
// server entries it lists, which state an entry shows against the installed
// packages, whether the filter text hides it, and the percent of a download.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "data/PackageInfo.h"

class CPackageData;
class CTrashPackageData;

class CShopList {
public:
    CShopList() = delete;

    // What an entry offers: not installed, installed in another version,
    // installed in this version.
    enum Offer { kDownload, kUpdate, kDownloaded };

    // The server entries not in the trash, in server order (shipped and
    // installed ones included), each name once: at the place of its first entry,
    // the entry of the name that IsPreferred keeps. On the way, an entry that is
    // not shipped, not installed and has all its pictures on the device enters
    // `installed`; *added tells whether any did (the caller saves the catalogue
    // once).
    static std::list<PackageInfo> Listed(CPackageData& server, CPackageData& installed, const CTrashPackageData& trash,
                                         bool* added);

    // True when `entry` replaces `held`, an entry of the same name, as the one
    // the shop lists: a higher version, or the same version shipped with the app
    // when `held` is not.
    static bool IsPreferred(const PackageInfo& entry, const PackageInfo& held);

    // The entry's offer against `installed`. An entry that is not installed but
    // has all its pictures on the device (and is not shipped) is entered into
    // `installed` and counts as downloaded; *added tells whether that happened.
    static Offer OfferOf(const PackageInfo& entry, CPackageData& installed, bool* added);

    // True when the filter (lower case; empty: no filter) hides the entry: the
    // entry is a real package and its lowered title ("Abstract Art(24)")
    // does not contain the filter text.
    static bool IsFiltered(const PackageInfo& entry, const std::string& lowerFilter);

    // The percent shown for a download: received of expected when the server
    // said how much, else of the listed archive size (when at least 1), else 0.
    static int Percent(int64_t expected, int64_t received, int listedSize);
};
