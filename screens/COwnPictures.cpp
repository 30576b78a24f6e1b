/*
 * Keeps the record file, the saved games on disk and the in-progress registry in step when an own
 * picture changes. Replacing a picture clears only that number's data, while erasing one shifts
 * the later numbers and so drops all unfinished games of the package. The shorter overloads pass
 * in the shared registry.
 */
#include "screens/COwnPictures.h"

#include "data/CGPuzzlesData.h"
#include "data/InprogressMgr.h"
#include "data/PackageInfo.h"
#include "framework/files/Dir.h"
#include "framework/files/Help.h"

void COwnPictures::ClearPicture(int n) { ClearPicture(n, *CInprogressMgr::Instance()); }

void COwnPictures::ClearPicture(int n, CInprogressMgr& registry)
{
    if (n < 1 || n > CPuzzleData::kPictures) return;
    const PackageInfo own = PackageInfo::GalleryPackage();
    CGPuzzlesData* records = CGPuzzlesDataMgr::Instance()->GetPuzzleData(own);
    // Pictures count from 1 but records from 0.
    records->Reset(n - 1);
    records->Save();
    own.ClearResumeFile(n);
    for (int mode = 0; mode < CInprogressMgr::kModes; ++mode) {
        // Del is repeated until it finds nothing more, so several entries for one picture in a
        // mode all go.
        while (registry.Del(mode, own.name, n)) {
        }
    }
}

bool COwnPictures::ErasePicture(PackageInfo& package, int n)
{
    return ErasePicture(package, n, *CInprogressMgr::Instance());
}

bool COwnPictures::ErasePicture(PackageInfo& package, int n, CInprogressMgr& registry)
{
    // The files go first; if that fails, records and saves still match the unchanged numbering.
    if (!package.IsGallery() || !package.Remove(n)) return false;
    CGPuzzlesData* records = CGPuzzlesDataMgr::Instance()->GetPuzzleData(package);
    records->Remove(n - 1);
    records->Save();
    RemoveProgressData(package, registry);
    return true;
}

void COwnPictures::RemoveProgressData(const PackageInfo& package)
{
    RemoveProgressData(package, *CInprogressMgr::Instance());
}

void COwnPictures::RemoveProgressData(const PackageInfo& package, CInprogressMgr& registry)
{
    const std::string folder = package.GetSaveDirName();
    fund::CDir dir;
    dir.Enter(folder, false);
    for (const fund::CDirIterator& entry : dir.GetEntries()) {
        if (entry.kind == fund::CDirIterator::kFile && Help::ExtIs(entry.name, "sav")) {
            Help::DelFile(folder + "/" + entry.name);
        }
    }
    registry.Del(package.name);
}
