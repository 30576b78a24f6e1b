// The frame's place in a window of any shape, and the way back for pointers.
#include <gtest/gtest.h>

#include "host/Letterbox.h"

// Each row is worked out from the smaller of the two ratios: 1600 x 640 gives min(1.67, 1) = 1,
// and the 640 spare columns split into 320 on each side. An empty window is expected to give the
// numbers of a 1 x 1 one, so the shape check at the end never divides zero by zero.
TEST(Letterbox, KeepsTheFramesShapeWithBarsOnTheSidesLeftOver)
{
    struct Case {
        const char* what;
        int windowW, windowH;
        float x, y, width, height;
    } cases[] = {
        {"same size", 960, 640, 0, 0, 960, 640},
        {"wider: bars left and right", 1600, 640, 320, 0, 960, 640},
        {"taller: bars above and below", 960, 1000, 0, 180, 960, 640},
        {"twice the size", 1920, 1280, 0, 0, 1920, 1280},
        {"smaller and wider", 600, 200, 150, 0, 300, 200},
        {"no size at all", 0, 0, 0, 0.1666667f, 1, 0.6666667f},
    };
    for (const Case& c : cases) {
        const vhost::Letterbox box = vhost::Letterbox::fit(960, 640, c.windowW, c.windowH);
        EXPECT_FLOAT_EQ(box.x, c.x) << c.what;
        EXPECT_FLOAT_EQ(box.y, c.y) << c.what;
        EXPECT_FLOAT_EQ(box.width, c.width) << c.what;
        EXPECT_FLOAT_EQ(box.height, c.height) << c.what;
        EXPECT_FLOAT_EQ(box.width / box.height, 1.5f) << c.what << ": circles stay round";
    }
}

TEST(Letterbox, PointersMapThroughTheSameRectangleAndBarsClampToTheEdge)
{
    // The scale is min(1920 / 960, 1600 / 640) = 2, and the 320 rows left over are halved.
    const vhost::Letterbox box = vhost::Letterbox::fit(960, 640, 1920, 1600);  // frame 1920 x 1280 at y 160
    struct Case {
        float wx, wy, fx, fy;
    } cases[] = {
        {0, 160, 0, 0},        {1920, 1440, 960, 640}, {200, 240, 100, 40},
        {960, 800, 480, 320},  {500, 20, 250, 0},  // in the top bar: the frame's top edge
        {500, 1590, 250, 640},                     // in the bottom bar
    };
    for (const Case& c : cases) {
        float fx = -1, fy = -1;
        // (200, 240) becomes (200 / 2, (240 - 160) / 2) = (100, 40), while (500, 20) would give y
        // -70 and is held at 0.
        box.toFrame(c.wx, c.wy, fx, fy);
        EXPECT_FLOAT_EQ(fx, c.fx) << c.wx << "," << c.wy;
        EXPECT_FLOAT_EQ(fy, c.fy) << c.wx << "," << c.wy;
    }
}
