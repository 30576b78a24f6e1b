#include "framework/net/DownloadMgr.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <new>
#include <set>
#include <system_error>
#include <vector>

#include "engine/io/DiskSync.h"
#include "engine/net/Downloader.h"
#include "framework/events/CTimerMgr.h"
#include "framework/files/Help.h"
#include "framework/net/Unzip.h"

namespace Korvo {
namespace {

constexpr int kRetryTimerId = 1;
constexpr float kRetrySeconds = 1.0f;

using UnitList = std::list<CDownloadMgr::UnitPtr>;

UnitList::const_iterator FindIn(const UnitList& list, unsigned id)
{
    return std::find_if(list.begin(), list.end(), [id](const CDownloadMgr::UnitPtr& u) { return u->GetId() == id; });
}

// The unit id carried as the task's identifier; 0 (no unit) when it is no number.
unsigned IdOf(const ve::DownloadTask& task)
{
    unsigned id = 0;
    return Help::StrToVal(task.identifier, id) ? id : 0;
}

namespace fs = std::filesystem;

// What an unpacked tree holds, as paths relative to its root ("a/b.jpg"), each list
// in name order, so a folder comes before the folders inside it. False when the
// tree cannot be listed whole or holds anything but files and folders.
bool ListTree(const std::string& root, std::vector<std::string>& folders, std::vector<std::string>& files)
{
    std::error_code ec;
    fs::recursive_directory_iterator it(root, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        const fs::file_status status = it->symlink_status(kind);
        if (kind) return false;
        const std::string relative = it->path().lexically_relative(root).generic_string();
        if (fs::is_directory(status)) {
            folders.push_back(relative);
        } else if (fs::is_regular_file(status)) {
            files.push_back(relative);
        } else {
            return false;
        }
    }
    if (ec) return false;
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    return true;
}

// The folder that holds `path` (which has a "/").
std::string Parent(const std::string& path) { return path.substr(0, path.find_last_of('/')); }

// Makes the folder unless it is one already; `changed` learns the folder whose
// entries changed.
bool EnsureFolder(const std::string& path, std::set<std::string>& changed)
{
    if (::mkdir(path.c_str(), 0777) == 0) {
        changed.insert(Parent(path));
        return true;
    }
    struct stat st {};
    return errno == EEXIST && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool SyncFolders(std::set<std::string>& folders)
{
    bool ok = true;
    for (const std::string& folder : folders) ok = ve::syncPath(folder) && ok;
    folders.clear();
    return ok;
}

// Moves the unpacked tree at `from` into `to` (ending in "/", or "" for the working
// folder), as CDownloadMgr::Unpack's step 3 says.
bool MoveTree(const std::string& from, const std::string& to, const std::string& finalEntry)
{
    std::vector<std::string> folders, files;
    if (!ListTree(from, folders, files)) return false;
    const std::string target = to.empty() ? std::string("./") : to;
    std::set<std::string> changed;  // folders whose entries changed, to be flushed
    for (const std::string& folder : folders) {
        if (!EnsureFolder(target + folder, changed)) return false;
    }
    auto moveIn = [&](const std::string& file) {
        const std::string into = target + file;
        if (std::rename((from + "/" + file).c_str(), into.c_str()) != 0) return false;
        changed.insert(Parent(into));
        return true;
    };
    const auto last = std::find(files.begin(), files.end(), finalEntry);
    for (auto it = files.begin(); it != files.end(); ++it) {
        if (it != last && !moveIn(*it)) return false;
    }
    if (last == files.end()) return SyncFolders(changed);
    // Everything else is on the disk before the file that tells the install is whole.
    if (!SyncFolders(changed)) return false;
    return moveIn(*last) && SyncFolders(changed);
}

}  // namespace

CDownloadMgr::CDownloadMgr() = default;
CDownloadMgr::~CDownloadMgr() = default;

unsigned CDownloadMgr::Download(const std::string& url, const std::string& storagePath,
                                const DownloadUnit::SuccessCallback& success, const DownloadUnit::ErrorCallback& error,
                                const DownloadUnit::ProgressCallback& progress, bool resume)
{
    auto unit = std::make_shared<DownloadUnit>(url, storagePath, success, error, progress, resume);
    const unsigned id = unit->GetId();
    if (!m_waiting.empty()) {
        // Keep arrival order behind the units already waiting.
        m_waiting.push_back(unit);
        DownloadFromWaitQue();
        return id;
    }
    if (ve::Downloader* downloader = AllocDownloader()) {
        m_running.push_back(unit);
        StartTask(downloader, *unit);
        return id;
    }
    m_waiting.push_back(unit);
    StartRetryTimer();
    return id;
}

void CDownloadMgr::StartRetryTimer()
{
    if (m_timerRunning) return;
    m_timerRunning = true;
    CTimerMgr::Instance()->CreateTimer(
        [this](CTimerPtr& timer) {
            DownloadFromWaitQue();
            if (m_waiting.empty()) {
                timer->Stop();
                m_timerRunning = false;
            }
        },
        kRetryTimerId, kRetrySeconds, -1);
}

void CDownloadMgr::StartTask(ve::Downloader* downloader, const DownloadUnit& unit)
{
    downloader->createDownloadFileTask(unit.GetUrl(), unit.GetStoragePath(), Help::ToStr(unit.GetId()),
                                       unit.IsResume());
}

ve::Downloader* CDownloadMgr::AllocDownloader()
{
    if (m_downloader) return m_downloader.get();
    try {
        m_downloader = std::make_unique<ve::Downloader>();
    } catch (const std::exception&) {
        return nullptr;  // no threads to be had now; the retry timer asks again
    }
    m_downloader->onTaskError = [this](const ve::DownloadTask& task, int, int, const std::string&) { OnError(task); };
    m_downloader->onTaskProgress = [this](const ve::DownloadTask& task, int64_t, int64_t received, int64_t expected) {
        OnProgress(task, received, expected);
    };
    m_downloader->onFileTaskSuccess = [this](const ve::DownloadTask& task) { OnSuccess(task); };
    return m_downloader.get();
}

void CDownloadMgr::DownloadFromWaitQue()
{
    while (!m_waiting.empty()) {
        ve::Downloader* downloader = AllocDownloader();
        if (!downloader) return;
        UnitPtr unit = m_waiting.front();
        m_waiting.pop_front();
        m_running.push_back(unit);
        // The unit's own flag: continuing a stale partial file nobody asked for could
        // splice two attempts into one damaged archive.
        StartTask(downloader, *unit);
    }
}

void CDownloadMgr::Remove(unsigned id)
{
    auto waiting = FindIn(m_waiting, id);
    if (waiting != m_waiting.end()) {
        m_waiting.erase(waiting);
        return;
    }
    auto running = FindIn(m_running, id);
    if (running != m_running.end()) m_running.erase(running);
}

void CDownloadMgr::Stop()
{
    m_waiting.clear();
    m_running.clear();
}

CDownloadMgr::UnitPtr CDownloadMgr::Find(unsigned id) const
{
    auto running = FindIn(m_running, id);
    if (running != m_running.end()) return *running;
    auto waiting = FindIn(m_waiting, id);
    return waiting != m_waiting.end() ? *waiting : nullptr;
}

void CDownloadMgr::ClearCallback(unsigned id)
{
    if (UnitPtr unit = Find(id)) unit->ClearCallback();
}

void CDownloadMgr::SetSuccessCallback(unsigned id, const DownloadUnit::SuccessCallback& callback)
{
    if (UnitPtr unit = Find(id)) unit->SetSuccessCallback(callback);
}

void CDownloadMgr::SetErrorCallback(unsigned id, const DownloadUnit::ErrorCallback& callback)
{
    if (UnitPtr unit = Find(id)) unit->SetErrorCallback(callback);
}

void CDownloadMgr::SetProgressCallback(unsigned id, const DownloadUnit::ProgressCallback& callback)
{
    if (UnitPtr unit = Find(id)) unit->SetProgressCallback(callback);
}

void CDownloadMgr::SetArchiveCheck(unsigned id, const DownloadUnit::ArchiveCheck& check)
{
    if (UnitPtr unit = Find(id)) unit->SetArchiveCheck(check);
}

unsigned CDownloadMgr::GetId(const std::string& url) const
{
    for (const UnitList* list : {&m_running, &m_waiting}) {
        for (const UnitPtr& unit : *list) {
            if (unit->GetUrl() == url) return unit->GetId();
        }
    }
    return 0;
}

CDownloadMgr::UnitPtr CDownloadMgr::GetDownloadUnit(unsigned id) const { return Find(id); }

CDownloadMgr::UnitPtr CDownloadMgr::TakeRunning(const ve::DownloadTask& task)
{
    const unsigned id = IdOf(task);
    if (id == 0) return nullptr;
    auto it = FindIn(m_running, id);
    if (it == m_running.end()) return nullptr;
    UnitPtr unit = *it;
    m_running.erase(it);
    return unit;
}

void CDownloadMgr::OnError(const ve::DownloadTask& task)
{
    if (UnitPtr unit = TakeRunning(task)) unit->OnError(DownloadUnit::kErrorTransfer);
}

void CDownloadMgr::OnProgress(const ve::DownloadTask& task, int64_t received, int64_t expected)
{
    const unsigned id = IdOf(task);
    if (id == 0) return;
    auto it = FindIn(m_running, id);
    if (it == m_running.end()) return;
    UnitPtr unit = *it;  // held: the callback may remove it
    unit->OnProgress(expected, received);
}

void CDownloadMgr::SetFinalEntry(unsigned id, const std::string& entryName)
{
    if (UnitPtr unit = Find(id)) unit->SetFinalEntry(entryName);
}

bool CDownloadMgr::Unpack(const std::string& archivePath, const std::string& finalEntry)
{
    std::string folder = Help::GetDirFromFileName(archivePath);
    if (!folder.empty()) folder += '/';
    const std::string temp = ve::uniqueTempName(archivePath);
    if (::mkdir(temp.c_str(), 0777) != 0) return false;
    bool ok = CUnzip().Extract(archivePath.c_str(), temp.c_str(), nullptr);
    if (ok) {
        // Its entries are whole on the disk now; a kill from here on leaves no
        // archive behind to take the space twice.
        Help::DelFile(archivePath);
        ok = MoveTree(temp, folder, finalEntry);
    }
    std::error_code ec;
    fs::remove_all(temp, ec);
    return ok;
}

void CDownloadMgr::OnSuccess(const ve::DownloadTask& task)
{
    const std::string& path = task.storagePath;
    const unsigned id = IdOf(task);
    auto running = FindIn(m_running, id);
    const bool accepted = running == m_running.end() || (*running)->AcceptsArchive(path);
    const bool unpacked = accepted && Unpack(path, running == m_running.end() ? "" : (*running)->GetFinalEntry());
    // The archive goes in every case: it was only the carrier of its entries.
    Help::DelFile(path);
    UnitPtr unit = TakeRunning(task);
    if (!unit) return;
    if (unpacked) {
        unit->OnSuccess();
    } else {
        unit->OnError(DownloadUnit::kErrorArchive);
    }
}

}  // namespace Korvo
