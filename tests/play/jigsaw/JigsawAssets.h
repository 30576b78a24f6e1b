// The fixture of the jigsaw tests that cut pieces: the engine's files point at
// the stand-in assets made by the build (the mask package among them), as the
// game sees them. Main (test) thread.
#pragma once

#include <gtest/gtest.h>

#include "BuildSettings.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "framework/files/Help.h"
#include "tests/support/GameTest.h"

namespace jigsaw_test {

class AssetsTest : public testsupport::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ve::Director::getInstance()->reset();
        auto* files = ve::FileUtils::getInstance();
        files->reset();
        files->setAssetsRoot(BuildSettings::kAssetsDir);
        files->setSearchPaths({"Resources/"});
        Help::InstallResourceReadHook();
        ASSERT_TRUE(files->isFileExist("x_mo.pkg"))
            << "the build makes the mask package under " << BuildSettings::kAssetsDir;
    }
    void TearDown() override
    {
        ve::Director::getInstance()->reset();
        ve::FileUtils::getInstance()->reset();
        GameTest::TearDown();
    }
};

}  // namespace jigsaw_test
