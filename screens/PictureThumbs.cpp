/*
 * Tries up to two source files for one tile and reports whether the atlas took one of them.
 */
#include "screens/PictureThumbs.h"

#include "data/PackageInfo.h"
#include "framework/image/ImagePackageInterface.h"

bool PictureThumbs::Add(ImagePackageInterface& atlas, const PackageInfo& package, int n, const std::string& key)
{
    if (package.hd != 0 && atlas.Add(package.GetSmallFileName(n), kSize, kSize, key)) return true;
    return atlas.Add(package.GetFileName(n), kSize, kSize, key);
}
