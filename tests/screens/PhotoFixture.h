// Shared set-up of the own-photo tests: a temporary folder that is the
// environment's external and writable folder (with "OwnPicture" made, as the
// scene manager does at start), photos drawn from a colour rule and written as
// JPEG files, and pixel reads of what the code wrote.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Image.h"
#include "framework/files/Help.h"
#include "framework/image/Image.h"
#include "framework/platform/CEnviroment.h"
#include "tests/support/GameTest.h"
#include "tests/support/SameColour.h"
#include "tests/support/TempDir.h"

namespace photo_test {

const ve::Color4B kRed(255, 0, 0, 255);
const ve::Color4B kGreen(0, 255, 0, 255);
const ve::Color4B kBlue(0, 0, 255, 255);
const ve::Color4B kWhite(255, 255, 255, 255);

using ColourRule = std::function<ve::Color4B(int x, int y, int w, int h)>;

// Top-left red, top-right green, bottom-left blue, bottom-right white.
inline ve::Color4B Quadrants(int x, int y, int w, int h)
{
    if (y < h / 2) return x < w / 2 ? kRed : kGreen;
    return x < w / 2 ? kBlue : kWhite;
}

// Along the long side: the first eighth red, the last eighth blue, green between.
inline ve::Color4B LongSideBands(int x, int y, int w, int h)
{
    const int at = w >= h ? x : y;
    const int length = w >= h ? w : h;
    if (at < length / 8) return kRed;
    if (at >= length - length / 8) return kBlue;
    return kGreen;
}

// An RGB picture of w x h drawn by the rule.
inline ve::Image Photo(int w, int h, const ColourRule& rule)
{
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const ve::Color4B c = rule(x, y, w, h);
            unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 3];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
        }
    ve::Image image;
    EXPECT_TRUE(image.initWithPixels(std::move(px), w, h, ve::PixelFormat::RGB888));
    return image;
}

// The colour of one pixel (alpha 255 for RGB pictures).
inline ve::Color4B PixelAt(const ve::Image& image, int x, int y)
{
    const int bpp = ve::bytesPerPixel(image.getPixelFormat());
    const unsigned char* p = image.getData() + (static_cast<size_t>(y) * image.getWidth() + x) * bpp;
    return ve::Color4B(p[0], p[1], p[2], bpp == 4 ? p[3] : 255);
}

// The colours near the four corners, a sixteenth of the side in from each
// edge: top-left, top-right, bottom-left, bottom-right.
inline std::vector<ve::Color4B> Corners(const ve::Image& image)
{
    const int w = image.getWidth(), h = image.getHeight();
    const int l = w / 16, r = w - 1 - w / 16, t = h / 16, b = h - 1 - h / 16;
    return {PixelAt(image, l, t), PixelAt(image, r, t), PixelAt(image, l, b), PixelAt(image, r, b)};
}

// JPEG rounding stays well inside this on flat colours.
inline ::testing::AssertionResult Near(const ve::Color4B& got, const ve::Color4B& want)
{
    return testsupport::sameColour(got, want, 40);
}

class PhotoFixture : public testsupport::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        Help::InstallResourceReadHook();
        CEnviroment::Instance()->Init(dir.path().c_str(), dir.path().c_str(), "com.vestro.puzzle", "user1",
                                      "com.vestro.puzzle", "en");
        ve::FileUtils::getInstance()->setWritablePath(dir.path());
        Help::CreateDir(OwnFolder());
    }

    std::string OwnFolder() const { return dir.file("OwnPicture"); }
    std::string Own(const std::string& name) const { return OwnFolder() + "/" + name; }

    // Writes the photo as a JPEG file in the temporary folder; returns its path.
    std::string WritePhoto(const std::string& name, int w, int h, const ColourRule& rule) const
    {
        const std::string path = dir.file(name);
        EXPECT_TRUE(Photo(w, h, rule).saveToFile(path)) << path;
        return path;
    }

    // The picture file as decoded; empty when it does not load.
    static std::unique_ptr<CImage> Loaded(const std::string& path)
    {
        auto image = std::make_unique<CImage>();
        image->Load(path);
        return image;
    }

    testsupport::TempDir dir;
};

}  // namespace photo_test
