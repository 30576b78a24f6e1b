// The stand-in server's daily set answers the desktop's request (hd=1) with
// pictures the HD play scenes take, 1200 x 1200, and small copies of the HD
// packages' small size, 450 x 450, which the level screen shows whole in its
// frame (and the title's tile at its fixed scale).
#include <gtest/gtest.h>

#include <string>

#include "engine/io/Image.h"
#include "framework/net/Unzip.h"
#include "tests/support/TempDir.h"
#include "tests/tools/MadeAssets.h"

namespace {

using tools_test::MadeAssetsTest;

TEST_F(MadeAssetsTest, DailySetHasTheHdSizes)
{
    testsupport::TempDir dir;
    Korvo::CUnzip unzip;
    ASSERT_TRUE(unzip.Extract((tools_test::AssetsDir() + "/Server/vestro/daily/daily.php").c_str(), dir.path().c_str(),
                              nullptr));
    for (int day = 1; day <= 7; ++day) {
        ve::Image picture, small;
        ASSERT_TRUE(picture.initWithImageFile(dir.file(std::to_string(day) + ".jpg.cpt"))) << "day " << day;
        EXPECT_EQ(picture.getWidth(), 1200) << "day " << day;
        EXPECT_EQ(picture.getHeight(), 1200) << "day " << day;
        ASSERT_TRUE(small.initWithImageFile(dir.file("s" + std::to_string(day) + ".jpg.cpt"))) << "day " << day;
        EXPECT_EQ(small.getWidth(), 450) << "day " << day;
    }
}

}  // namespace
