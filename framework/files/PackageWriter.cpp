/*
 * Lays named byte blocks out as one package image and writes it, or any other bytes, to disk
 * enciphered. Data runs from the entries through BuildPlain into a plain buffer, then through
 * Encipher into a file that is replaced atomically. The steps share no state, and a refused or
 * failed step stops the ones after it.
 */
#include "framework/files/PackageWriter.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "framework/files/FilePackage.h"
#include "framework/files/Help.h"

namespace PackageWriter {
namespace {

void PutU32(Bytes& out, size_t at, uint32_t value)
{
    // Lowest byte first whatever the host's byte order: 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
}

}  // namespace

bool BuildPlain(const std::vector<Entry>& entries, Bytes& out)
{
    // Summed in 64 bits so that the limit check below sees the true size; passing it also makes
    // the 32-bit casts further down lossless.
    uint64_t total = CFilePackage::kHeaderSize + uint64_t(CFilePackage::kRecordSize) * entries.size();
    for (const Entry& entry : entries) {
        const std::string& name = entry.first;
        // A name must leave at least one byte of its field free, because the zero-filled buffer
        // supplies the terminator.
        if (name.empty() || name.size() >= static_cast<size_t>(CFilePackage::kNameSize) ||
            name.find('\0') != std::string::npos) {
            return false;
        }
        total += entry.second.size();
    }
    if (total > 0x7FFFFFFFu) return false;

    Bytes plain(static_cast<size_t>(total), 0);
    PutU32(plain, 0, CFilePackage::kVersion);
    PutU32(plain, 4, CFilePackage::kMagic);
    PutU32(plain, 8, static_cast<uint32_t>(entries.size()));
    size_t record = CFilePackage::kHeaderSize;
    // Data starts right after the last record. With entries of 5 and 3 bytes, the second record's
    // offset is the first one's plus 5.
    size_t data = CFilePackage::kHeaderSize + size_t(CFilePackage::kRecordSize) * entries.size();
    for (const Entry& entry : entries) {
        PutU32(plain, record, static_cast<uint32_t>(data));
        PutU32(plain, record + 4, static_cast<uint32_t>(entry.second.size()));
        std::memcpy(plain.data() + record + 8, entry.first.data(), entry.first.size());
        if (!entry.second.empty()) std::memcpy(plain.data() + data, entry.second.data(), entry.second.size());
        record += CFilePackage::kRecordSize;
        data += entry.second.size();
    }
    out.swap(plain);
    return true;
}

Bytes Encipher(const Bytes& plain)
{
    Bytes framed;
    Help::Encrypt(plain.data(), static_cast<int>(plain.size()), framed, Help::DEFAULT_KEY, Help::DEFAULT_KEY_LEN);
    return framed;
}

bool WriteEnciphered(const std::string& path, const Bytes& plain)
{
    // Keeps the int cast in Encipher in range. This limit is 15 bytes below BuildPlain's, so a
    // package between the two builds but is not written.
    if (plain.size() > 0x7FFFFFF0u) return false;
    const Bytes framed = Encipher(plain);
    return Help::WriteFileAtomically(path, framed.data(), framed.size());
}

bool WritePackage(const std::string& path, const std::vector<Entry>& entries)
{
    Bytes plain;
    return BuildPlain(entries, plain) && WriteEnciphered(path, plain);
}

bool ReadFile(const std::string& path, Bytes& out)
{
    FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr) return false;
    Bytes bytes;
    unsigned char chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
    // fread returns 0 both at the end and on an error, so only ferror tells them apart; an empty
    // file succeeds with no bytes.
    const bool ok = std::ferror(in) == 0;
    std::fclose(in);
    if (ok) out.swap(bytes);
    return ok;
}

}  // namespace PackageWriter
