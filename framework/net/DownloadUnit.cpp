#include "framework/net/DownloadUnit.h"

namespace Korvo {
namespace {

unsigned g_lastId = 0;

}  // namespace

DownloadUnit::DownloadUnit(const std::string& url, const std::string& storagePath, const SuccessCallback& success,
                           const ErrorCallback& error, const ProgressCallback& progress, bool resume)
    : m_id(CreateId()), m_url(url), m_storagePath(storagePath), m_error(error), m_progress(progress),
      m_success(success), m_resume(resume)
{
}

unsigned DownloadUnit::CreateId()
{
    g_lastId = g_lastId == 0xFFFFFFFFu ? 1u : g_lastId + 1u;
    return g_lastId;
}

void DownloadUnit::ClearCallback()
{
    m_error = nullptr;
    m_progress = nullptr;
    m_success = nullptr;
}

// Each call runs a copy, so a callback that replaces the unit's callbacks does not
// destroy the function it is running in.
void DownloadUnit::OnError(ErrorCode code) const
{
    if (ErrorCallback callback = m_error) callback(m_url, code);
}

void DownloadUnit::OnProgress(int64_t expected, int64_t received) const
{
    if (ProgressCallback callback = m_progress) callback(m_url, expected, received);
}

void DownloadUnit::OnSuccess() const
{
    if (SuccessCallback callback = m_success) callback(m_url, m_storagePath);
}

}  // namespace Korvo
