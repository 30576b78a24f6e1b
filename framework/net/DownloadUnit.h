// Korvo::DownloadUnit: one request of the download manager (URL, storage path,
// id and the caller's three callbacks).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Korvo {

// Shared between the manager's lists and the caller that asks for it.
// Main thread only.
class DownloadUnit {
public:
    // Why a download failed.
    enum ErrorCode {
        kErrorTransfer = 0,  // the transfer failed (address, network, server reply, file)
        kErrorArchive = 1,   // the file arrived but is not an archive that unpacks
    };

    using ErrorCallback = std::function<void(const std::string& url, ErrorCode code)>;
    // Totals of the file: bytes expected (-1 when the server does not say), then
    // bytes received so far.
    using ProgressCallback = std::function<void(const std::string& url, int64_t expected, int64_t received)>;
    using SuccessCallback = std::function<void(const std::string& url, const std::string& storagePath)>;
    // Looks at a finished archive before it is unpacked; false refuses it whole.
    using ArchiveCheck = std::function<bool(const std::string& archivePath)>;

    // Takes the next id (CreateId). Any callback may be empty.
    DownloadUnit(const std::string& url, const std::string& storagePath, const SuccessCallback& success,
                 const ErrorCallback& error, const ProgressCallback& progress, bool resume);

    // The next id of the process-wide counter: 1, 2, ... 0xFFFFFFFF, then 1 again;
    // never 0.
    static unsigned CreateId();

    unsigned GetId() const { return m_id; }
    const std::string& GetUrl() const { return m_url; }
    const std::string& GetStoragePath() const { return m_storagePath; }
    // Whether the transfer may continue a partial file of an earlier attempt.
    bool IsResume() const { return m_resume; }

    void SetErrorCallback(const ErrorCallback& callback) { m_error = callback; }
    void SetProgressCallback(const ProgressCallback& callback) { m_progress = callback; }
    void SetSuccessCallback(const SuccessCallback& callback) { m_success = callback; }
    // Empties all three callbacks. The archive check stays: it guards what is
    // written, not who hears about it.
    void ClearCallback();

    void SetArchiveCheck(const ArchiveCheck& check) { m_check = check; }
    // True when there is no check or the check accepts the archive.
    bool AcceptsArchive(const std::string& archivePath) const { return !m_check || m_check(archivePath); }

    // The archive entry (a path inside the archive, such as "Birds/1.jpg.cpt") moved
    // into place after every other file of the archive: the file whose presence tells
    // a reader that the install is whole. Empty (the default): none is held back.
    void SetFinalEntry(const std::string& entryName) { m_finalEntry = entryName; }
    const std::string& GetFinalEntry() const { return m_finalEntry; }

    // Call the matching callback, when set, with the URL (and the storage path for
    // success). A callback may replace or clear the unit's callbacks while it runs.
    void OnError(ErrorCode code) const;
    void OnProgress(int64_t expected, int64_t received) const;
    void OnSuccess() const;

    // Equal when URL and storage path are equal.
    bool operator==(const DownloadUnit& other) const
    {
        return m_url == other.m_url && m_storagePath == other.m_storagePath;
    }
    bool operator!=(const DownloadUnit& other) const { return !(*this == other); }

private:
    unsigned m_id;
    std::string m_url;
    std::string m_storagePath;
    ErrorCallback m_error;
    ProgressCallback m_progress;
    SuccessCallback m_success;
    ArchiveCheck m_check;
    std::string m_finalEntry;
    bool m_resume;
};

}  // namespace Korvo
