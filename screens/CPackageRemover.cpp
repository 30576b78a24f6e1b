/*
 * Checks a package name before anything is deleted, because the name alone decides which folder
 * goes. Both Remove overloads end in the same steps; the short one supplies the shared catalogue
 * and registry.
 */
#include "screens/CPackageRemover.h"

#include "data/InprogressMgr.h"
#include "data/PackageData.h"
#include "data/PackageInfo.h"
#include "engine/base/Log.h"
#include "framework/files/Help.h"

namespace {

// What the app itself keeps in the external writable folder, in lower case.
const char* const kAppEntries[] = {
    "info",  "images",   "ownpicture", "daily", "daily2", "more", "backgroundl", "package",
    "trash", "save.dat", "resume",     "ip.0",  "ip.1",   "ip.2", "ip.3",        "tips.dat",
};

}  // namespace

bool CPackageRemover::IsRemovableName(const std::string& name)
{
    if (!PackageInfo::IsSafeName(name) || name[0] == '@') return false;
    // The table is in lower case, so the name is lowered to match: "Daily" becomes "daily" and is
    // refused.
    const std::string lower = Help::ToLower(name);
    for (const char* entry : kAppEntries) {
        if (lower == entry) return false;
    }
    return true;
}

bool CPackageRemover::Remove(const PackageInfo& package)
{
    return Remove(package, CLocalPackageData::Instance(), *CInprogressMgr::Instance());
}

bool CPackageRemover::Remove(const PackageInfo& package, CLocalPackageData& catalogue, CInprogressMgr& registry)
{
    if (!IsRemovableName(package.name)) {
        ve::log("package removal refused: \"%s\" is not a package folder name", package.name.c_str());
        return false;
    }
    Help::DeleteDir(Help::GetExternalWritableFileName(package.name));
    registry.Del(package.name);
    catalogue.Del(package);
    // Saving follows Del so that the stored catalogue is the one without the package.
    catalogue.Save();
    return true;
}
