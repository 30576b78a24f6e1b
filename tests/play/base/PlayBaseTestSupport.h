// Shared set-up of the play-base model tests: a temporary folder that is the
// environment's external and writable folder and the engine's writable folder,
// the current choice pointed at a downloaded package in it, and no write-fault
// hook left behind.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "data/GData.h"
#include "data/PackageData.h"
#include "data/PackageInfo.h"
#include "engine/io/FileUtils.h"
#include "framework/files/Help.h"
#include "framework/files/SaveWriter.h"
#include "framework/platform/CEnviroment.h"
#include "tests/support/GameTest.h"
#include "tests/support/RawFiles.h"
#include "tests/support/TempDir.h"

namespace play_base_test {

using testsupport::ByteBuilder;
using testsupport::Bytes;

// A downloaded package of `count` pictures named `name`.
inline PackageInfo Package(const std::string& name, int count = 12)
{
    PackageInfo p;
    p.name = name;
    p.location = "sdcard";
    p.count = count;
    return p;
}

class PlayModelTest : public testsupport::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ve::FileUtils::getInstance()->reset();
        ve::FileUtils::getInstance()->setWritablePath(dir.path());
        CEnviroment::Instance()->Init(dir.path().c_str(), dir.path().c_str(), "com.vestro.puzzle", "user1",
                                      "com.vestro.puzzle", "en");
        CLocalPackageData::Instance().Add(Package("Animals"));  // registry entries lead to installed packages
        CGData::Instance().SetPackage(Package("Animals"));
    }
    void TearDown() override
    {
        SaveWriter::Drain();  // nothing queued lands after the folder is gone
        Help::SetWriteFaultHook(nullptr);
        ve::FileUtils::getInstance()->reset();
        GameTest::TearDown();
    }
    testsupport::TempDir dir;
};

}  // namespace play_base_test
