#include "framework/files/MemoryStream.h"

#include <climits>
#include <cstring>

MemoryStream::MemoryStream(const void* data, int n) { Assign(data, n); }

void MemoryStream::Assign(const void* data, int n)
{
    if (n <= 0 || data == nullptr) {
        buffer_.clear();
    } else {
        const auto* bytes = static_cast<const char*>(data);
        buffer_.assign(bytes, bytes + n);
    }
    pos_ = 0;
}

int MemoryStream::Read(void* dst, int n)
{
    if (n <= 0) return 0;
    const int rest = Size() - pos_;
    const int count = n < rest ? n : rest;
    if (count <= 0) return 0;
    std::memcpy(dst, buffer_.data() + pos_, static_cast<size_t>(count));
    pos_ += count;
    return count;
}

int MemoryStream::Write(const void* src, int n)
{
    if (n <= 0) return n;
    if (n > INT_MAX - pos_) return 0;
    const size_t end = static_cast<size_t>(pos_) + static_cast<size_t>(n);
    if (end > buffer_.size()) buffer_.resize(end);
    std::memcpy(buffer_.data() + pos_, src, static_cast<size_t>(n));
    pos_ += n;
    return n;
}

bool MemoryStream::SetPos(int p)
{
    if (p < 0 || p > Size()) return false;
    pos_ = p;
    return true;
}
