// Shared pieces of the grid tests: a picture whose every cell looks different (so a
// screenshot shows where pieces belong), written as a PNG file, and a frame node.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GData.h"
#include "data/PackageInfo.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Image.h"
#include "engine/scene/Node.h"
#include "framework/files/Help.h"
#include "play/base/CNodeWithRect.h"
#include "tests/support/GameTest.h"
#include "tests/support/TempDir.h"

namespace grid_test {

// RGBA pixels of w x h: red grows to the right, green upward, and a blue ring around
// the centre, so every part of the picture differs from the others.
inline std::vector<unsigned char> GridPicture(int w, int h)
{
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            const float dx = (x - w / 2.0f) / w, dy = (y - h / 2.0f) / h;
            const float d2 = dx * dx + dy * dy;
            p[0] = static_cast<unsigned char>(40 + 200 * x / w);
            p[1] = static_cast<unsigned char>(40 + 200 * (h - 1 - y) / h);
            p[2] = d2 > 0.06f && d2 < 0.11f ? 230 : 60;
            p[3] = 255;
        }
    return px;
}

// Writes the picture as a PNG file at `path`; true on success.
inline bool WriteGridPicture(const std::string& path, int w, int h)
{
    ve::Image image;
    return image.initWithPixels(GridPicture(w, h), w, h, ve::PixelFormat::RGBA8888) && image.saveToFile(path);
}

// The system's DejaVu font enciphered with the built-in key at `path` (the labels'
// "font.ttf" when written as "font.ttf.cpt" in a search path).
inline bool WriteFont(const std::string& path)
{
    std::vector<unsigned char> bytes, sealed;
    if (!ve::FileUtils::getInstance()->getContents("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", bytes))
        return false;
    Help::Encrypt(bytes.data(), static_cast<int>(bytes.size()), sealed, Help::DEFAULT_KEY, Help::DEFAULT_KEY_LEN);
    return ve::FileUtils::getInstance()->writeDataToFile(sealed, path);
}

// Sets the current package's HD flag (the managers read it while cutting).
inline void SetHd(bool hd)
{
    PackageInfo package = CGData::Instance().GetPackage();
    package.hd = hd ? 1 : 0;
    CGData::Instance().SetPackage(package);
}

// Files every grid test reads, written once a run: a 600 x 600 picture, its HD twin
// of 1200 x 1200, and the font; the folder is a search path of each test.
inline const testsupport::TempDir& GridFiles()
{
    static const testsupport::TempDir files;
    static const bool written = WriteGridPicture(files.file("picture.png"), 600, 600) &&
                                WriteGridPicture(files.file("picture-hd.png"), 1200, 1200) &&
                                WriteFont(files.file("font.ttf.cpt"));
    EXPECT_TRUE(written) << "the grid tests' pictures and font are written";
    return files;
}

// The files above on the search path, a fresh writable folder and a retained frame
// node of 600 x 600 (a CNodeWithRect on a plain node).
class GridModel : public testsupport::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ve::Director::getInstance()->reset();
        ve::FileUtils* files = ve::FileUtils::getInstance();
        files->reset();
        files->setWritablePath(dir.path());
        files->addSearchPath(GridFiles().path());
        Help::InstallResourceReadHook();
        SetHd(false);
        node = ve::Node::create();
        node->retain();
        frame.SetNode(node);
    }
    void TearDown() override
    {
        node->release();
        SetHd(false);
        ve::AutoreleasePool::getInstance()->clear();
        ve::FileUtils::getInstance()->reset();
        GameTest::TearDown();
    }

    testsupport::TempDir dir;
    const std::string picture = GridFiles().file("picture.png");
    const std::string hdPicture = GridFiles().file("picture-hd.png");
    ve::Node* node = nullptr;
    CNodeWithRect frame{nullptr, ve::Rect(0, 0, 600, 600)};
};

}  // namespace grid_test
