// CPackageArchive: the rule a downloaded package archive must meet before any of
// it is unpacked into the external writable folder, where the records, saves,
// own pictures and other packages of the player live too.
//
// Main thread (the download manager asks it in its success report).
#pragma once

#include <string>
#include <vector>

class CPackageArchive {
public:
    CPackageArchive() = delete;

    // True when every entry lies under "<packageName>/" (the folder entry itself
    // included) and none is a record file ("save.dat") or an in-progress save
    // (a name ending in ".sav"): such an archive can only add or replace the
    // package's pictures. An empty list is refused too: it installs nothing.
    static bool IsInstallable(const std::string& packageName, const std::vector<std::string>& entryNames);

    // IsInstallable over the entry names of the archive file; false when the
    // file does not read as an archive.
    static bool Check(const std::string& packageName, const std::string& archivePath);
};
