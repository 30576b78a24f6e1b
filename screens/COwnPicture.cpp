/*
 * Turns a photo into an own picture in three steps: Fit scales it to the crop window, Square cuts
 * or squeezes out the part to keep, and Save writes the files. Positions are reckoned in crop
 * units and multiplied by k only when pixels are cut. A failed step returns null or a false flag.
 */
#include "screens/COwnPicture.h"

#include <vector>

#include "framework/files/Help.h"

std::unique_ptr<CImage> COwnPicture::Fit(const CImage& loaded, int k)
{
    const long long w0 = loaded.getWidth();
    const long long h0 = loaded.getHeight();
    if (loaded.isEmpty() || w0 <= 0 || h0 <= 0) return nullptr;
    const long long side = static_cast<long long>(k) * kWindow;
    // With k = 2 the short side becomes 1200, so 4000 x 3000 turns into 1600 x 1200. The products
    // are 64-bit, so large photos do not overflow.
    const long long w = w0 > h0 ? w0 * side / h0 : side;
    const long long h = w0 > h0 ? side : h0 * side / w0;
    // Extreme strips are refused before any scaling: 2000 x 1 with k = 1 would become 1200000
    // wide.
    if (w <= 0 || h <= 0 || w > 1000000 || h > 1000000) return nullptr;
    std::unique_ptr<CImage> scaled = loaded.Scale(static_cast<int>(w), static_cast<int>(h));
    if (!scaled) return nullptr;
    // The part beyond the limit cannot be chosen: it would not fit a texture.
    if (scaled->getWidth() > kMaxSide) return scaled->Cut(0, 0, kMaxSide, scaled->getHeight());
    if (scaled->getHeight() > kMaxSide) return scaled->Cut(0, 0, scaled->getWidth(), kMaxSide);
    return scaled;
}

int COwnPicture::DragLimit(int cropUnits, float layoutScale)
{
    // 800 crop units leave 200 spare, 100 to each side, which is 150 design units at a layout
    // scale of 1.5.
    return static_cast<int>(layoutScale * static_cast<int>((cropUnits - kWindow) * 0.5));
}

namespace {

// The start, in crop units, of the window along a long side of `length` crop
// units whose short side is `shortSide`: centred plus the offset, kept inside.
int WindowStart(double offset, int length, int shortSide)
{
    // For 800 by 600 the centred start is 100; an offset of 250 gives 350, which is pulled back to
    // 200 so the window ends at the edge. The tiny addend keeps a value just under a whole number
    // from being truncated to the one below.
    int g = static_cast<int>(offset + (length - shortSide) / 2 + 1e-9);
    if (g < 0) {
        g = 0;
    } else if (length - g < COwnPicture::kWindow) {
        g = length - COwnPicture::kWindow;
    }
    return g;
}

}  // namespace

std::unique_ptr<CImage> COwnPicture::Square(const CImage& picture, int k, double offset, bool whole)
{
    if (picture.isEmpty() || k <= 0) return nullptr;
    const int w = picture.getWidth() / k;
    const int h = picture.getHeight() / k;
    // Tested before `whole`, so a picture that already fits is not resampled.
    if (w == kWindow && h == kWindow) {
        auto copy = std::make_unique<CImage>();
        if (!copy->Copy(&picture)) return nullptr;
        return copy;
    }
    if (whole) return picture.Scale(kWindow * k, kWindow * k);
    if (w > h) return picture.Cut(WindowStart(offset, w, h) * k, 0, h * k, h * k);
    if (w < h) return picture.Cut(0, WindowStart(offset, h, w) * k, w * k, w * k);
    return nullptr;
}

bool COwnPicture::Write(const CImage& picture, const std::string& path)
{
    std::vector<unsigned char> bytes;
    return picture.encodeForFile(path, bytes) && Help::WriteFileAtomically(path, bytes.data(), bytes.size());
}

COwnPicture::SaveResult COwnPicture::Save(const CImage& square, const PackageInfo& package, int n)
{
    SaveResult result;
    const std::string path = package.GetFileName(n);
    // Must be asked before the write, after which the file exists in either case.
    const bool existed = Help::FileExist(path);
    result.picture = Write(square, path);
    if (!result.picture) return result;
    result.replaced = existed;
    if (!package.hd) {
        result.small = true;
        return result;
    }
    const std::string smallPath = package.GetSmallFileName(n);
    std::unique_ptr<CImage> small = square.Scale(kSmallSide, kSmallSide);
    result.small = small && Write(*small, smallPath);
    if (!result.small) Help::DelFile(smallPath);
    return result;
}
