// Helpers of the screen tests: a fresh external writable folder per test (the
// environment's folders, the engine's writable folder), raw file access and
// small picture files.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/io/Image.h"
#include "framework/files/Help.h"
#include "framework/platform/CEnviroment.h"
#include "tests/support/GameTest.h"
#include "tests/support/RawFiles.h"
#include "tests/support/TempDir.h"

namespace screens_test {

using testsupport::Exists;
using testsupport::MakeDir;
using testsupport::WriteRaw;

constexpr const char* kPackageName = "com.vestro.puzzle";

// A w x h JPEG of one colour at path (plain, not enciphered); true on success.
inline bool WriteJpeg(const std::string& path, int w, int h, unsigned char r, unsigned char g, unsigned char b)
{
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 3);
    for (size_t i = 0; i < px.size(); i += 3) {
        px[i] = r;
        px[i + 1] = g;
        px[i + 2] = b;
    }
    ve::Image image;
    return image.initWithPixels(std::move(px), w, h, ve::PixelFormat::RGB888) && image.saveToFile(path);
}

// Every test gets its own writable folder X() (the environment's external
// writable folder and the engine's writable folder).
class FolderFixture : public testsupport::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ve::FileUtils* files = ve::FileUtils::getInstance();
        MakeDir(tmp_.file("write"));
        files->setWritablePath(X());
        CEnviroment::Instance()->Init(tmp_.file("").c_str(), X().c_str(), kPackageName, "player42", kPackageName, "en");
        Help::InstallResourceReadHook();
    }

    std::string X() const { return tmp_.file("write/"); }

    testsupport::TempDir tmp_;
};

}  // namespace screens_test
