// COwnPicture: the picture rules of the own-picture crop screen, kept apart
// from the scene so that they are tested without one: the chosen photo fitted
// to the crop window, the square that "Choose" keeps, and the two files of own
// picture n ("n.zjg" and, for an HD package, its small copy "sn.zjg").
//
// Sizes are in crop units of k picture pixels (k = 2 for an HD package, else
// 1); the crop window is 600 x 600 crop units. Main thread only.
#pragma once

#include <memory>

#include "data/PackageInfo.h"
#include "framework/image/Image.h"

class COwnPicture {
public:
    COwnPicture() = delete;

    // The crop window's side in crop units, the small copy's side in pixels,
    // and the longest side kept of a fitted photo, in pixels.
    static constexpr int kWindow = 600;
    static constexpr int kSmallSide = 450;
    static constexpr int kMaxSide = 2048;

    // The loaded photo resampled so that its short side is 600 k pixels (the
    // long side in proportion, truncated), then cut to its left (or top) 2048
    // pixels when longer. Null when resampling or cutting fails.
    static std::unique_ptr<CImage> Fit(const CImage& loaded, int k);

    // How far, in design units, the picture may be dragged to each side along
    // an axis: the picture's size on that axis in crop units and the layout
    // scale of that axis. 0 on the short side.
    static int DragLimit(int cropUnits, float layoutScale);

    // The square "Choose" keeps of a fitted picture. `offset`: how many crop
    // units the window's centre lies past the picture's centre along its long
    // side, toward the right edge of a wide picture or the bottom edge of a
    // tall one. `whole`: the whole picture squeezed to 600 k x 600 k instead.
    // A picture of exactly 600 x 600 crop units comes back unchanged (a copy).
    // Null when the picture is empty, square of another size, or when the
    // cut or resampling fails.
    static std::unique_ptr<CImage> Square(const CImage& picture, int k, double offset, bool whole);

    // What Save wrote.
    struct SaveResult {
        bool picture = false;   // "n.zjg" was written
        bool small = false;     // "sn.zjg" was written (or none is kept: not HD)
        bool replaced = false;  // "n.zjg" existed before and was overwritten
        bool Ok() const { return picture && small; }
    };

    // Writes the square as picture n of the package (JPEG, no alpha), then,
    // for an HD package, its 450 x 450 copy as small picture n. The small copy
    // is written only after the picture was, so the folder never pairs a
    // picture with another picture's copy: when the picture's write fails
    // both old files stay; when the copy's write fails the old copy is
    // deleted (the level screen makes it again from the picture). The picture
    // file itself is never deleted: the picture count stops at the first gap.
    static SaveResult Save(const CImage& square, const PackageInfo& package, int n);

private:
    // The engine's encoding by the path's extension, written whole through the
    // game's atomic file writer.
    static bool Write(const CImage& picture, const std::string& path);
};
