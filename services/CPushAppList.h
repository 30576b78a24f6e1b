// Korvo::CPushAppList: the maker's other apps that the game promotes. The list
// comes from the resource package "pal.pkg" (entry "zzz.xml" with the sections
// "Info", a section per language code and "en"; the other entries are icons)
// that ships with the app, and is replaced once a run by a newer package that
// the maker's web server sends as a zip archive into the external writable
// folder's "More/". This app is never listed, and installed apps are dropped
// whenever the installed-app list reports (event 2048).
//
// Main thread only: the events and the download manager's callbacks arrive on
// the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/events/CEventListener.h"
#include "framework/fund/Singleton.h"
#include "services/PushAppItem.h"

class CImagePackages;

namespace Korvo {

class CPushAppList : public fund::Singleton<CPushAppList> {
public:
    using Items = std::vector<PushAppItem>;
    using DownloadedCallback = std::function<void(const std::string& url, const std::string& path)>;

    // The folder (under the external writable folder) of the downloaded package.
    static constexpr const char* kDownloadDir = "More/";
    static constexpr const char* kPackageName = "pal.pkg";
    static constexpr const char* kArchiveName = "pal.zip";
    static constexpr const char* kListEntry = "zzz.xml";
    // Size of the icon atlases (RGBA).
    static constexpr int kAtlasSize = 512;

    // Builds the list: the icon atlas set, the event 2048 receiver, a load from
    // "More/" (the shipped "pal.pkg" when that gives no item), then
    // Download(version of the loaded list). The game uses Instance(); tests may
    // make their own.
    CPushAppList();
    virtual ~CPushAppList();
    CPushAppList(const CPushAppList&) = delete;
    CPushAppList& operator=(const CPushAppList&) = delete;

    // Reloads the items from GetFileName(dir, "pal.pkg"); stores the list's
    // version in *version when it is not null and the list has an "Info" record.
    // Returns the number of items (0 for a missing or damaged package, no "Info"
    // record or no section for the language nor "en").
    int Load(const std::string& dir, int32_t* version);

    // Starts the one list download of the run (later calls in the run do
    // nothing): GET <web server>/more/pal.php?app=..&scale=..&os=android&hd=..
    // &version=<version> into "More/pal.zip"; on success the list reloads from
    // "More/", or from the shipped package when the downloaded one gives no
    // item. A failed download is not reported and not retried this run.
    void Download(int32_t version);

    // dir + name when dir is not empty, else the shipped file's full path
    // through the search paths ("" when it is found nowhere).
    static std::string GetFileName(const std::string& dir, const std::string& name);
    // The external writable folder's "More/".
    static std::string GetDownloadDir();
    // The request of Download.
    static std::string GetRequestUrl(int32_t version);

    // The first item with that appid, or null (valid until the list changes).
    const PushAppItem* Get(const std::string& appid) const;
    // Copies: all items when type is empty; otherwise every item of the type in
    // list order, then items of other types in list order until the result holds
    // n items (n compared as unsigned, so a negative n adds every other item).
    Items GetByType(const std::string& type, int32_t n) const;
    // True when appid is this app's own id.
    static bool IsMe(const std::string& appid);

    bool IsRandom() const { return m_random; }
    bool IsLocalize() const { return m_localize; }

    // Read access in list order.
    const Items& GetItems() const { return m_items; }
    int Size() const { return static_cast<int>(m_items.size()); }
    Items::const_iterator begin() const { return m_items.begin(); }
    Items::const_iterator end() const { return m_items.end(); }

    // Tests only: forgetting that the run's download was started. The web
    // server is the build setting, or the run's ServerAddress.
    static void ResetDownloadStartedForTesting();

private:
    friend class fund::Singleton<CPushAppList>;

    // Drops the installed apps, keeping the order of the others.
    bool OnInstalledAppsRefreshed();
    void OnDownloaded();

    Items m_items;
    bool m_random = false;
    bool m_localize = false;
    std::unique_ptr<CImagePackages> m_atlas;
    CEventListener m_listener;
    DownloadedCallback m_onDownloaded;
    unsigned m_downloadId = 0;
};

}  // namespace Korvo
