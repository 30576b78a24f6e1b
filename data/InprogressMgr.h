// The in-progress registry: every unfinished game a play scene saved, one list
// per play mode, most recent first. An entry (InprogressData) holds only what
// names the game; the game itself is in its save file, whose name is derived
// from the same data.
//
// Registry file of mode m: external writable folder + "ip." + m, enciphered
// under the user-identifier key. Plain content, little-endian:
//   int32 magic 0x89D2A122, int16 version 1, int16 count,
//   per entry: int32 paramEx, int32 side, int32 picture, int32 percent,
//              framed text package name (int32 length, bytes)
//
// Main thread only, no locks. Inside a SaveWriter::Batch the file writes go to
// the save writer (the lists stay here; the writer gets the finished bytes).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/fund/Singleton.h"

class OStreamProxy;
class IStreamProxy;
class PackageInfo;

struct InprogressHead {
    static constexpr int32_t kMagic = static_cast<int32_t>(0x89D2A122u);
    static constexpr int16_t kVersion = 1;

    int32_t magic = kMagic;
    int16_t version = kVersion;
    int16_t count = 0;

    // Right magic, version 1 and a count of 0 or more.
    bool Check() const { return magic == kMagic && version == kVersion && count >= 0; }
};

// 4, 2 and 2 bytes in field order; a short read or write fails the stream.
OStreamProxy& operator<<(OStreamProxy& out, const InprogressHead& head);
IStreamProxy& operator>>(IStreamProxy& in, InprogressHead& head);

class InprogressData {
public:
    int32_t paramEx = 0;  // the mode's extra parameter of the game
    int32_t side = 0;     // pieces per side
    int32_t picture = 0;  // picture number in its package, from 1
    int32_t percent = 0;  // percent done when last saved
    std::string name;     // package name ("Daily2", "OwnPicture" for the built-in ones)

    InprogressData() = default;
    InprogressData(int32_t paramEx_, int32_t side_, int32_t picture_, int32_t percent_, const std::string& name_)
        : paramEx(paramEx_), side(side_), picture(picture_), percent(percent_), name(name_)
    {
    }

    // Same picture and package name / that name and picture / that name.
    bool SamePicture(const InprogressData& other) const { return SamePicture(other.name, other.picture); }
    bool SamePicture(const std::string& packageName, int pictureNumber) const
    {
        return picture == pictureNumber && name == packageName;
    }
    bool SamePicture(const std::string& packageName) const { return name == packageName; }
    // Same paramEx, side, picture and name, and other's percent fell below this
    // one's or rose by more than limit points.
    bool EqWithInPercent(const InprogressData& other, int limit) const;

    bool operator==(const InprogressData& other) const;
    bool operator!=(const InprogressData& other) const { return !(*this == other); }

    // "<mode>_<paramEx>_<side>_<picture>.sav", signed decimals.
    static std::string ToPostfixName(int mode, int paramEx, int side, int picture);
    // The package's save folder + "/" + the postfix name.
    static std::string GetSaveFileName(const PackageInfo& package, int mode, int paramEx, int side, int picture);
    // The package name + "/" + the postfix name (relative to the external writable folder).
    static std::string GetRelativeSaveFileName(const PackageInfo& package, int mode, int paramEx, int side,
                                               int picture);
    // This entry's save file in that mode; the package is "Daily2", "OwnPicture"
    // or an installed package of the name. "" when no installed package has it.
    std::string GetSaveFileName(int mode) const;
    // Whether that save file exists (false for "").
    bool SaveFileExist(int mode) const;
    // name + "-" + the postfix name with the current choice's mode (display key).
    std::string ToUnicodeName() const;
};

// The four int32 then the framed name; a short read leaves the later fields as
// they were and fails the stream.
OStreamProxy& operator<<(OStreamProxy& out, const InprogressData& data);
IStreamProxy& operator>>(IStreamProxy& in, InprogressData& data);

// The per-mode lists. Every operation takes the mode first; a mode outside 0..3
// does nothing and returns false, 0 or "".
class CInprogressMgr : public fund::Singleton<CInprogressMgr> {
public:
    using fund::Singleton<CInprogressMgr>::Instance;
    static constexpr int kModes = 4;
    static constexpr int kMaxEntries = 100;

    // Empty lists, nothing loaded. The game uses Instance(); tests may make their own.
    CInprogressMgr() = default;

    // Registers a game that was just saved: moves it to the front with its new
    // percent (writing the file), unless it already is first; without a match
    // replaces the package's entry of that picture, puts the entry first, keeps
    // at most 100 and writes the file.
    void Add(int mode, const InprogressData& entry);
    // Writes the file of the mode from its list (the list is not loaded first).
    void Save(int mode);
    // Reads the file of the mode, once per process.
    void Load(int mode);
    // External writable folder + "ip." + mode.
    std::string GetFileName(int mode) const;

    // Loads the list when needed and removes the first entry, from the front,
    // for which the predicate holds; true when one went. Nothing is written.
    bool Remove(int mode, const std::function<bool(const InprogressData&)>& matches);
    bool Remove(int mode, const InprogressData& entry);
    bool Remove(int mode, const std::string& name);
    bool Remove(int mode, const std::string& name, int picture);
    // Remove, then Save when an entry went.
    bool Del(int mode, const InprogressData& entry);
    bool Del(int mode, const std::string& name);
    bool Del(int mode, const std::string& name, int picture);
    // For every mode: Remove(mode, name), saving the modes where an entry went.
    void Del(const std::string& name);

    // Fills out with up to n entries (n 0: all) whose save file exists, most
    // recent first, dropping from memory the entries whose save file is gone;
    // returns how many. A save the save writer still has queued counts once it
    // is written (the existence test waits for it).
    int GetList(int mode, std::vector<InprogressData>& out, int n);

private:
    static bool ValidMode(int mode) { return mode >= 0 && mode < kModes; }

    std::vector<InprogressData> lists_[kModes];
    bool loaded_[kModes] = {false, false, false, false};
};
