/*
 * Judges an archive by its entry names alone. Check reads the names and passes them to
 * IsInstallable, which stops at the first entry that breaks a rule, so one bad name refuses the
 * whole archive.
 */
#include "screens/CPackageArchive.h"

#include "framework/net/Unzip.h"

namespace {

bool EndsWith(const std::string& text, const std::string& end)
{
    // The size test comes first because the subtraction would wrap around for a text shorter than
    // the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The last component of an entry name ("a/b/" -> "b").
std::string LastComponent(std::string name)
{
    while (!name.empty() && name.back() == '/') name.pop_back();
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace

bool CPackageArchive::IsInstallable(const std::string& packageName, const std::vector<std::string>& entryNames)
{
    if (packageName.empty() || entryNames.empty()) return false;
    // The slash belongs to the prefix: for package "cat" the entry "cats/1.png" is refused.
    const std::string folder = packageName + "/";
    for (const std::string& entry : entryNames) {
        if (entry.compare(0, folder.size(), folder) != 0) return false;
        if (!Korvo::CUnzip::IsSafeEntryName(entry.c_str())) return false;
        const std::string last = LastComponent(entry);
        if (last == "save.dat" || EndsWith(last, ".sav")) return false;
    }
    return true;
}

bool CPackageArchive::Check(const std::string& packageName, const std::string& archivePath)
{
    std::vector<std::string> names;
    return Korvo::CUnzip::ReadEntryNames(archivePath.c_str(), names) && IsInstallable(packageName, names);
}
