// Per-package records: for every play mode, picture and piece-count slot the
// fewest moves and the shortest time with which the player solved it, plus the
// picture at which the package opens in that mode.
//   CPuzzleData        the table of one mode (45060 bytes)
//   CGPuzzlesData      the four tables of one package with their file
//   CGPuzzlesDataMgr   the holder of the one record set open at a time
//
// Record file "save.dat" in the package's save folder (plain, little-endian):
//   0    int32        version 4096 (not tested when read)
//   4    int32        magic 0x93E170A2
//   8    int32        number of tables n: 4 when written, 1 to 4 accepted
//   12   45060 each   n tables, mode 0 first
//   ...  32 bytes     carried bytes, written back as read
// An older form has tables of 4 + 256 x 160 bytes (20 pairs per picture) and no
// carried bytes; it is read once and rewritten at once in the current form.
// Main thread only (no locks).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "data/StreamProxy.h"

class PackageInfo;

class CPuzzleData {
public:
    static constexpr int kPictures = 256;
    static constexpr int kSlots = 22;                                  // piece-count slots per picture
    static constexpr int kOldSlots = 20;                               // in the older form
    static constexpr int kPictureBytes = kSlots * 8;                   // 176
    static constexpr int kOldPictureBytes = kOldSlots * 8;             // 160
    static constexpr int kSize = 4 + kPictures * kPictureBytes;        // 45060
    static constexpr int kOldSize = 4 + kPictures * kOldPictureBytes;  // 40964

    // All bytes zero.
    CPuzzleData() = default;

    // The picture number at which the package opens in this mode (0 at first;
    // the package screen clamps it to 1..256).
    int32_t& StartPicture() { return values_[0]; }
    int32_t StartPicture() const { return values_[0]; }
    // Fewest moves and shortest seconds of picture index p (picture p + 1,
    // 0 to 255) in piece-count slot k (0 to 21); 0 means no record.
    int32_t& Moves(int p, int k) { return values_[Index(p, k)]; }
    int32_t Moves(int p, int k) const { return values_[Index(p, k)]; }
    int32_t& Seconds(int p, int k) { return values_[Index(p, k) + 1]; }
    int32_t Seconds(int p, int k) const { return values_[Index(p, k) + 1]; }

    // Zeroes the table and reads the older form: the start picture, then 256
    // slots of 160 bytes, each into the first 160 bytes of its slot (pairs 20
    // and 21 stay zero). False (stream failed, bytes read so far kept) when
    // not every byte came.
    bool LoadFromOldVersion(IStreamProxy& in);
    // Picture slots i to 254 take the content of the slot after them and slot
    // 255 becomes zero (0 <= i <= 255; other i change nothing).
    void Remove(int i);
    // Zeroes picture slot i (0 <= i <= 255; other i change nothing).
    void Reset(int i);

    uint8_t* Data() { return reinterpret_cast<uint8_t*>(values_.data()); }
    const uint8_t* Data() const { return reinterpret_cast<const uint8_t*>(values_.data()); }

private:
    static size_t Index(int p, int k) { return static_cast<size_t>(1 + p * (kPictureBytes / 4) + k * 2); }

    std::array<int32_t, kSize / 4> values_{};
};

// Raw forms: all 45060 bytes; a read that comes short fails the stream.
OStreamProxy& operator<<(OStreamProxy& out, const CPuzzleData& table);
IStreamProxy& operator>>(IStreamProxy& in, CPuzzleData& table);

class CGPuzzlesData {
public:
    static constexpr int kModes = 4;
    static constexpr int kCarriedSize = 32;
    // The size of a file in the current form.
    static constexpr int kFileSize = 12 + kModes * CPuzzleData::kSize + kCarriedSize;

    // Zero tables and carried bytes; the path is the package's record file.
    explicit CGPuzzlesData(const PackageInfo& package);
    // The same with the record file's path given directly.
    explicit CGPuzzlesData(const std::string& recordFile);

    const std::string& GetFileName() const { return path_; }

    // Reads the file. False for an empty path, a missing or foreign file, a
    // table count outside 1 to 4 (tables stay zero), or a file cut short. A
    // file of exactly the older form's size is read in that form and rewritten
    // at once in the current one. A file that ends before the carried bytes
    // leaves them as they were.
    bool Load();
    // Reads the file in the older form; true when every older table came
    // whole. Only a file of exactly the older form's size is taken, so that a
    // current file cut short is never misread.
    bool LoadFromOldVersion();
    // Writes the four tables and the carried bytes (atomically). False for an
    // empty path or a failed write; the tables stay as they are.
    bool Save();

    // The table operations on all four tables; neither saves.
    void Remove(int i);
    void Reset(int i);

    // The table of mode m (0 to 3).
    CPuzzleData& Table(int m) { return tables_[static_cast<size_t>(m)]; }
    const CPuzzleData& Table(int m) const { return tables_[static_cast<size_t>(m)]; }

private:
    std::array<CPuzzleData, kModes> tables_;
    std::array<uint8_t, kCarriedSize> carried_{};
    std::string path_;
};

class CGPuzzlesDataMgr {
public:
    // The one holder, nothing open at first. Main thread.
    static CGPuzzlesDataMgr* Instance();

    CGPuzzlesDataMgr() = default;

    // The record set of the package: the open one when its path is the
    // package's record file (not read again); otherwise the open set is
    // dropped without saving and a new one is built, loaded (a missing or
    // unreadable file leaves zero tables) and held open. Never null; valid
    // until the next call for another package or Close().
    CGPuzzlesData* GetPuzzleData(const PackageInfo& package);
    // The same by the record file's path.
    CGPuzzlesData* GetPuzzleDataOfFile(const std::string& recordFile);
    // The open record set, or null.
    CGPuzzlesData* GetPuzzleData() const { return open_.get(); }
    // Drops the open set without saving it.
    void Close() { open_.reset(); }

private:
    std::unique_ptr<CGPuzzlesData> open_;
};
