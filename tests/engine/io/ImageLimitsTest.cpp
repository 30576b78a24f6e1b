// Pictures whose headers claim huge sizes cost no more memory than their bytes can
// fill; a real photo too large to hold whole still loads, at a reduced scale.
#include "engine/io/Image.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/HostileInputs.h"

using ve::Image;
using Bytes = std::vector<unsigned char>;
using testsupport::JpegClaiming;
using testsupport::PngOf;

namespace {

// Decodes in a child process and reports whether it decoded and how far its
// peak memory grew, so a refused file that first allocated gigabytes is caught.
struct Outcome {
    bool decoded;
    bool withinMemory;
};

Outcome decodeInChild(const Bytes& bytes, long maxGrowthKb)
{
    const pid_t pid = fork();
    if (pid == 0) {
        rusage before{}, after{};
        getrusage(RUSAGE_SELF, &before);
        Image img;
        const bool ok = img.initWithImageData(bytes.data(), bytes.size());
        getrusage(RUSAGE_SELF, &after);
        const bool small = after.ru_maxrss - before.ru_maxrss < maxGrowthKb;
        _exit((ok ? 1 : 0) | (small ? 2 : 0));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
    return {(code & 1) != 0, (code & 2) != 0};
}

}  // namespace

TEST(ImageLimits, HugeClaimsAreRefusedWithoutTheirMemory)
{
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"progressive JPEG claiming 30000 x 30000", JpegClaiming(30000, 30000, true)},
        {"progressive JPEG claiming 18000 x 18000", JpegClaiming(18000, 18000, true)},
        {"baseline JPEG claiming 18000 x 18000", JpegClaiming(18000, 18000, false)},
        {"PNG claiming 16384 x 16384", PngOf(16384, 16384, 8, 6, Bytes(4 * 1 + 1, 0))},
    };
    for (const Case& c : cases) {
        const Outcome out = decodeInChild(c.bytes, 200 * 1024);
        EXPECT_FALSE(out.decoded) << c.what << " (" << c.bytes.size() << " bytes) is refused";
        EXPECT_TRUE(out.withinMemory) << c.what << " costs far less than its claimed size";
    }
}

TEST(ImageLimits, PhotoLargerThanTheLimitDecodesAtTheMildestReductionThatFits)
{
    const int side = 6000;  // 36 million pixels, above the limit; half a side fits
    ASSERT_GT(uint64_t(side) * side, Image::kMaxPixels);
    Bytes px(size_t(side) * side * 3);
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<unsigned char>((i / 3) % side * 255 / side);
    Image photo;
    ASSERT_TRUE(photo.initWithRawData(px.data(), px.size(), side, side, ve::PixelFormat::RGB888));
    Bytes jpeg;
    ASSERT_TRUE(photo.encodeJPEG(jpeg, 80));
    Image loaded;
    ASSERT_TRUE(loaded.initWithImageData(jpeg.data(), jpeg.size()));
    EXPECT_EQ(loaded.getWidth(), side / 2);
    EXPECT_EQ(loaded.getHeight(), side / 2);

    Image turned;  // a turn applies to the reduced picture
    ASSERT_TRUE(turned.initWithImageData(jpeg.data(), jpeg.size(), false, 0, 0, 6));
    EXPECT_EQ(turned.getWidth(), side / 2);
}

TEST(ImageLimits, SixteenBitPngWithoutGammaReadsAsSrgb)
{
    // One pixel of 0x2000 in each channel: an sRGB value of 32 (read as linear it
    // would brighten to 99).
    const Bytes rows = {0, 0x20, 0x00, 0x20, 0x00, 0x20, 0x00};
    const Bytes file = PngOf(1, 1, 16, 2, rows);
    Image img;
    ASSERT_TRUE(img.initWithImageData(file.data(), file.size()));
    ASSERT_EQ(img.getPixelFormat(), ve::PixelFormat::RGB888);
    for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(img.getData()[ch], 32, 1) << "channel " << ch;
}
