/*
 * Loads and saves the storage record as one sequence: version, length-framed identifier block,
 * settings, statistics and a carried block. Both directions must keep the same order, as only the
 * identifier block has its length in the file. Load lets a bad step fail the stream and judges the
 * result once at the end. Save acts only on a dirty record and builds the whole image in memory
 * before handing it to the save writer.
 */
#include "data/CGStorageData.h"

#include <vector>

#include "data/CVersion.h"
#include "framework/files/FileStreams.h"
#include "framework/files/Help.h"
#include "framework/files/SaveWriter.h"
#include "framework/platform/CEnviroment.h"

namespace {

// Defaults of the settings bytes 0 to 131 that are not zero.
struct Default {
    // Absolute position in the block, 32 x mode + option: 35 is option 3 of mode 1, and 68 is
    // option 4 of mode 2.
    int offset;
    uint8_t value;
};
constexpr Default kDefaults[] = {
    {0, 3},  {4, 1},  {9, 1},  // mode 0: slider, snap, rearrange
    {32, 1}, {35, 1},          // mode 1: slider, frame colour
    {68, 1},                   // mode 2: frame colour
    {96, 2}, {99, 1},          // mode 3: slider, frame colour
};

}  // namespace

void CGameData::Reset()
{
    std::memset(bytes_.data(), 0, kDefaultedBytes);
    for (const Default& d : kDefaults) bytes_[static_cast<size_t>(d.offset)] = d.value;
}

void CStatistics::Reset()
{
    // Carried across the fill so that the prompt count, or the 255 that marks acceptance, survives
    // a reset of the statistics.
    const int32_t review = ReviewCounter();
    bytes_.fill(0);
    SetReviewCounter(review);
}

int32_t CStatistics::Get(int field) const
{
    int32_t value;
    // Copying bytes avoids the alignment and aliasing trouble of casting the byte array to int32.
    // The offset is not checked; 1028 is the last one that fits.
    std::memcpy(&value, bytes_.data() + field, sizeof value);
    return value;
}

void CStatistics::Set(int field, int32_t value) { std::memcpy(bytes_.data() + field, &value, sizeof value); }

OStreamProxy& operator<<(OStreamProxy& out, const CGameData& block)
{
    return out.Write(block.Data(), CGameData::kSize);
}
IStreamProxy& operator>>(IStreamProxy& in, CGameData& block)
{
    in.Read(block.Data(), CGameData::kSize);
    return in;
}
OStreamProxy& operator<<(OStreamProxy& out, const CStatistics& block)
{
    return out.Write(block.Data(), CStatistics::kSize);
}
IStreamProxy& operator>>(IStreamProxy& in, CStatistics& block)
{
    in.Read(block.Data(), CStatistics::kSize);
    return in;
}

CGStorageData* CGStorageData::Instance()
{
    static CGStorageData instance;
    return &instance;
}

bool CGStorageData::Load()
{
    if (path_.empty()) return false;
    IFStream file(path_.c_str());
    IStreamProxy in(&file);
    // A missing file reads as empty: the header then comes short.
    CVersion version;
    in >> version;
    int16_t n = 0;
    in >> n;
    // Must come before the vector is sized: a negative n cast to size_t would ask for an enormous
    // buffer.
    if (in.Good() && n <= 0) file.SetState(false);
    if (in.Good()) {
        std::vector<char> block1(static_cast<size_t>(n));
        // The identifier is only checked to decipher, not compared: a save
        // moved to another device still loads.
        if (in.Read(block1.data(), n)) {
            const int plain = Help::Decrypt(block1.data(), n, Help::DEFAULT_KEY, Help::DEFAULT_KEY_LEN);
            // The text must end in its NUL: an identifier of 8 characters gives plain = 9 and a
            // zero at index 8. Testing plain <= 0 first keeps the index valid.
            if (plain <= 0 || block1[static_cast<size_t>(plain - 1)] != '\0') file.SetState(false);
        }
    }
    in >> gameData_ >> statistics_;
    std::array<uint8_t, kCarriedBlock2Size> carried{};
    // Kept only when all 136 bytes came, so a short read leaves an earlier carried block in place.
    if (in.Read(carried.data(), kCarriedBlock2Size)) {
        carried2_ = carried;
        hasCarried2_ = true;
    }
    if (in.Good()) return true;
    // The dirty flag is not touched, so a failed load does not by itself get the file rewritten.
    gameData_.Reset();
    return false;
}

bool CGStorageData::Save()
{
    if (!dirty_ || path_.empty()) return false;
    MemoryStream file;
    OStreamProxy out(&file);
    out << CVersion();

    const std::string userId = CEnviroment::Instance()->GetUserID();
    std::vector<unsigned char> block1;
    // The + 1 enciphers the terminating NUL too, which Load requires.
    Help::Encrypt(userId.c_str(), static_cast<int>(userId.size()) + 1, block1, Help::DEFAULT_KEY,
                  Help::DEFAULT_KEY_LEN);
    // The length is stored as int16. A size of 40000 would read back as -25536 and Load would
    // refuse the file.
    if (block1.empty() || block1.size() > 32767u) return false;  // an identifier too long to frame
    out << static_cast<int16_t>(block1.size());
    out.Write(block1.data(), static_cast<int>(block1.size()));

    out << gameData_ << statistics_;
    if (hasCarried2_) {
        out.Write(carried2_.data(), kCarriedBlock2Size);
    } else {
        // With no block to pass on, an enciphered record of zeros takes its place, because Load
        // fails on a file that ends before this block.
        const std::array<uint8_t, kCarriedRecordSize> zeros{};
        std::vector<unsigned char> block2;
        Help::Encrypt(zeros.data(), kCarriedRecordSize, block2);
        out.Write(block2.data(), static_cast<int>(block2.size()));
    }
    if (!out.Good()) return false;
    // Queued inside a save batch: a write that fails there makes the record dirty again.
    if (!SaveWriter::Write(path_, file.GetBuf(), static_cast<size_t>(file.Size()), [this] { dirty_ = true; })) {
        return false;
    }
    // Reached only when the writer took the bytes; in a batch the callback may still set the flag
    // again later.
    dirty_ = false;
    return true;
}

bool CGStorageData::SetDirty(bool dirty)
{
    // The flag is set first because Save tests it. Clearing it therefore returns false, which does
    // not mean a failed write.
    dirty_ = dirty;
    return Save();
}
