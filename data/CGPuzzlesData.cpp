/*
 * Loads, edits and rewrites the solving records of one package, held as one fixed-size table per
 * play mode. Load reads the current form; when a table comes short and the file size fits the
 * older form exactly, the file is opened afresh, converted and saved. Edits stay in memory until
 * Save, and the manager drops its open set without saving, so a caller must save before asking for
 * another package.
 */
#include "data/CGPuzzlesData.h"

#include <cstring>

#include "data/CVersion.h"
#include "framework/files/FileStreams.h"
#include "framework/files/Help.h"

namespace {

// The size of a file in the older form with n tables.
int OldFileSize(int32_t n) { return 12 + n * CPuzzleData::kOldSize; }

// Reads the head of a record file; n must be 1 to 4.
bool ReadHead(IStreamProxy& in, int32_t& n)
{
    CVersion version;
    in >> version >> n;
    // The upper bound keeps n inside tables_, which both loaders index with it.
    return in.Good() && n >= 1 && n <= CGPuzzlesData::kModes;
}

}  // namespace

bool CPuzzleData::LoadFromOldVersion(IStreamProxy& in)
{
    values_.fill(0);
    if (!in.Read(&values_[0], 4)) return false;
    for (int p = 0; p < kPictures; ++p) {
        // Pictures lie 160 bytes apart in the file but 176 apart in memory: picture index 1 is
        // read from file offset 164 within the table and lands at byte 180.
        if (!in.Read(&values_[Index(p, 0)], kOldPictureBytes)) return false;
    }
    return true;
}

void CPuzzleData::Remove(int i)
{
    if (i < 0 || i >= kPictures) return;
    int32_t* slot = &values_[Index(i, 0)];
    // Counted in int32 units (176 / 4 = 44) because slot is an int32 pointer, while memmove below
    // counts bytes.
    const size_t stride = kPictureBytes / 4;
    // Source and target overlap, hence memmove. For i = 253 two slots (352 bytes) move down; for i
    // = 255 nothing moves and only the Reset below acts.
    std::memmove(slot, slot + stride, static_cast<size_t>(kPictures - 1 - i) * kPictureBytes);
    Reset(kPictures - 1);
}

void CPuzzleData::Reset(int i)
{
    if (i < 0 || i >= kPictures) return;
    std::memset(&values_[Index(i, 0)], 0, kPictureBytes);
}

OStreamProxy& operator<<(OStreamProxy& out, const CPuzzleData& table)
{
    return out.Write(table.Data(), CPuzzleData::kSize);
}

IStreamProxy& operator>>(IStreamProxy& in, CPuzzleData& table)
{
    in.Read(table.Data(), CPuzzleData::kSize);
    return in;
}

CGPuzzlesData::CGPuzzlesData(const std::string& recordFile) : path_(recordFile) {}

bool CGPuzzlesData::Load()
{
    if (path_.empty()) return false;
    IFStream file(path_.c_str());
    if (file.Size() == 0) return false;
    IStreamProxy in(&file);
    int32_t n = 0;
    if (!ReadHead(in, n)) return false;
    // An older file always ends up short here, because its tables are smaller. With n = 4 it has
    // 163868 bytes, while four current tables need 180252, so the fourth read fails. The wrongly
    // filled tables are then overwritten by the conversion.
    for (int m = 0; m < n; ++m) {
        in >> tables_[static_cast<size_t>(m)];
        if (in.Good()) continue;
        // A table came short: the older form, or a file cut by an interrupted
        // save, which is left alone rather than misread and rewritten.
        if (file.Size() != OldFileSize(n) || !LoadFromOldVersion()) return false;
        Save();
        return true;
    }
    // Modes absent from the file are cleared, so a repeated Load keeps no records from before.
    for (int m = n; m < kModes; ++m) tables_[static_cast<size_t>(m)] = CPuzzleData();
    // Read into a local first, so a short read cannot leave carried_ half replaced; the load still
    // succeeds.
    std::array<uint8_t, kCarriedSize> carried{};
    if (in.Read(carried.data(), kCarriedSize)) carried_ = carried;
    return true;
}

bool CGPuzzlesData::LoadFromOldVersion()
{
    if (path_.empty()) return false;
    IFStream file(path_.c_str());
    IStreamProxy in(&file);
    int32_t n = 0;
    // Starts again from the head on its own stream, since the one in Load has already run past it.
    if (!ReadHead(in, n) || file.Size() != OldFileSize(n)) return false;
    for (int m = 0; m < n; ++m) {
        if (!tables_[static_cast<size_t>(m)].LoadFromOldVersion(in)) return false;
    }
    for (int m = n; m < kModes; ++m) tables_[static_cast<size_t>(m)] = CPuzzleData();
    return true;
}

bool CGPuzzlesData::Save()
{
    if (path_.empty()) return false;
    MemoryStream file;
    OStreamProxy out(&file);
    out << CVersion() << int32_t(kModes);
    for (const CPuzzleData& table : tables_) out << table;
    out.Write(carried_.data(), kCarriedSize);
    if (!out.Good()) return false;
    return Help::WriteFileAtomically(path_, file.GetBuf(), static_cast<size_t>(file.Size()));
}

void CGPuzzlesData::Remove(int i)
{
    for (CPuzzleData& table : tables_) table.Remove(i);
}

void CGPuzzlesData::Reset(int i)
{
    for (CPuzzleData& table : tables_) table.Reset(i);
}

CGPuzzlesDataMgr* CGPuzzlesDataMgr::Instance()
{
    static CGPuzzlesDataMgr instance;
    return &instance;
}

CGPuzzlesData* CGPuzzlesDataMgr::GetPuzzleDataOfFile(const std::string& recordFile)
{
    if (open_ && open_->GetFileName() == recordFile) return open_.get();
    // Frees the old set before the new one is built, so two sets of about 180 KB are not held
    // together.
    open_.reset();
    open_.reset(new CGPuzzlesData(recordFile));
    open_->Load();
    return open_.get();
}
