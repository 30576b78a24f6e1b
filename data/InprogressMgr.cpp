/*
 * Keeps a list of unfinished games for each mode in memory and mirrors it in one file per mode. A
 * list is filled from its file when first needed: Remove and GetList see to that, and Add relies
 * on Remove for it. Changes are made in memory, and Save then rewrites the mode's whole file.
 * GetList compares the entries with the installed packages and the save files on disk, and drops
 * those it finds without a save file.
 */
#include "data/InprogressMgr.h"

#include "data/GData.h"
#include "data/PackageData.h"
#include "data/PackageInfo.h"
#include "data/StreamProxy.h"
#include "framework/files/FileStreams.h"
#include "framework/files/Help.h"

OStreamProxy& operator<<(OStreamProxy& out, const InprogressHead& head)
{
    return out << head.magic << head.version << head.count;
}

IStreamProxy& operator>>(IStreamProxy& in, InprogressHead& head)
{
    return in >> head.magic >> head.version >> head.count;
}

// The file carries no field tags, so this order and the reader's must stay the same.
OStreamProxy& operator<<(OStreamProxy& out, const InprogressData& data)
{
    return out << data.paramEx << data.side << data.picture << data.percent << data.name;
}

IStreamProxy& operator>>(IStreamProxy& in, InprogressData& data)
{
    return in >> data.paramEx >> data.side >> data.picture >> data.percent >> data.name;
}

// ---- one entry ---------------------------------------------------------------

bool InprogressData::EqWithInPercent(const InprogressData& other, int limit) const
{
    if (paramEx != other.paramEx || side != other.side || picture != other.picture || name != other.name) return false;
    // Widened because the difference of two int32 values from a file may overflow. With limit 5
    // and 40 stored here, 39 and 46 give true, while 40 to 45 give false.
    const long long rise = static_cast<long long>(other.percent) - percent;
    return rise < 0 || rise > limit;
}

bool InprogressData::operator==(const InprogressData& other) const
{
    return paramEx == other.paramEx && side == other.side && picture == other.picture && percent == other.percent &&
           name == other.name;
}

// The percent is left out, so a game keeps one save file as it advances, while another side or
// parameter gets its own. Mode 1, parameter 0, side 4, picture 7 gives "1_0_4_7.sav".
std::string InprogressData::ToPostfixName(int mode, int paramEx, int side, int picture)
{
    return Help::ToStr(mode) + "_" + Help::ToStr(paramEx) + "_" + Help::ToStr(side) + "_" + Help::ToStr(picture) +
           ".sav";
}

std::string InprogressData::GetSaveFileName(const PackageInfo& package, int mode, int paramEx, int side, int picture)
{
    return package.GetSaveDirName() + "/" + ToPostfixName(mode, paramEx, side, picture);
}

std::string InprogressData::GetRelativeSaveFileName(const PackageInfo& package, int mode, int paramEx, int side,
                                                    int picture)
{
    return package.GetRelativeSaveDirName() + "/" + ToPostfixName(mode, paramEx, side, picture);
}

std::string InprogressData::GetSaveFileName(int mode) const
{
    if (name == "Daily2") return GetSaveFileName(PackageInfo::Daily2Package(), mode, paramEx, side, picture);
    if (name == "OwnPicture") return GetSaveFileName(PackageInfo::GalleryPackage(), mode, paramEx, side, picture);
    const PackageInfo* installed = CLocalPackageData::Instance().Find(name);
    // The empty name makes SaveFileExist false, which is how GetList drops games whose package is
    // no longer installed.
    if (installed == nullptr) return std::string();
    return GetSaveFileName(*installed, mode, paramEx, side, picture);
}

bool InprogressData::SaveFileExist(int mode) const
{
    const std::string file = GetSaveFileName(mode);
    return !file.empty() && Help::FileExist(file);
}

std::string InprogressData::ToUnicodeName() const
{
    // An entry does not store its mode, so the same entry gives another key once the current mode
    // changes.
    return name + "-" + ToPostfixName(CGData::Instance().GetMode(), paramEx, side, picture);
}

// ---- the registry ------------------------------------------------------------------

std::string CInprogressMgr::GetFileName(int mode) const
{
    if (!ValidMode(mode)) return std::string();
    return Help::GetExternalWritableFileName("ip." + Help::ToStr(mode));
}

void CInprogressMgr::Load(int mode)
{
    if (!ValidMode(mode) || loaded_[mode]) return;
    // Set before reading, so a missing or damaged file is not tried again on every call; the list
    // then simply starts empty.
    loaded_[mode] = true;
    IFileStream file(GetFileName(mode).c_str());
    IStreamProxy in(&file);
    InprogressHead head;
    in >> head;
    if (!in.Good() || !head.Check()) return;
    std::vector<InprogressData>& list = lists_[mode];
    for (int i = 0; i < head.count; ++i) {
        InprogressData entry;
        in >> entry;
        // A file cut short keeps the entries before the cut: with count 5 and three complete
        // entries, three are listed.
        if (!in.Good()) break;
        list.push_back(entry);
    }
}

// Writes whatever is in memory, even an empty list, so the mode must be loaded first or its stored
// entries are lost. Inside this class a Remove, or an entry found in the list, comes before each
// call.
void CInprogressMgr::Save(int mode)
{
    if (!ValidMode(mode)) return;
    const std::vector<InprogressData>& list = lists_[mode];
    OFileStream file(GetFileName(mode).c_str());
    OStreamProxy out(&file);
    InprogressHead head;
    head.count = static_cast<int16_t>(list.size());  // at most kMaxEntries
    out << head;
    for (const InprogressData& entry : list) out << entry;
}

void CInprogressMgr::Add(int mode, const InprogressData& entry)
{
    if (!ValidMode(mode)) return;
    std::vector<InprogressData>& list = lists_[mode];
    for (size_t i = 0; i < list.size(); ++i) {
        // A fall or a rise above 5 points is handled here. A smaller rise or a new game goes on to
        // the replacement below, which also ends with the entry in front.
        if (!list[i].EqWithInPercent(entry, 5)) continue;
        list[i].percent = entry.percent;
        // The new percent stays in memory and reaches the file with the mode's next Save.
        if (i == 0) return;
        list.erase(list.begin() + static_cast<long>(i));
        list.insert(list.begin(), entry);
        Save(mode);
        return;
    }
    // Remove also loads the mode's file. Without it, the first Add of a process would save a list
    // of one entry over all the stored ones. Side and parameter are not compared, so a picture's
    // game with side 4 gives way to one with side 6.
    if (Remove(mode, entry.name, entry.picture)) Save(mode);
    list.insert(list.begin(), entry);
    while (list.size() > static_cast<size_t>(kMaxEntries)) list.pop_back();
    Save(mode);
}

bool CInprogressMgr::Remove(int mode, const std::function<bool(const InprogressData&)>& matches)
{
    if (!ValidMode(mode)) return false;
    Load(mode);
    std::vector<InprogressData>& list = lists_[mode];
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (matches(*it)) {
            list.erase(it);
            // Returns at once, since the erase has invalidated the iterator; later matches stay in
            // the list.
            return true;
        }
    }
    return false;
}

bool CInprogressMgr::Remove(int mode, const InprogressData& entry)
{
    return Remove(mode, [&entry](const InprogressData& e) { return e.SamePicture(entry); });
}

bool CInprogressMgr::Remove(int mode, const std::string& name)
{
    return Remove(mode, [&name](const InprogressData& e) { return e.SamePicture(name); });
}

bool CInprogressMgr::Remove(int mode, const std::string& name, int picture)
{
    return Remove(mode, [&name, picture](const InprogressData& e) { return e.SamePicture(name, picture); });
}

bool CInprogressMgr::Del(int mode, const InprogressData& entry)
{
    if (!Remove(mode, entry)) return false;
    Save(mode);
    return true;
}

bool CInprogressMgr::Del(int mode, const std::string& name)
{
    if (!Remove(mode, name)) return false;
    Save(mode);
    return true;
}

bool CInprogressMgr::Del(int mode, const std::string& name, int picture)
{
    if (!Remove(mode, name, picture)) return false;
    Save(mode);
    return true;
}

void CInprogressMgr::Del(const std::string& name)
{
    for (int mode = 0; mode < kModes; ++mode) {
        if (Remove(mode, name)) Save(mode);
    }
}

int CInprogressMgr::GetList(int mode, std::vector<InprogressData>& out, int n)
{
    out.clear();
    if (!ValidMode(mode)) return 0;
    Load(mode);
    std::vector<InprogressData>& list = lists_[mode];
    // A negative n asks for nothing, so the loop below neither returns nor drops an entry.
    const size_t wanted = n == 0 ? list.size() : static_cast<size_t>(n < 0 ? 0 : n);
    auto it = list.begin();
    while (out.size() < wanted && it != list.end()) {
        if (it->SaveFileExist(mode)) {
            out.push_back(*it);
            ++it;
        } else {
            // Entries behind the last one wanted are not tested. With n 2 and A, B, C, D, where B
            // and D have lost their files, B is dropped, A and C are returned and D stays. The
            // file keeps B until the mode's next Save.
            it = list.erase(it);
        }
    }
    return static_cast<int>(out.size());
}
