// Korvo::CDownloadMgr: downloads zip archives, unpacks each into the folder of its
// storage path, deletes the archive and only then reports success.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "framework/fund/Singleton.h"
#include "framework/net/DownloadUnit.h"

namespace ve {
class Downloader;
struct DownloadTask;
}  // namespace ve

namespace Korvo {

// One process-wide instance. Every request is a DownloadUnit with an id (never 0);
// units wait in the waiting list until the engine's downloader can take them, then
// sit in the running list until their transfer ends. Only running units receive
// reports, and a unit has left the running list before its success or error callback
// runs, so a callback may call the manager again.
//
// A finished transfer is unpacked as a zip archive (no password) into the folder of
// its storage path and the archive is deleted, also when its unit was removed. An
// install is whole or leaves the folder as it was until its moves begin (Unpack): a
// process killed on the way leaves no half-written file in place, only a temporary
// folder that the start-up sweep removes (Help::RemoveStaleTempFiles). A file that
// does not unpack is reported as an error (DownloadUnit::kErrorArchive), not as
// success; a transfer failure as DownloadUnit::kErrorTransfer.
//
// Main thread only; the engine's reports arrive on the main thread as the director
// runs its frames.
class CDownloadMgr : public fund::Singleton<CDownloadMgr> {
public:
    using UnitPtr = std::shared_ptr<DownloadUnit>;

    // Starts downloading url to storagePath and returns the new unit's id. With
    // resume set, a partial file of an earlier attempt may be continued; callers
    // normally pass false.
    unsigned Download(const std::string& url, const std::string& storagePath,
                      const DownloadUnit::SuccessCallback& success, const DownloadUnit::ErrorCallback& error,
                      const DownloadUnit::ProgressCallback& progress, bool resume = false);

    // Forgets the unit (waiting list first, then running list). Its transfer is not
    // cancelled: a finished file is still unpacked and deleted, but nothing is called.
    void Remove(unsigned id);
    // Forgets every waiting and running unit, as Remove does for each.
    void Stop();

    // Empties the unit's three callbacks (running list first, then waiting list).
    void ClearCallback(unsigned id);
    // Replace one callback of the unit (running list first, then waiting list); an id
    // that no unit has does nothing.
    void SetSuccessCallback(unsigned id, const DownloadUnit::SuccessCallback& callback);
    void SetErrorCallback(unsigned id, const DownloadUnit::ErrorCallback& callback);
    void SetProgressCallback(unsigned id, const DownloadUnit::ProgressCallback& callback);

    // Sets the unit's archive check (running list first, then waiting list): a
    // finished file the check refuses is deleted without being unpacked and reported as
    // DownloadUnit::kErrorArchive. A unit removed before its transfer ends has no
    // check any more, so its file is unpacked unchecked.
    void SetArchiveCheck(unsigned id, const DownloadUnit::ArchiveCheck& check);

    // Sets the unit's final entry (DownloadUnit::SetFinalEntry; running list first,
    // then waiting list); an id that no unit has does nothing. A unit removed before
    // its transfer ends has none any more, so its files move in name order.
    void SetFinalEntry(unsigned id, const std::string& entryName);

    // Installs the archive at `archivePath` into the folder of that path (that is,
    // Help::GetDirFromFileName; "" is the working folder):
    // 1. every entry is unpacked into a new temporary folder beside the archive (its
    //    name is the archive's + ".tmp.<process>.<n>", ve::uniqueTempName), never into
    //    the folder itself; an archive that does not unpack whole stops here, and the
    //    temporary folder goes;
    // 2. the archive is deleted, as its entries are whole on the disk;
    // 3. the unpacked folders are made in the folder where missing, then the files
    //    are moved into it one by one (each rename replaces a file of the same name at
    //    once, never in part), in name order, with `finalEntry` (when the archive has
    //    it) last, after the others are on the disk. Files of the folder that are not
    //    in the archive stay: a package's folder also holds its records and saves;
    // 4. the temporary folder goes.
    // True when every file was moved. A process killed during step 1 or 2 leaves the
    // folder as it was; killed during step 3, some files are new and `finalEntry` is
    // not yet in place. The download manager runs it in its success report; tests
    // call it directly. Main thread (or a test's only thread).
    static bool Unpack(const std::string& archivePath, const std::string& finalEntry);

    // The id of the first running unit with exactly this URL, else of the first
    // waiting one, else 0.
    unsigned GetId(const std::string& url) const;
    // The unit (running list first, then waiting list), or null.
    UnitPtr GetDownloadUnit(unsigned id) const;

    // The engine downloader, created with its default settings on first need and kept;
    // null when it cannot be made.
    ve::Downloader* AllocDownloader();
    // Kept for symmetry with AllocDownloader: the downloader lives as long as the manager.
    void FreeDownloader() {}
    // Hands waiting units to the engine, in arrival order, while a downloader can be had.
    void DownloadFromWaitQue();

    size_t GetRunningCount() const { return m_running.size(); }
    size_t GetWaitingCount() const { return m_waiting.size(); }

private:
    friend class fund::Singleton<CDownloadMgr>;
    CDownloadMgr();
    ~CDownloadMgr();

    void StartTask(ve::Downloader* downloader, const DownloadUnit& unit);
    void StartRetryTimer();
    UnitPtr Find(unsigned id) const;
    // Takes the running unit of the task's identifier out of the list (null when none).
    UnitPtr TakeRunning(const ve::DownloadTask& task);

    // The engine's reports.
    void OnError(const ve::DownloadTask& task);
    void OnProgress(const ve::DownloadTask& task, int64_t received, int64_t expected);
    void OnSuccess(const ve::DownloadTask& task);

    std::unique_ptr<ve::Downloader> m_downloader;
    std::list<UnitPtr> m_running;
    std::list<UnitPtr> m_waiting;
    bool m_timerRunning = false;
};

}  // namespace Korvo
