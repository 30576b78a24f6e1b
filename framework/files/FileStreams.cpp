#include "framework/files/FileStreams.h"

#include "framework/files/Help.h"
#include "framework/files/PlatformLink.h"
#include "framework/files/SaveWriter.h"

namespace {

std::string NameOf(const char* fileName) { return fileName == nullptr ? std::string() : std::string(fileName); }

// Where OFileStream writes: an absolute path as it is, otherwise the lookup, or
// the name itself when the lookup finds nothing (a file not written yet).
std::string OutputPath(const std::string& name)
{
    if (name.empty() || name[0] == '/') return name;
    const std::string found = Help::GetRealFileName(name);
    return found.empty() ? name : found;
}

}  // namespace

IFileStream::IFileStream(const char* fileName, const void* key, unsigned keyLength)
{
    SaveWriter::Settle(NameOf(fileName));
    std::vector<unsigned char> bytes;
    if (!files_link::ReadWhole(NameOf(fileName), bytes) || bytes.empty()) return;
    if (bytes.size() > 0x7FFFFFF8u) return;
    const int n = Help::Decrypt(bytes.data(), static_cast<int>(bytes.size()), key, keyLength);
    if (n >= 1) Assign(bytes.data(), n);
}

OFileStream::OFileStream(const char* fileName, const void* key, unsigned keyLength) : fileName_(NameOf(fileName))
{
    if (key != nullptr && keyLength > 0) {
        const auto* k = static_cast<const unsigned char*>(key);
        key_.assign(k, k + keyLength);
    }
}

OFileStream::~OFileStream()
{
    std::vector<unsigned char> framed;
    Help::Encrypt(GetBuf(), Size(), framed, key_.empty() ? nullptr : key_.data(), static_cast<unsigned>(key_.size()));
    // No failure is reported; an atomic write at least keeps the previous file.
    SaveWriter::Write(OutputPath(fileName_), framed.data(), framed.size());
}

IFStream::IFStream(const char* fileName)
{
    SaveWriter::Settle(NameOf(fileName));
    std::vector<unsigned char> bytes;
    if (!files_link::ReadWhole(NameOf(fileName), bytes) || bytes.empty()) return;
    if (bytes.size() > 0x7FFFFFFFu) return;
    Assign(bytes.data(), static_cast<int>(bytes.size()));
}

OFStream::OFStream(const char* fileName) : fileName_(NameOf(fileName)) {}

OFStream::~OFStream() { SaveWriter::Write(fileName_, GetBuf(), static_cast<size_t>(Size())); }
