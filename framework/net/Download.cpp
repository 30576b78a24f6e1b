#include "framework/net/Download.h"

#include "framework/net/DownloadMgr.h"

namespace Korvo {

CDownload::CDownload(const std::string& url, const std::string& storagePath,
                     const DownloadUnit::SuccessCallback& success, const DownloadUnit::ErrorCallback& error,
                     const DownloadUnit::ProgressCallback& progress)
{
    Download(url, storagePath, success, error, progress);
}

CDownload::~CDownload()
{
    if (m_id != 0) CDownloadMgr::Instance()->Remove(m_id);
}

unsigned CDownload::Download(const std::string& url, const std::string& storagePath,
                             const DownloadUnit::SuccessCallback& success, const DownloadUnit::ErrorCallback& error,
                             const DownloadUnit::ProgressCallback& progress)
{
    // The earlier download's callbacks belong to the same owner, who now wants the
    // new one instead: left registered they could fire after the owner is gone.
    if (m_id != 0) CDownloadMgr::Instance()->Remove(m_id);
    m_id = CDownloadMgr::Instance()->Download(url, storagePath, success, error, progress, false);
    return m_id;
}

}  // namespace Korvo
