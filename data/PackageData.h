// The package catalogues: CPackageData, an ordered list of PackageInfo read from
// and written to the package-list file, and the two lists kept on this device:
// CLocalPackageData (installed packages) and CTrashPackageData (server packages
// put into the trash). The server's catalogue derives from CPackageData too.
//
// Package-list file: the brace text form of settings files,
//   "Info {\nversion=1\n}\nPackage {\n" + one record line per entry + "}\n",
// enciphered whole under the built-in key and stored as the list's name +
// ".cpt". Lookups by name act on the first entry of that name.
//
// Main thread only, no locks.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/PackageInfo.h"
#include "framework/fund/Singleton.h"

class CPackageData {
public:
    CPackageData() = default;
    virtual ~CPackageData() = default;

    // Adds the valid entries of the list file `path` (its ".cpt" file; relative
    // paths through the search paths). readVersion: take the list version from
    // the first record of "Info". onlyMemory: keep only entries whose location
    // is "memory". append: add at the end, else before the existing entries (in
    // file order). checkStorage: run the storage test of each entry. Returns the
    // number added, or -1 when the file has no "Package" section (missing,
    // unreadable, foreign).
    int LoadFromFile(const std::string& path, bool onlyMemory, bool readVersion, bool append, bool checkStorage);
    // Writes the list file (list version 1, entries named "@..." left out),
    // enciphered under the built-in key, to path + ".cpt", replacing the old file
    // atomically. False when it could not be written (the old file then stays).
    bool SaveToFile(const std::string& path) const;
    // The plain text SaveToFile enciphers.
    std::string ToText() const;

    // Removes every entry; cursor and version back to 0.
    void Reset();

    // Cursor to i; entry i or null. Next: cursor + 1; the entry there or null.
    // The pointers stay valid until the list changes.
    PackageInfo* First(int i);
    PackageInfo* Next();
    // The first entry of that name, or null.
    PackageInfo* Find(const std::string& name);

    // Overwrites the first entry of info's name with info, or appends a copy.
    virtual void Add(const PackageInfo& info);
    // Removes the first entry of info's name (only the name counts).
    virtual void Del(const PackageInfo& info);

    // 1 when no entry has info's name, 0 when the first one has info's version,
    // 2 otherwise (an update).
    int GetResult(const PackageInfo& info) const;
    int Size() const { return static_cast<int>(entries_.size()); }
    int GetVersion() const { return version_; }

protected:
    const PackageInfo* FindConst(const std::string& name) const;

    std::vector<PackageInfo> entries_;
    int cursor_ = 0;
    int version_ = 0;
};

// The installed packages: the shipped list "package.txt" until the device's own
// list (external writable folder + "package") has been saved once.
class CLocalPackageData : public CPackageData {
public:
    // The one list, opened on first use.
    static CLocalPackageData& Instance();

    // Load(), then creates the save folder of every shipped package (an existing
    // folder is fine), so that their records and saves have a place.
    void Open();

    // Reads the saved list; when it is missing, foreign or has no list version,
    // also the shipped "package.txt", put before what the saved list gave.
    void Load();
    // Writes the saved list. False when it could not be written.
    bool Save() const;
    // External writable folder + "package" (without ".cpt").
    static std::string FileName();

    // An empty list; the game uses Instance(), tests and tools may make their own.
    CLocalPackageData() = default;
};

// The removed packages (external writable folder + "trash"), with a map from
// name to id kept equal to the entries.
class CTrashPackageData : public CPackageData, public fund::Singleton<CTrashPackageData> {
public:
    using fund::Singleton<CTrashPackageData>::Instance;

    // Reads the list file and rebuilds the map; the cursor is left at the size.
    void Load();
    bool Save() const;
    void Add(const PackageInfo& info) override;
    // Also drops the name from the map, even when a second entry of the name stays.
    void Del(const PackageInfo& info) override;
    bool IsIn(const std::string& name) const { return ids_.count(name) != 0; }
    static std::string FileName();

    // Loads the list. The game uses Instance(); tests may make their own.
    CTrashPackageData() { Load(); }
    ~CTrashPackageData() override = default;

private:
    std::map<std::string, int> ids_;
};
