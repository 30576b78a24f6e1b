/*
 * Keeps an ordered list of package descriptors that is read from section files and written back
 * enciphered. The base class does the reading, searching and walking; the installed and removed
 * lists add their file names and loading rules. Loading does not check for duplicate names, and
 * searches return the first match, so the order of loading decides which entry counts. First and
 * Next share one cursor per list, so two walks over the same list disturb each other.
 */
#include "data/PackageData.h"

#include <sstream>

#include "framework/files/Help.h"
#include "framework/files/Ini.h"
#include "framework/files/Record.h"
#include "framework/files/Section.h"

int CPackageData::LoadFromFile(const std::string& path, bool onlyMemory, bool readVersion, bool append,
                               bool checkStorage)
{
    CIni ini(path);
    if (readVersion) {
        CSection* info = ini.GetSection("Info");
        if (info != nullptr && info->Size() > 0) version_ = info->First()->ToInt("version");
    }
    CSection* packages = ini.GetSection("Package");
    // -1 means no package section at all, unlike 0 for a section that added nothing;
    // CLocalPackageData::Load relies on the difference.
    if (packages == nullptr) return -1;

    // One working descriptor for every record, as the list has always been read:
    // fields the record does not set (the storage flag) carry over.
    PackageInfo working;
    // Collects the records so that they go in front as a block, in file order. With A listed and
    // B, C in the file, the result is B, C, A; inserting each at the front would give C, B, A.
    std::vector<PackageInfo> holding;
    int added = 0;
    for (CRecord* record = packages->First(); record != nullptr; record = packages->Next()) {
        if (!working.LoadFromRecord(*record, checkStorage)) continue;
        if (onlyMemory && working.location != "memory") continue;
        if (append) {
            entries_.push_back(working);
        } else {
            holding.push_back(working);
        }
        ++added;
    }
    if (!append) entries_.insert(entries_.begin(), holding.begin(), holding.end());
    return added;
}

std::string CPackageData::ToText() const
{
    std::ostringstream text;
    // The version is a fixed 1, not version_. CLocalPackageData::Load takes version 0 as a sign
    // that no usable list was saved, so this must not be 0.
    text << "Info {\nversion=1\n}\nPackage {\n";
    for (const PackageInfo& info : entries_) {
        if (info.IsInner()) continue;
        text << info << "\n";
    }
    text << "}\n";
    return text.str();
}

bool CPackageData::SaveToFile(const std::string& path) const
{
    const std::string plain = ToText();
    std::vector<unsigned char> sealed;
    Help::Encrypt(plain.data(), static_cast<int>(plain.size()), sealed, Help::DEFAULT_KEY, Help::DEFAULT_KEY_LEN);
    return Help::WriteFileAtomically(Help::GetCryptFileName(path), sealed.data(), sealed.size());
}

void CPackageData::Reset()
{
    entries_.clear();
    cursor_ = 0;
    version_ = 0;
}

PackageInfo* CPackageData::First(int i)
{
    // Stored even when out of range: after First(-1), which returns null, Next() gives entry 0.
    cursor_ = i;
    return (i >= 0 && i < Size()) ? &entries_[static_cast<size_t>(i)] : nullptr;
}

PackageInfo* CPackageData::Next()
{
    // Past the end the cursor stays put, so Next() keeps returning null.
    if (cursor_ < Size()) ++cursor_;
    return (cursor_ >= 0 && cursor_ < Size()) ? &entries_[static_cast<size_t>(cursor_)] : nullptr;
}

const PackageInfo* CPackageData::FindConst(const std::string& name) const
{
    for (const PackageInfo& info : entries_) {
        if (info.name == name) return &info;
    }
    return nullptr;
}

// The cast is sound because this overload is called on a list that is not const. The pointer leads
// into entries_, so do not keep it while entries are added or removed.
PackageInfo* CPackageData::Find(const std::string& name) { return const_cast<PackageInfo*>(FindConst(name)); }

void CPackageData::Add(const PackageInfo& info)
{
    // A known name is overwritten in place and keeps its position; a new one goes to the end.
    if (PackageInfo* existing = Find(info.name)) {
        *existing = info;
    } else {
        entries_.push_back(info);
    }
}

void CPackageData::Del(const PackageInfo& info)
{
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->name == info.name) {
            entries_.erase(it);
            return;
        }
    }
}

int CPackageData::GetResult(const PackageInfo& info) const
{
    const PackageInfo* existing = FindConst(info.name);
    if (existing == nullptr) return 1;
    // Any difference counts, older or newer: with version 3 listed, 3 gives 0, while 2 and 4 both
    // give 2.
    return existing->version == info.version ? 0 : 2;
}

// ---- installed packages -----------------------------------------------------------

CLocalPackageData& CLocalPackageData::Instance()
{
    static CLocalPackageData list;
    // The initialiser runs Open() just once, on the first call. Open() must not call Instance()
    // itself, as re-entering a static's initialisation is undefined.
    static const bool opened = (list.Open(), true);
    (void)opened;
    return list;
}

void CLocalPackageData::Open()
{
    Load();
    // Records and saves of shipped packages need their folders.
    for (const PackageInfo& info : entries_) {
        if (info.IsBuiltIn()) Help::CreateDir(info.GetSaveDirName());
    }
}

std::string CLocalPackageData::FileName() { return Help::GetExternalWritableFileName("package"); }

void CLocalPackageData::Load()
{
    const int saved = LoadFromFile(FileName(), false, true, true, true);
    // The shipped list goes in front of anything already read and leaves the version at 0.
    if (saved == -1 || GetVersion() == 0) LoadFromFile("package.txt", false, false, false, false);
}

bool CLocalPackageData::Save() const { return SaveToFile(FileName()); }

// ---- removed packages ---------------------------------------------------------------

std::string CTrashPackageData::FileName() { return Help::GetExternalWritableFileName("trash"); }

void CTrashPackageData::Load()
{
    LoadFromFile(FileName(), false, true, true, false);
    ids_.clear();
    for (const PackageInfo& info : entries_) ids_[info.name] = info.id;
    // Puts the cursor past the end, so Next() returns null until First() starts a walk.
    cursor_ = Size();
}

bool CTrashPackageData::Save() const { return SaveToFile(FileName()); }

void CTrashPackageData::Add(const PackageInfo& info)
{
    CPackageData::Add(info);
    ids_[info.name] = info.id;
}

// The name is read again after the entry is gone, so info must not refer to an element of this
// list.
void CTrashPackageData::Del(const PackageInfo& info)
{
    CPackageData::Del(info);
    ids_.erase(info.name);
}
