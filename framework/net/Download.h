// Korvo::CDownload: a handle that owns one download of the manager.
#pragma once

#include <string>

#include "framework/net/DownloadUnit.h"

namespace Korvo {

// Holds one download id (0 = none) and forgets the download when it goes, so the
// callbacks of an owner that is gone never run. Main thread only.
class CDownload {
public:
    CDownload() = default;
    // Starts a download as Download does.
    CDownload(const std::string& url, const std::string& storagePath, const DownloadUnit::SuccessCallback& success,
              const DownloadUnit::ErrorCallback& error, const DownloadUnit::ProgressCallback& progress);
    CDownload(const CDownload&) = delete;
    CDownload& operator=(const CDownload&) = delete;
    // Removes the held download from the manager (its transfer is not cancelled).
    virtual ~CDownload();

    // Removes the download held so far, then starts a new one through the manager
    // (no resume) and holds its id. Returns the id.
    unsigned Download(const std::string& url, const std::string& storagePath,
                      const DownloadUnit::SuccessCallback& success, const DownloadUnit::ErrorCallback& error,
                      const DownloadUnit::ProgressCallback& progress);

    unsigned GetId() const { return m_id; }

private:
    unsigned m_id = 0;
};

}  // namespace Korvo
