// COwnPictures: what changes the player's own pictures ("OwnPicture") do to the
// records and unfinished games that belong to them. Main thread only.
#pragma once

#include <string>

class CInprogressMgr;
class PackageInfo;

class COwnPictures {
public:
    COwnPictures() = delete;

    // Picture n (1 to 256) of "OwnPicture" became another photo: its records of
    // every mode are cleared and the record file saved at once, its in-progress
    // saves ("*_n.sav") are deleted and their registry entries forgotten. The
    // crop screen calls this after it saved a photo over an existing number n.
    // Nothing for n outside 1 to 256.
    static void ClearPicture(int n);
    static void ClearPicture(int n, CInprogressMgr& registry);

    // Erases picture n of the own-pictures descriptor `package` (its files go, the
    // later pictures are renumbered down and counted again); the later pictures'
    // records move down with them and the record file is saved at once. Every
    // in-progress save of the package goes, since the numbers in their names no
    // longer fit. False (records untouched) when the picture could not be erased.
    static bool ErasePicture(PackageInfo& package, int n);
    static bool ErasePicture(PackageInfo& package, int n, CInprogressMgr& registry);

    // Deletes every in-progress save ("*.sav", any letter case) of the package's
    // save folder and makes every mode's registry forget the package.
    static void RemoveProgressData(const PackageInfo& package);
    static void RemoveProgressData(const PackageInfo& package, CInprogressMgr& registry);
};
