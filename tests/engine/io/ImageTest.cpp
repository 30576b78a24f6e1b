/*
 * Checks decoding, encoding, saving and loading of pictures, mostly by building a small picture in
 * memory, encoding it and decoding it again. The four-colour quadrant picture lets a few sampled
 * pixels show whether size, cut and orientation are right. Samples are compared with a tolerance
 * because JPEG changes them, while the PNG with alpha is compared byte for byte. Failure cases
 * decode into a picture that already has content, to show that it survives. One case puts a read
 * hook on the shared file utilities and takes it off before its first check of the result.
 */
#include "engine/io/Image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "tests/support/PlainJpeg.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using ve::Image;
using ve::PixelFormat;

namespace {

struct RGB {
    int r, g, b;
};

constexpr RGB kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

// A picture of four flat quadrants: red top-left, green top-right, blue bottom-left,
// white bottom-right.
Image quadrants(int w, int h)
{
    // Rows are packed without padding, top row first, at three bytes a pixel. The cast comes first
    // so that the product is computed in size_t and not in int.
    std::vector<unsigned char> px(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // For odd sizes the halves round down, so the right and bottom parts get the extra
            // column or row. In a 64 x 32 picture, pixel (40, 10) has y below 16 and x not below
            // 32, so it is green.
            const RGB c = y < h / 2 ? (x < w / 2 ? kRed : kGreen) : (x < w / 2 ? kBlue : kWhite);
            unsigned char* p = &px[(size_t(y) * w + x) * 3];
            p[0] = static_cast<unsigned char>(c.r);
            p[1] = static_cast<unsigned char>(c.g);
            p[2] = static_cast<unsigned char>(c.b);
        }
    }
    Image img;
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be used
    // in a function that returns one.
    EXPECT_TRUE(img.initWithRawData(px.data(), px.size(), w, h, PixelFormat::RGB888));
    return img;
}

// The high quality setting keeps the flat colours close enough to the originals for near() to
// accept them.
std::vector<unsigned char> jpegOf(const Image& img)
{
    std::vector<unsigned char> out;
    EXPECT_TRUE(img.encodeJPEG(out, 95));
    return out;
}

// A grayscale JPEG (the engine's encoder writes colour only).
std::vector<unsigned char> grayJpeg(int w, int h, unsigned char value)
{
    return testsupport::PlainJpeg(w, h, 1, value);
}

// Takes the byte step from the pixel format, so it reads both RGB and RGBA pictures and leaves
// alpha out. In an RGB picture 64 wide, pixel (16, 8) starts at byte (8 * 64 + 16) * 3 = 1584.
// There is no bounds check: callers make sure of the size first.
RGB at(const Image& img, int x, int y)
{
    const int bpp = img.getBitsPerPixel() / 8;
    const unsigned char* p = img.getData() + (size_t(y) * img.getWidth() + x) * bpp;
    return {p[0], p[1], p[2]};
}

::testing::AssertionResult near(const RGB& got, const RGB& want)
{
    // Any two quadrant colours differ by 255 in at least one channel, so this much slack cannot
    // let a wrong quadrant pass.
    const int tol = 24;  // JPEG is lossy
    if (std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol && std::abs(got.b - want.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b << ") want (" << want.r
                                         << "," << want.g << "," << want.b << ")";
}

using testsupport::TempDir;

// How many entries the folder holds.
size_t Entries(const TempDir& dir)
{
    // Counts subfolders as well as files but does not descend into them, so a stray file left
    // beside the saved ones raises the number.
    return size_t(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()));
}

}  // namespace

TEST(Image, PngWithAlphaRoundTripsExactly)
{
    // Green 255 with alpha 128 and blue 255 with alpha 0 are the telling pixels: premultiplying
    // would turn them into 128 and 0, and the exact comparison below would fail.
    const unsigned char px[2 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40};
    Image src;
    ASSERT_TRUE(src.initWithRawData(px, sizeof px, 2, 2, PixelFormat::RGBA8888));
    std::vector<unsigned char> png;
    ASSERT_TRUE(src.encodePNG(png));
    EXPECT_EQ(Image::detectFormat(png.data(), png.size()), Image::Format::PNG);

    Image img;
    // The JPEG-only options leave a PNG as it is.
    ASSERT_TRUE(img.initWithImageData(png.data(), png.size(), true, 1, 1, 6));
    EXPECT_EQ(img.getWidth(), 2);
    EXPECT_EQ(img.getHeight(), 2);
    EXPECT_TRUE(img.hasAlpha()) << "a PNG with an alpha channel decodes to RGBA";
    EXPECT_EQ(img.getBitsPerPixel(), 32);
    // Fatal, because the next check reads this many bytes from the decoded buffer.
    ASSERT_EQ(img.getDataLen(), sizeof px);
    EXPECT_EQ(std::vector<unsigned char>(img.getData(), img.getData() + sizeof px),
              std::vector<unsigned char>(px, px + sizeof px))
        << "PNG is lossless and the alpha stays unpremultiplied";
}

TEST(Image, RgbPngDecodesWithoutAlpha)
{
    Image src = quadrants(8, 8);
    std::vector<unsigned char> png;
    ASSERT_TRUE(src.encodePNG(png));
    Image img;
    ASSERT_TRUE(img.initWithImageData(png.data(), png.size()));
    EXPECT_FALSE(img.hasAlpha());
    EXPECT_EQ(img.getBitsPerPixel(), 24);
    // The last pixel of the last row, so a wrong row length or a decode that stops early is likely
    // to show here.
    EXPECT_TRUE(near(at(img, 7, 7), kWhite));
}

TEST(Image, RgbJpegDecodesToRgbOrToOpaqueRgba)
{
    const std::vector<unsigned char> jpg = jpegOf(quadrants(64, 32));
    Image rgb;
    ASSERT_TRUE(rgb.initWithImageData(jpg.data(), jpg.size()));
    EXPECT_EQ(rgb.getPixelFormat(), PixelFormat::RGB888);
    EXPECT_EQ(rgb.getWidth(), 64);
    EXPECT_EQ(rgb.getHeight(), 32);
    // The centre of the 32 x 16 red quadrant, well away from the edges where JPEG mixes
    // neighbouring colours.
    EXPECT_TRUE(near(at(rgb, 16, 8), kRed));

    Image rgba;
    ASSERT_TRUE(rgba.initWithImageData(jpg.data(), jpg.size(), true));
    EXPECT_EQ(rgba.getPixelFormat(), PixelFormat::RGBA8888) << "the alpha flag asks for RGBA";
    bool allOpaque = true;
    // Alpha is the fourth byte of each pixel, at index 3, 7, 11 and so on. The results are
    // gathered in one flag, so a failure is reported once and not for each of the 2048 pixels.
    for (size_t i = 3; i < rgba.getDataLen(); i += 4) allOpaque = allOpaque && rgba.getData()[i] == 255;
    EXPECT_TRUE(allOpaque) << "every alpha byte of a JPEG decoded with alpha is 255";
    EXPECT_TRUE(near(at(rgba, 48, 24), kWhite));
}

TEST(Image, GrayscaleJpegExpandsToRgbButFailsWithTheAlphaFlag)
{
    const std::vector<unsigned char> jpg = grayJpeg(16, 16, 100);
    Image img;
    ASSERT_TRUE(img.initWithImageData(jpg.data(), jpg.size()));
    EXPECT_EQ(img.getPixelFormat(), PixelFormat::RGB888) << "grayscale is expanded to RGB";
    EXPECT_TRUE(near(at(img, 5, 5), RGB{100, 100, 100}));

    // Starts with a 4 x 4 picture, while the JPEG is 16 x 16, so the width tells whether the
    // failed decode touched it.
    Image withAlpha = quadrants(4, 4);
    EXPECT_FALSE(withAlpha.initWithImageData(jpg.data(), jpg.size(), true)) << "a grayscale JPEG cannot give RGBA";
    EXPECT_EQ(withAlpha.getWidth(), 4) << "a failed decode leaves the picture as it was";
}

// Each orientation code on the quadrant picture (64 x 32): size and the colour at the
// centre of each output quadrant (top-left, top-right, bottom-left, bottom-right).
struct OrientationCase {
    // Handed to the decoder as its last argument. Of the codes tried below, 3, 6 and 8 turn the
    // picture; 0, 1 and 5 are expected to leave it as it is.
    int code;
    // Size after the turn: the quarter turns, 6 and 8, swap 64 x 32 into 32 x 64.
    int w, h;
    RGB tl, tr, bl, br;
};

class ImageOrientation : public ::testing::TestWithParam<OrientationCase> {};

// Samples at one quarter and three quarters of the output size, which are the quadrant centres
// whichever way the picture was turned. For code 6 the output is 32 x 64, so the points are (8,
// 16), (24, 16), (8, 48) and (24, 48).
TEST_P(ImageOrientation, TurnsTheDecodedPicture)
{
    const OrientationCase& c = GetParam();
    const std::vector<unsigned char> jpg = jpegOf(quadrants(64, 32));
    Image img;
    ASSERT_TRUE(img.initWithImageData(jpg.data(), jpg.size(), false, 0, 0, c.code));
    // The size checks are fatal because at() would read outside the buffer if the picture were
    // smaller than expected.
    ASSERT_EQ(img.getWidth(), c.w) << "code " << c.code;
    ASSERT_EQ(img.getHeight(), c.h) << "code " << c.code;
    EXPECT_TRUE(near(at(img, c.w / 4, c.h / 4), c.tl)) << "top-left, code " << c.code;
    EXPECT_TRUE(near(at(img, c.w * 3 / 4, c.h / 4), c.tr)) << "top-right, code " << c.code;
    EXPECT_TRUE(near(at(img, c.w / 4, c.h * 3 / 4), c.bl)) << "bottom-left, code " << c.code;
    EXPECT_TRUE(near(at(img, c.w * 3 / 4, c.h * 3 / 4), c.br)) << "bottom-right, code " << c.code;
}

// The expected colours follow from the source rows red, green and blue, white. Clockwise, the left
// column read from the bottom becomes the top row: blue, red. Counter-clockwise, the right column
// read from the top becomes it: green, white. The half turn of code 3 swaps opposite corners.
INSTANTIATE_TEST_SUITE_P(Codes, ImageOrientation,
                         ::testing::Values(OrientationCase{0, 64, 32, kRed, kGreen, kBlue, kWhite},
                                           OrientationCase{1, 64, 32, kRed, kGreen, kBlue, kWhite},
                                           OrientationCase{3, 64, 32, kWhite, kBlue, kGreen, kRed},
                                           // quarter turn clockwise: the top row becomes the rightmost column
                                           OrientationCase{6, 32, 64, kBlue, kRed, kWhite, kGreen},
                                           // quarter turn counter-clockwise: the top row becomes the leftmost column
                                           OrientationCase{8, 32, 64, kGreen, kWhite, kRed, kBlue},
                                           OrientationCase{5, 64, 32, kRed, kGreen, kBlue, kWhite}),
                         [](const ::testing::TestParamInfo<OrientationCase>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // differ within the suite, so each code can be listed once and must
                             // not be negative.
                             return "Code" + std::to_string(info.param.code);
                         });

TEST(Image, MaximumSizeCutsTheTopLeftPartBeforeTurning)
{
    const std::vector<unsigned char> jpg = jpegOf(quadrants(64, 32));
    Image cut;
    // The picture is cut and not scaled, so the colour borders stay at x = 32 and y = 16. That
    // leaves 16 columns of the right half and 8 rows of the lower half, and the samples below lie
    // inside those strips.
    ASSERT_TRUE(cut.initWithImageData(jpg.data(), jpg.size(), false, 48, 24));
    ASSERT_EQ(cut.getWidth(), 48);
    ASSERT_EQ(cut.getHeight(), 24);
    EXPECT_TRUE(near(at(cut, 8, 4), kRed));
    EXPECT_TRUE(near(at(cut, 44, 4), kGreen));
    EXPECT_TRUE(near(at(cut, 8, 22), kBlue));
    EXPECT_TRUE(near(at(cut, 44, 22), kWhite));

    Image wide;
    // A limit of 0 means no limit; the orientation cases pass 0 for both and get the full size.
    ASSERT_TRUE(wide.initWithImageData(jpg.data(), jpg.size(), false, 100, 0));
    EXPECT_EQ(wide.getWidth(), 64) << "a limit above the size cuts nothing";

    Image turned;
    // The cut gives 48 x 24 and the turn makes that 24 x 48; turning first and cutting afterwards
    // would give 32 x 24. A cut pixel (x, y) lands at (23 - y, x), so the sample at (22, 8) comes
    // from (8, 1), which is red, and the one at (2, 44) comes from (44, 21), which is white.
    ASSERT_TRUE(turned.initWithImageData(jpg.data(), jpg.size(), true, 48, 24, 6));
    ASSERT_EQ(turned.getWidth(), 24);
    ASSERT_EQ(turned.getHeight(), 48);
    EXPECT_TRUE(near(at(turned, 22, 8), kRed)) << "the cut's top-left lands top-right after a clockwise turn";
    EXPECT_TRUE(near(at(turned, 2, 44), kWhite));
}

TEST(Image, DamagedDataFailsAndKeepsThePicture)
{
    Image src = quadrants(32, 32);
    std::vector<unsigned char> png, jpg = jpegOf(src);
    ASSERT_TRUE(src.encodePNG(png));
    std::vector<unsigned char> badPng = png;
    // XOR with a non-zero value changes the byte whatever it was.
    badPng[badPng.size() / 2] ^= 0x5A;  // the data chunk's CRC no longer matches
    // An end marker early in the scan: the blocks after it are lost.
    std::vector<unsigned char> badJpg = jpg;
    size_t sos = 0;
    // Looks for the start-of-scan marker, FF DA. Compressed JPEG data follows a literal FF with a
    // zero byte, so it cannot imitate the marker, and the last match is the one kept.
    for (size_t i = 0; i + 1 < jpg.size(); ++i)
        if (jpg[i] == 0xFF && jpg[i + 1] == 0xDA) sos = i;
    ASSERT_GT(sos, 0u);
    // The two bytes after the marker hold the segment length, high byte first, counting themselves
    // but not the marker. A scan of three components has length 12, so its data starts 14 bytes
    // after the marker begins.
    const size_t scanStart = sos + 2 + (size_t(jpg[sos + 2]) << 8 | jpg[sos + 3]);
    // Keeps the two writes below inside the buffer.
    ASSERT_LT(scanStart + 4, jpg.size());
    badJpg[scanStart + 2] = 0xFF;
    badJpg[scanStart + 3] = 0xD9;

    const std::vector<std::pair<const char*, std::vector<unsigned char>>> cases = {
        {"truncated PNG", std::vector<unsigned char>(png.begin(), png.begin() + long(png.size() / 2))},
        {"corrupted PNG", badPng},
        {"truncated JPEG", std::vector<unsigned char>(jpg.begin(), jpg.begin() + long(jpg.size() / 2))},
        {"JPEG header only", std::vector<unsigned char>(jpg.begin(), jpg.begin() + 20)},
        {"corrupted JPEG", badJpg},
        {"not a picture", std::vector<unsigned char>{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
    };
    for (const auto& c : cases) {
        // A fresh 4 x 2 picture for each case; the damaged files claim 32 x 32, so even a
        // half-finished decode that set the size would be noticed.
        Image img = quadrants(4, 2);
        EXPECT_FALSE(img.initWithImageData(c.second.data(), c.second.size())) << c.first << " must fail";
        EXPECT_EQ(img.getWidth(), 4) << c.first << ": the old picture stays";
        EXPECT_EQ(img.getHeight(), 2) << c.first << ": the old picture stays";
    }
    Image img;
    // A null pointer with a length and a valid pointer without one are both refused, and a picture
    // that was never filled stays empty.
    EXPECT_FALSE(img.initWithImageData(nullptr, 10));
    EXPECT_FALSE(img.initWithImageData(png.data(), 0));
    EXPECT_TRUE(img.isEmpty());
}

TEST(Image, RawDataIsCheckedAndKeepsItsFormat)
{
    const std::vector<unsigned char> px(3 * 2 * 3, 7);
    Image img;
    // Each refused call differs from the accepted one below in a single argument. A 3 x 2 RGB
    // picture needs 18 bytes, and this one offers 17.
    EXPECT_FALSE(img.initWithRawData(px.data(), px.size() - 1, 3, 2, PixelFormat::RGB888)) << "too few bytes";
    EXPECT_FALSE(img.initWithRawData(px.data(), px.size(), 0, 2, PixelFormat::RGB888)) << "zero width";
    EXPECT_FALSE(img.initWithRawData(px.data(), px.size(), 3, 2, PixelFormat::NONE));
    ASSERT_TRUE(img.initWithRawData(px.data(), px.size(), 3, 2, PixelFormat::RGB888));
    EXPECT_FALSE(img.hasAlpha());
    EXPECT_EQ(img.getDataLen(), px.size());
}

TEST(Image, SaveChoosesTheFormatByExtension)
{
    TempDir dir;
    const Image img = quadrants(32, 16);
    struct Case {
        const char* name;
        bool written;
        // Compared only for files that are written; the refused rows carry UNKNOWN just to fill
        // the field.
        Image::Format format;
    };
    // Only the part after the last dot counts, in either case: "e.photo.ZJG" is written as JPEG,
    // while "g.jpeg.txt" is refused.
    const Case cases[] = {
        {"a.png", true, Image::Format::PNG},           {"b.PNG", true, Image::Format::PNG},
        {"c.jpg", true, Image::Format::JPG},           {"d.zjg", true, Image::Format::JPG},
        {"e.photo.ZJG", true, Image::Format::JPG},     {"f.bmp", false, Image::Format::UNKNOWN},
        {"g.jpeg.txt", false, Image::Format::UNKNOWN}, {"noextension", false, Image::Format::UNKNOWN},
    };
    size_t expectedFiles = 0;
    for (const Case& c : cases) {
        const std::string path = dir.file(c.name);
        EXPECT_EQ(img.saveToFile(path), c.written) << c.name;
        EXPECT_EQ(fs::exists(path), c.written) << c.name;
        if (!c.written) continue;
        ++expectedFiles;
        std::ifstream in(path, std::ios::binary);
        // The bytes are inspected directly, so the format is judged by content and not by name.
        // The extra parentheses around the first iterator keep the line from being parsed as a
        // function declaration.
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(Image::detectFormat(bytes.data(), bytes.size()), c.format) << c.name;
        Image back;
        ASSERT_TRUE(back.initWithImageData(bytes.data(), bytes.size())) << c.name;
        EXPECT_TRUE(near(at(back, 24, 12), kWhite)) << c.name;
    }
    EXPECT_EQ(Entries(dir), expectedFiles) << "no temporary files are left behind";

    Image empty;
    EXPECT_FALSE(empty.saveToFile(dir.file("empty.png"))) << "an empty picture writes nothing";
    // Saving does not create missing folders, and the unchanged count below shows that neither a
    // folder nor a file appeared.
    EXPECT_FALSE(img.saveToFile(dir.file("missing-folder/x.png")));
    EXPECT_EQ(Entries(dir), expectedFiles);
}

TEST(Image, FileReadGoesThroughTheReadHook)
{
    TempDir dir;
    std::vector<unsigned char> png;
    ASSERT_TRUE(quadrants(8, 8).encodePNG(png));
    // Stand-in for the game's decipher: the ".cpt" file holds the bytes inverted.
    {
        // The enclosing block closes the stream, so all bytes are in the file before the picture
        // is loaded from it.
        std::ofstream out(dir.file("pic.png.cpt"), std::ios::binary);
        for (unsigned char b : png) out.put(static_cast<char>(~b));
    }
    auto* files = ve::FileUtils::getInstance();
    files->setReadHook([](const std::string& path, std::vector<unsigned char>& bytes) {
        // Paths with another ending pass through unchanged, and returning true lets their read
        // succeed.
        if (path.size() < 4 || path.compare(path.size() - 4, 4, ".cpt") != 0) return true;
        for (auto& b : bytes) b = static_cast<unsigned char>(~b);
        return true;
    });
    Image img;
    // The result is kept and checked only after the hook is removed: a fatal assertion in between
    // would leave the hook on the shared utilities for later tests.
    const bool ok = img.initWithImageFile(dir.file("pic.png.cpt"));
    files->setReadHook(nullptr);
    ASSERT_TRUE(ok) << "the hook's output is what gets decoded";
    EXPECT_EQ(img.getWidth(), 8);
    EXPECT_FALSE(img.initWithImageFile(dir.file("missing.png")));
}
