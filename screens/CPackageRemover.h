// CPackageRemover: removes an installed picture package for good: its folder in
// the external writable folder, its unfinished games and its catalogue entry.
// Main thread only.
#pragma once

#include <string>

class CInprogressMgr;
class CLocalPackageData;
class PackageInfo;

class CPackageRemover {
public:
    CPackageRemover() = delete;

    // Whether a folder of this name in the external writable folder may be
    // deleted as a package's own folder: a safe name (PackageInfo::IsSafeName),
    // not a pseudo package ("@..."), and none of the app's own folders and files
    // there ("Info", "Images", "OwnPicture", "Daily", ...; letter case ignored,
    // as the phone's storage ignores it). An empty name would be the whole
    // writable folder.
    static bool IsRemovableName(const std::string& name);

    // When the name is removable: deletes the package's folder with all it holds,
    // makes every mode's registry forget the package, deletes its catalogue entry
    // and saves the catalogue; true. Otherwise nothing changes and the refusal is
    // logged; false.
    static bool Remove(const PackageInfo& package);
    static bool Remove(const PackageInfo& package, CLocalPackageData& catalogue, CInprogressMgr& registry);
};
