/*
 * Moves numbers and texts between the proxies and a MemoryStream; the stream's state flag is the
 * one error channel, tested before each transfer and cleared on a short one.
 */
#include "data/StreamProxy.h"

#include <algorithm>
#include <climits>
#include <vector>

OStreamProxy& OStreamProxy::Write(const void* bytes, int n)
{
    if (!stream_->GetState()) return *this;
    // An empty text ends here: its length 0 is already written and no bytes follow.
    if (n <= 0) return *this;
    if (stream_->Write(bytes, n) != n) stream_->SetState(false);
    return *this;
}

OStreamProxy& OStreamProxy::operator<<(const std::string& text)
{
    if (!stream_->GetState()) return *this;
    if (text.size() > static_cast<size_t>(INT32_MAX)) {
        stream_->SetState(false);
        return *this;
    }
    const int32_t length = static_cast<int32_t>(text.size());
    *this << length;
    return Write(text.data(), length);
}

bool IStreamProxy::Read(void* dst, int n)
{
    if (!stream_->GetState()) return false;
    if (n <= 0) return true;
    if (stream_->Read(dst, n) == n) return true;
    stream_->SetState(false);
    return false;
}

IStreamProxy& IStreamProxy::operator>>(std::string& text)
{
    int32_t length = 0;
    if (!Read(&length, 4)) return *this;
    // The unsigned comparison also catches negative lengths: -1 becomes 4294967295, so it is
    // refused before the buffer is sized.
    if (static_cast<uint32_t>(length) > static_cast<uint32_t>(kMaxStreamTextLength)) {
        stream_->SetState(false);
        return *this;
    }
    std::vector<char> bytes(static_cast<size_t>(length));
    if (!Read(bytes.data(), length)) return *this;
    const auto nul = std::find(bytes.begin(), bytes.end(), '\0');
    text.assign(bytes.begin(), nul);
    return *this;
}
