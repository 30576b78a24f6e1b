// CFilePackage: a resource package, one file of named entries enciphered whole
// with the data-file cipher under the built-in key, read whole into memory.
//
// Plain layout (little-endian): version u32 = 1, magic u32 = 0x822a3f09,
// count i32, then count directory records of 40 bytes (data offset i32 from the
// first byte, data size i32, name of at most 31 bytes NUL-padded to 32), and the
// entry data anywhere after. PackageWriter builds this layout.
// Main thread.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CFilePackage {
public:
    static constexpr uint32_t kVersion = 1;
    static constexpr uint32_t kMagic = 0x822a3f09;
    static constexpr int kHeaderSize = 12;
    static constexpr int kRecordSize = 40;
    static constexpr int kNameSize = 32;

    CFilePackage() = default;
    virtual ~CFilePackage() = default;

    // Removes all entries and reads the package file by its plain name (such as
    // "config.pkg", never a ".cpt" name) through the engine's search paths.
    // False for a missing, undecipherable or malformed file (wrong version or
    // magic, a short record, a negative offset or size, or a data range past the
    // end, or entries that together would copy more bytes than the package
    // holds); the entries read before a failing record remain. A count below 1
    // gives true with no entries. Of two records with one name the first wins.
    bool Load(const std::string& fileName);

    // Parses a plain (already deciphered) package held in memory, as Load does.
    bool LoadPlain(const void* bytes, size_t size);

    // The bytes of the entry with exactly this name, or null. Valid until the
    // next Load or the package's end.
    const std::vector<unsigned char>* Get(const std::string& name) const;

    uint32_t GetVersion() const { return version_; }
    uint32_t GetMagic() const { return magic_; }
    int GetCount() const { return count_; }
    // The entries by name, in ascending byte order.
    const std::map<std::string, std::vector<unsigned char>>& GetEntries() const { return entries_; }

private:
    uint32_t version_ = kVersion;
    uint32_t magic_ = kMagic;
    int count_ = 0;
    std::map<std::string, std::vector<unsigned char>> entries_;
};
