// PictureThumbs: packing a package picture into an atlas as a 300 x 300 tile,
// as the picker, the preview and the in-progress screen show them. Main thread.
#pragma once

#include <string>

class ImagePackageInterface;
class PackageInfo;

class PictureThumbs {
public:
    PictureThumbs() = delete;

    static constexpr int kSize = 300;

    // Packs picture n under `key`: an HD package's small picture first, its
    // full-size picture when that fails; other packages their full-size one.
    static bool Add(ImagePackageInterface& atlas, const PackageInfo& package, int n, const std::string& key);
};
