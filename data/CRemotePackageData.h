// CRemotePackageData: the catalogue of the packages the shop offers, a package
// list assembled from the shipped list files and from the list files that the
// maker's package server delivers in one zip archive (unpacked into the
// external writable folder's "Info/"). The archive is fetched when the
// catalogue is made, again whenever an answer brings a new list version, and
// once more each time a day has passed (checked by a 60-second timer).
//
// Files (X = the external writable folder; each is read as its ".cpt" twin):
//   "package.txt" (assets)                    the shipped installed list
//   X + "Info/remotepackage.txt"              the server's list; the assets hold
//                                             a shipped copy under the same name
//   X + "Info/remotepackage<N>.txt", N >= 2   further lists, put first
//   X + "Info/zipfilesize.txt"                archive sizes from the server
//   "Info/zipfilesize_hd.txt", "Info/zipfilesize_l.txt" (assets)  shipped sizes
//   X + "Info/info.zip"                       the archive while it downloads
//
// Main thread only: construction, loading, the timer and the download
// callbacks all run there.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/PackageData.h"
#include "framework/events/CTimerMgr.h"

class CRemotePackageData : public CPackageData, public TimeCallback {
public:
    // The refresh timer's id and interval, and the age after which it refreshes.
    static constexpr int kTimerId = 1;
    static constexpr float kTimerSeconds = 60.0f;
    static constexpr int64_t kRefreshAfterSeconds = 86401;

    // The catalogue, made on first use: refresh stamp = now, the timer, Load(),
    // Download().
    static CRemotePackageData& Instance();

    // As Instance() makes it (the game uses Instance(); tests make their own).
    CRemotePackageData();
    ~CRemotePackageData() override;

    // Reads every list and size file in their fixed order: the highest extra
    // list first, down to list 2, then the shipped installed list, then the
    // server's main list (or its shipped copy when it gives no entry), then the
    // shipped copy's "memory" entries. Entries whose name is not a safe package
    // name (PackageInfo::IsSafeName) are dropped. Archive sizes: downloaded,
    // then HD (on HD devices), then "_l"; a name keeps the first size it got.
    void Load();
    // Starts the list request with the current list version (every call is a
    // download of its own).
    void Download();
    // The download manager's success callback (arguments unused): reset the
    // list, load again, and download once more when the list version changed.
    void OnDownloadSuccess(const std::string& url, const std::string& path);
    // Every 60 seconds: when a day and a second have passed since the refresh
    // stamp, moves the stamp to now and downloads.
    void onTime(int id) override;

    // The request: <server>/vestro/vestro.php?<server query>&version=<version>.
    std::string GetRequestUrl() const;
    // The time of the last refresh started by the timer (or of construction).
    int64_t GetRefreshStamp() const { return m_refreshStamp; }

    // X + "Info/" and the archive's path.
    static std::string GetInfoDir();
    static std::string GetArchivePath();

private:
    static int64_t Now();
    void DropUnsafeNames();

    int64_t m_refreshStamp = 0;
    std::vector<unsigned> m_downloadIds;
};
