// The title screen's portrait background keeps its title text clear of the
// corner where the title screen puts the daily tile.
#include <gtest/gtest.h>

#include "engine/io/Image.h"
#include "tests/tools/MadeAssets.h"

namespace {

using tools_test::MadeAssetsTest;

// Near-white pixels (the title's letters; the background's circles are faint).
int WhitePixels(const ve::Image& image, int x0, int y0, int x1, int y1)
{
    const int channels = image.hasAlpha() ? 4 : 3;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const unsigned char* p = image.getData() + (static_cast<size_t>(y) * image.getWidth() + x) * channels;
            n += p[0] > 235 && p[1] > 235 && p[2] > 235;
        }
    return n;
}

TEST_F(MadeAssetsTest, PortraitTitleStaysClearOfTheDailyTile)
{
    ve::Image background;
    ASSERT_TRUE(background.initWithImageFile("main_background.jpg.cpt"));
    ASSERT_EQ(background.getWidth(), 640);
    ASSERT_EQ(background.getHeight(), 960);
    // The tile stands at design (500, 810), 232 x 292 units: pixels 384..616
    // across and 4..296 down.
    EXPECT_EQ(WhitePixels(background, 384, 4, 616, 296), 0) << "no letter under the daily tile";
    EXPECT_GT(WhitePixels(background, 0, 296, 640, 560), 500) << "the title shows between the tile and Play";
}

TEST_F(MadeAssetsTest, LandscapeTitleStaysClearOfTheRightColumn)
{
    ve::Image background;
    ASSERT_TRUE(background.initWithImageFile("main_background_l.jpg.cpt"));
    ASSERT_EQ(background.getWidth(), 960);
    ASSERT_EQ(background.getHeight(), 640);
    // Play, More Games and Resume stand at design x 826, 260 units wide, Play's
    // top at design y 530: pixels 696..960 across, from 100 down; the daily
    // tile's top at design y 296: pixels from 344 down.
    EXPECT_EQ(WhitePixels(background, 686, 0, 960, 640), 0) << "no letter under or beside Play, More and Resume";
    EXPECT_EQ(WhitePixels(background, 0, 344, 960, 640), 0) << "no letter under the daily tile";
    EXPECT_GT(WhitePixels(background, 0, 0, 686, 344), 500) << "the title shows left of the column";
}

}  // namespace
