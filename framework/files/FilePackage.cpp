#include "framework/files/FilePackage.h"

#include <cstring>

#include "framework/files/FileStreams.h"
#include "framework/files/Help.h"

namespace {

uint32_t ReadU32(const unsigned char* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
int32_t ReadI32(const unsigned char* p) { return static_cast<int32_t>(ReadU32(p)); }

}  // namespace

bool CFilePackage::Load(const std::string& fileName)
{
    entries_.clear();
    IFileStream stream(fileName.c_str(), Help::DEFAULT_KEY, Help::DEFAULT_KEY_LEN);
    return LoadPlain(stream.GetBuf(), static_cast<size_t>(stream.Size()));
}

bool CFilePackage::LoadPlain(const void* bytes, size_t size)
{
    entries_.clear();
    const auto* data = static_cast<const unsigned char*>(bytes);
    if (data == nullptr || size < static_cast<size_t>(kHeaderSize)) return false;
    version_ = ReadU32(data);
    magic_ = ReadU32(data + 4);
    count_ = ReadI32(data + 8);
    if (version_ != kVersion || magic_ != kMagic) return false;
    // Packages may come from a server: every range is checked in 64 bits.
    const uint64_t total = size;
    // Records may overlap; each kept entry is a copy, so the copies together may
    // not exceed the package itself (thousands of records over the whole file
    // would otherwise cost thousands of times its size).
    uint64_t copied = 0;
    uint64_t recordAt = kHeaderSize;
    for (int i = 0; i < count_; ++i, recordAt += kRecordSize) {
        if (recordAt + kRecordSize > total) return false;
        const unsigned char* record = data + recordAt;
        const int64_t offset = ReadI32(record);
        const int64_t length = ReadI32(record + 4);
        if (offset < 0 || length < 0 || static_cast<uint64_t>(offset + length) > total) return false;
        const char* nameField = reinterpret_cast<const char*>(record + 8);
        const std::string name(nameField, strnlen(nameField, kNameSize));
        if (entries_.count(name) == 0) {
            copied += static_cast<uint64_t>(length);
            if (copied > total) return false;
            entries_.emplace(name, std::vector<unsigned char>(data + offset, data + offset + length));
        }
    }
    return true;
}

const std::vector<unsigned char>* CFilePackage::Get(const std::string& name) const
{
    const auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}
