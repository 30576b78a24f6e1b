/*
 * Exercises CImage through its public calls: loading, cutting, copying, scaling, making textures
 * and copying files. Most pictures come from functions that turn a position into a colour, so the
 * expected pixel at (x, y) is computed instead of being read from a stored reference. Source files
 * are written below m_dir first, as plain files or through PackageWriter, and are then loaded and
 * compared by size, format and single pixels. Refused calls matter as much as accepted ones: a
 * failed load or scale must return false or null and leave the earlier picture in place.
 */
#include "framework/image/Image.h"

#include <gtest/gtest.h>

#include "engine/io/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "framework/events/CEventDispatcher.h"
#include "framework/events/CEventListener.h"
#include "framework/files/FilePackage.h"
#include "tests/framework/image/ImageFixtures.h"

using namespace image_test;

namespace {

using CImageTest = ImageFixture;

TEST_F(CImageTest, EachLoadPathGivesThePicture)
{
    // The plain file wins over its ".cpt" twin; a name only enciphered loads from the twin.
    ASSERT_TRUE(Write(m_dir.file("both.png"), Encode(4, 3, 4, Distinct)));
    // The twins differ in size and channels, 4 x 3 RGBA against 2 x 2 RGB, so the size check alone
    // tells which of them was read.
    ASSERT_TRUE(PackageWriter::WriteEnciphered(m_dir.file("both.png.cpt"), Encode(2, 2, 3, Flat(9, 9, 9))));
    ASSERT_TRUE(PackageWriter::WriteEnciphered(m_dir.file("only.png.cpt"), Encode(5, 2, 3, Distinct)));
    ASSERT_TRUE(PackageWriter::WritePackage(m_dir.file("pics.pkg"), {{"a.png", Encode(3, 3, 4, Distinct)}}));
    CFilePackage package;
    ASSERT_TRUE(package.Load(m_dir.file("pics.pkg")));
    // Pixels takes width, height, channels, while the raw Load takes channels, width, height. The
    // sides are unequal so that a mix-up shows: Pixels(2, 3, 3) must be loaded as (3, 2, 3) and
    // come out 2 wide and 3 high.
    const Bytes rgb = Pixels(2, 3, 3, Distinct);
    const Bytes rgba = Pixels(3, 2, 4, Distinct);

    // One row per way of loading. The lambdas hold the package and the pixel arrays by reference,
    // so those must stay alive until the loop has run.
    struct Case {
        const char* name;
        std::function<bool(CImage&)> load;
        int width, height;
        ve::PixelFormat format;
    };
    const std::vector<Case> cases = {
        {"plain file before its twin", [&](CImage& i) { return i.Load(m_dir.file("both.png")); }, 4, 3,
         ve::PixelFormat::RGBA8888},
        {"only the .cpt twin", [&](CImage& i) { return i.Load(m_dir.file("only.png")); }, 5, 2,
         ve::PixelFormat::RGB888},
        {"package entry", [&](CImage& i) { return i.Load(&package, "a.png"); }, 3, 3, ve::PixelFormat::RGBA8888},
        {"RGB pixels", [&](CImage& i) { return i.Load(rgb.data(), 3, 2, 3); }, 2, 3, ve::PixelFormat::RGB888},
        {"RGBA pixels", [&](CImage& i) { return i.Load(rgba.data(), 4, 3, 2); }, 3, 2, ve::PixelFormat::RGBA8888},
        {"bytes in memory",
         [&](CImage& i) {
             // These bytes are gone once the lambda returns, yet the checks come after it, so the
             // image has to be independent of the caller's buffer by then.
             const Bytes png = Encode(6, 1, 3, Distinct);
             return i.LoadImageData(png.data(), png.size());
         },
         6, 1, ve::PixelFormat::RGB888},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new image for each row keeps a result from standing in for that of a later load.
        CImage image;
        ASSERT_TRUE(c.load(image));
        EXPECT_EQ(image.getWidth(), c.width);
        EXPECT_EQ(image.getHeight(), c.height);
        EXPECT_EQ(image.getPixelFormat(), c.format) << "the picture keeps its own format";
        // Pixel (1, 0) exists only when the picture is at least two wide. Comparing component 0
        // alone lets the same check serve the RGB and RGBA rows.
        if (c.width > 1) {
            EXPECT_EQ(PixelAt(image, 1, 0)[0], Distinct(1, 0)[0]) << "the pixels arrive in place";
        }
    }
}

// One good 2 x 2 picture is loaded once and then hit by each failing call in turn. Nothing is
// reloaded between rows, so a call that cleared or replaced the picture fails its own row.
TEST_F(CImageTest, FailedLoadsLeaveThePictureAsItWas)
{
    ASSERT_TRUE(Write(m_dir.file("junk.png"), Bytes{'n', 'o', 't'}));
    ASSERT_TRUE(Write(m_dir.file("empty.png"), Bytes{}));
    // Never loaded, so the lookup of "a.png" in it has nothing to find.
    CFilePackage package;
    const Bytes pixels = Pixels(2, 2, 4, Distinct);
    const Bytes png = Encode(1, 1, 3, Flat(1, 2, 3));

    CImage image;
    ASSERT_TRUE(image.Load(pixels.data(), 4, 2, 2));
    // Each row breaks one thing. The row with two bytes a pixel asks for 8 of the 16 bytes
    // present, so it must be refused for its channel count and not for a short buffer. The casts
    // give the null pointers a type, which selects the Load overload that is meant.
    const std::vector<std::pair<const char*, std::function<bool()>>> failures = {
        {"missing file", [&] { return image.Load(m_dir.file("missing.png")); }},
        {"not a picture", [&] { return image.Load(m_dir.file("junk.png")); }},
        {"empty file", [&] { return image.Load(m_dir.file("empty.png")); }},
        {"no package", [&] { return image.Load(static_cast<CFilePackage*>(nullptr), "a.png"); }},
        {"no such entry", [&] { return image.Load(&package, "a.png"); }},
        {"null bytes", [&] { return image.LoadImageData(nullptr, 10); }},
        {"zero length", [&] { return image.LoadImageData(png.data(), 0); }},
        {"two bytes a pixel", [&] { return image.Load(pixels.data(), 2, 2, 2); }},
        {"no pixels", [&] { return image.Load(static_cast<const unsigned char*>(nullptr), 4, 2, 2); }},
        {"zero width", [&] { return image.Load(pixels.data(), 4, 0, 2); }},
        {"copy of nothing", [&] { return image.Copy(nullptr); }},
    };
    for (const auto& f : failures) {
        EXPECT_FALSE(f.second()) << f.first;
        EXPECT_EQ(image.getWidth(), 2) << f.first << ": the picture stays";
        // Pixel (1, 1) is the last of the 2 x 2 picture, and all four components are compared.
        EXPECT_EQ(PixelAt(image, 1, 1), Distinct(1, 1)) << f.first;
    }
}

TEST_F(CImageTest, JpegOptionsReachTheDecoder)
{
    // Top-left quarter red, the rest green: large blocks survive the lossy coding.
    const ColourFn quarters = [](int x, int y) {
        return x < 16 && y < 8 ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 255};
    };
    ASSERT_TRUE(Write(m_dir.file("cam.jpg"), Encode(32, 16, 3, quarters, true)));

    CImage turned;
    // Zero limits leave the picture whole, so 32 x 16 comes back as 16 x 32 with nothing cut off.
    ASSERT_TRUE(turned.Load(m_dir.file("cam.jpg"), true, 0, 0, 6));
    EXPECT_EQ(turned.getWidth(), 16) << "a quarter turn swaps the sizes";
    EXPECT_EQ(turned.getHeight(), 32);
    EXPECT_EQ(turned.getPixelFormat(), ve::PixelFormat::RGBA8888) << "the alpha flag gives RGBA";
    // The clockwise turn sends source (x, y) to (15 - y, x). Red (0, 0) lands on (15, 0), and (0,
    // 31) comes from the green corner (31, 15). JPEG coding is lossy, hence Near instead of
    // equality.
    EXPECT_TRUE(Near(PixelAt(turned, 15, 0), Rgba{255, 0, 0, 255})) << "the top-left corner turns to the top right";
    EXPECT_TRUE(Near(PixelAt(turned, 0, 31), Rgba{0, 255, 0, 255}));

    CImage cut;
    // The 8 x 8 limits lie inside the red 16 x 8 area, so the far corner (7, 7) must still be red.
    // A picture shrunk to 8 x 8 instead of cut would be green there.
    ASSERT_TRUE(cut.Load(m_dir.file("cam.jpg"), false, 8, 8, 3));
    EXPECT_EQ(cut.getWidth(), 8) << "the limits cut the top-left part";
    EXPECT_EQ(cut.getHeight(), 8);
    EXPECT_EQ(cut.getPixelFormat(), ve::PixelFormat::RGB888);
    EXPECT_TRUE(Near(PixelAt(cut, 7, 7), Rgba{255, 0, 0, 255}));

    // A PNG ignores the JPEG options.
    ASSERT_TRUE(Write(m_dir.file("p.png"), Encode(20, 10, 3, quarters)));
    CImage png;
    // Each check below rules out one option: a turn would give 10 x 20, the limits 4 x 4, and the
    // alpha flag RGBA.
    ASSERT_TRUE(png.Load(m_dir.file("p.png"), true, 4, 4, 6));
    EXPECT_EQ(png.getWidth(), 20);
    EXPECT_EQ(png.getHeight(), 10);
    EXPECT_EQ(png.getPixelFormat(), ve::PixelFormat::RGB888);
}

TEST_F(CImageTest, CutCopiesTheRectangleAndRefusesOutside)
{
    const Bytes pixels = Pixels(5, 4, 3, Distinct);
    CImage image;
    ASSERT_TRUE(image.Load(pixels.data(), 3, 5, 4));

    std::unique_ptr<CImage> cut = image.Cut(1, 2, 3, 2);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->getWidth(), 3);
    EXPECT_EQ(cut->getHeight(), 2);
    EXPECT_EQ(cut->getPixelFormat(), ve::PixelFormat::RGB888);
    // The cut's origin is added back to find the source pixel: (2, 1) in the cut is (3, 3) in the
    // picture, the rectangle's last pixel.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(PixelAt(*cut, x, y), DistinctRgb(x + 1, y + 2)) << x << "," << y;
    EXPECT_NE(image.Cut(0, 0, 5, 4), nullptr) << "the whole picture is a rectangle inside it";

    struct Outside {
        int x, y, w, h;
    };
    // The picture is 5 x 4. The third row ends at 4 + 2 = 6, past the width, and the fourth at 3 +
    // 2 = 5, past the height. Rectangles without area are refused even when their corner lies
    // inside.
    for (const Outside& o : std::vector<Outside>{
             {-1, 0, 2, 2}, {0, -1, 2, 2}, {4, 0, 2, 1}, {0, 3, 1, 2}, {0, 0, 0, 1}, {0, 0, 1, 0}, {6, 0, 1, 1}}) {
        EXPECT_EQ(image.Cut(o.x, o.y, o.w, o.h), nullptr)
            << "a rectangle not inside the picture is refused: " << o.x << "," << o.y << " " << o.w << "x" << o.h;
    }
    EXPECT_EQ(CImage().Cut(0, 0, 1, 1), nullptr) << "an empty picture has nothing to cut";

    CImage copy;
    // Copy takes a plain pointer and the unique_ptr goes on owning the cut. Pixel (2, 1) has been
    // copied twice by now and must still be (3, 3) of the first picture.
    ASSERT_TRUE(copy.Copy(cut.get()));
    EXPECT_EQ(copy.getWidth(), 3);
    EXPECT_EQ(copy.getPixelFormat(), ve::PixelFormat::RGB888);
    EXPECT_EQ(PixelAt(copy, 2, 1), DistinctRgb(3, 3));
}

TEST_F(CImageTest, ScaleResamplesInTheSameFormatAndRefusesZeroSizes)
{
    // Red and green wrap at 256 and are blended by the resampling, while blue is 7 throughout,
    // which makes it the channel with an exact expected value.
    const Bytes photo = Pixels(800, 600, 3, [](int x, int y) { return Rgba{x % 256, y % 256, 7, 255}; });
    CImage image;
    ASSERT_TRUE(image.Load(photo.data(), 3, 800, 600));
    // The sides shrink by different factors, 450/800 and 450/600: the requested size is taken as
    // given and the proportions are not kept.
    std::unique_ptr<CImage> thumb = image.Scale(450, 450);
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(thumb->getWidth(), 450);
    EXPECT_EQ(thumb->getHeight(), 450);
    EXPECT_EQ(thumb->getPixelFormat(), ve::PixelFormat::RGB888);
    EXPECT_EQ(PixelAt(*thumb, 200, 300)[2], 7) << "a flat channel stays flat";

    // Enlarging 2 x 2 RGBA repeats each pixel in a 2 x 2 block.
    const Bytes small = Pixels(2, 2, 4, Distinct);
    CImage tiny;
    ASSERT_TRUE(tiny.Load(small.data(), 4, 2, 2));
    CImage big;
    // This form scales another image into the one it is called on, where the form above returns a
    // new image.
    ASSERT_TRUE(big.Scale(&tiny, 4, 4));
    EXPECT_EQ(big.getPixelFormat(), ve::PixelFormat::RGBA8888);
    // Integer division finds the source pixel: (3, 2) must equal Distinct(1, 1).
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(PixelAt(big, x, y), Distinct(x / 2, y / 2)) << x << "," << y;

    EXPECT_EQ(image.Scale(0, 10), nullptr) << "a zero width is refused";
    EXPECT_EQ(image.Scale(10, 0), nullptr) << "a zero height is refused";
    EXPECT_EQ(image.Scale(-3, 10), nullptr);
    EXPECT_FALSE(big.Scale(&tiny, 0, 0));
    EXPECT_EQ(big.getWidth(), 4) << "a refused scale leaves the picture";
    EXPECT_EQ(CImage().Scale(4, 4), nullptr) << "an empty picture does not scale";
}

TEST_F(CImageTest, TextureIsKeptAndRefilledOnEvent256)
{
    const Bytes pixels = Pixels(4, 2, 4, Distinct);
    CImage image;
    EXPECT_EQ(image.GetTexture(), nullptr) << "an empty picture has no texture";
    EXPECT_EQ(image.CreateSprite(), nullptr);
    ASSERT_TRUE(image.Load(pixels.data(), 4, 4, 2));
    ve::Texture2D* texture = image.GetTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(image.GetTexture(), texture) << "the texture is made once and kept";
    EXPECT_EQ(texture->getPixelsWide(), 4);

    ve::Sprite* whole = image.CreateSprite();
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->getTexture(), texture);
    ve::Sprite* part = image.CreateSprite(ve::Rect(1, 0, 2, 2));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->getContentSize().width, 2.0f);
    // Holds the sprite until the matching release, across the event dispatched in between.
    part->retain();

    // The context was lost: the texture holds something else until refilled.
    const Bytes lost = Pixels(4, 2, 4, Flat(0, 0, 0, 0));
    // Zero bytes stand in for the lost content. They differ from the picture, so the comparison
    // below can pass only if the texels were really written again.
    ASSERT_TRUE(texture->updateWithData(lost.data(), lost.size(), ve::PixelFormat::RGBA8888, 4, 2));
    int othersCalled = 0;
    Korvo::CEventListener other(256);
    // Returning false passes the event on, so this listener does not keep it from the image whose
    // texture is checked below.
    other.Join([&](unsigned, void*) {
        ++othersCalled;
        return false;
    });
    // Older listeners are asked after newer ones: a listener joined before the image's
    // only hears the event when the image does not consume it.
    CImage later;
    // Joined last and therefore asked first. No texture was requested from this image, so the
    // event also meets a picture in that state.
    ASSERT_TRUE(later.Load(pixels.data(), 4, 4, 2));
    Korvo::CEventDispatcher::Instance()->Dispatch(256, 0, nullptr);
    EXPECT_EQ(othersCalled, 1) << "the event is not consumed";
    EXPECT_EQ(image.GetTexture(), texture) << "the same texture object";
    EXPECT_EQ(part->getTexture(), texture) << "so sprites made before still show it";
    // The texels a texture made afresh from the picture holds.
    auto texelsOf = [](const Bytes& px, int w, int h) {
        // Sending the pixels through a second texture applies the same conversion to both sides,
        // so the comparison needs no knowledge of the texel layout. The texels are copied out
        // before this local texture is destroyed.
        ve::Texture2D made;
        EXPECT_TRUE(made.initWithData(px.data(), px.size(), ve::PixelFormat::RGBA8888, w, h));
        return std::vector<uint32_t>(made.texels(), made.texels() + size_t(w) * h);
    };
    EXPECT_EQ(std::vector<uint32_t>(texture->texels(), texture->texels() + 8), texelsOf(pixels, 4, 2))
        << "the texture is filled again from the picture";
    // Index 1 is pixel (1, 0) in the first row. The top byte of a texel holds its alpha.
    const uint32_t texel = texture->texels()[1];
    const Rgba expected = Distinct(1, 0);
    EXPECT_EQ(int(texel >> 24), expected[3]) << "the texel of pixel (1, 0) is back";
    part->release();

    // New pixels drop the texture: the next one shows them.
    texture->retain();
    ASSERT_TRUE(image.Load(lost.data(), 4, 4, 2));
    ve::Texture2D* fresh = image.GetTexture();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(std::vector<uint32_t>(fresh->texels(), fresh->texels() + 8), texelsOf(lost, 4, 2));
    // Gives back the reference taken before the load, which kept the old texture object valid
    // while the image let go of it.
    texture->release();
}

TEST_F(CImageTest, CopyImageWritesTheDecipheredBytes)
{
    const Bytes png = Encode(3, 3, 4, Distinct);
    ASSERT_TRUE(PackageWriter::WriteEnciphered(m_dir.file("share.png.cpt"), png));
    // Here the source is named with its ".cpt" ending, while Load above was given the plain name.
    // The temporary strings behind c_str() live until the end of the full expression, long enough
    // for the call.
    ASSERT_TRUE(CImage::CopyImage(m_dir.file("share.png.cpt").c_str(), m_dir.file("out.png").c_str()));
    Bytes copied;
    // The target is read back as bytes instead of being loaded as a picture, so a copy left
    // enciphered would not compare equal.
    ASSERT_TRUE(PackageWriter::ReadFile(m_dir.file("out.png"), copied));
    EXPECT_EQ(copied, png) << "the target holds the plain picture bytes";
    EXPECT_FALSE(CImage::CopyImage(m_dir.file("none.png").c_str(), m_dir.file("out2.png").c_str()));
    EXPECT_FALSE(m_dir.exists("out2.png")) << "a missing source writes nothing";
}

}  // namespace
