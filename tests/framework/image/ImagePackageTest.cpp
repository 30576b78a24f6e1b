/*
 * Checks how pictures are packed into one atlas and how a set of atlases grows when one is full.
 * Pictures go in from left to right, in rows, and each key keeps the first place it was given. The
 * error code of an atlas steers the set: "full" makes it open another atlas, while other refusals
 * do not. Sprites share a texture that is built from the atlas buffer when first needed, built
 * anew after a picture is added, and filled again on event 256.
 */
#include "framework/image/ImagePackage.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/io/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "framework/events/CEventDispatcher.h"
#include "framework/files/FilePackage.h"
#include "framework/image/Image.h"
#include "framework/image/ImagePackages.h"
#include "tests/framework/image/ImageFixtures.h"

using namespace image_test;

namespace {

using Place = CImagePackage::Place;

// The helpers make pictures that can be told apart, and read back both the place and the stored
// pixels, so the tests can compare the packing with the texture.
class ImagePackageTest : public ImageFixture {
protected:
    // A flat picture of w x h whose red channel tells which it is.
    static std::unique_ptr<CImage> Picture(int w, int h, int tag)
    {
        // The tag goes into the red channel and alpha is left at 255, so a single texel is enough
        // to tell which picture lies at a place.
        const Bytes px = Pixels(w, h, 4, Flat(tag, 100, 50));
        auto image = std::make_unique<CImage>();
        EXPECT_TRUE(image->Load(px.data(), 4, w, h));
        return image;
    }
    static Place PlaceOf(const CImagePackage& atlas, const std::string& key)
    {
        // No real place has negative numbers, so a lookup that fills in nothing also shows up in
        // the comparisons made by the caller.
        Place p{-1, -1, -1, -1};
        EXPECT_TRUE(atlas.GetPlace(key, p)) << key << " is placed";
        return p;
    }
    // The atlas pixel (x, y), read from the texture made for its sprites (the
    // pictures placed are opaque or clear, so the premultiplied texel is the pixel).
    static Rgba AtlasPixel(ve::Texture2D* texture, int x, int y)
    {
        // Texels lie row by row, with red in the lowest byte and alpha in the highest. For a
        // texture 64 wide, pixel (17, 1) is texel 1 * 64 + 17 = 81.
        const uint32_t t = texture->texels()[size_t(y) * texture->getPixelsWide() + x];
        return Rgba{int(t & 255), int((t >> 8) & 255), int((t >> 16) & 255), int(t >> 24)};
    }
};

// 1000 is 125 * 8 and stays. 1001 goes up to 126 * 8 = 1008, and 300 to 38 * 8 = 304. Width and
// height are raised independently.
TEST_F(ImagePackageTest, SizesAreRaisedToMultiplesOfEight)
{
    CImagePackage square(1000, 1000, true);
    EXPECT_EQ(square.GetWidth(), 1000);
    EXPECT_EQ(square.GetHeight(), 1000);
    CImagePackage odd(1001, 300, false);
    EXPECT_EQ(odd.GetWidth(), 1008);
    EXPECT_EQ(odd.GetHeight(), 304);
    EXPECT_TRUE(odd.IsEmpty());
    EXPECT_EQ(odd.Size(), 0u);
}

// Three tiles of 300 fill 900 of the 1024 pixels, and a fourth would end at 1200, so the row
// breaks after three. The same sum holds for the height.
TEST_F(ImagePackageTest, ShelfPackingOrderAndTheFullStatus)
{
    CImagePackage atlas(1024, 1024, true);
    const auto tile = Picture(300, 300, 1);
    for (int i = 0; i < 9; ++i) ASSERT_TRUE(atlas.AddImage("t" + std::to_string(i), tile.get())) << i;
    const int expected[9][2] = {{0, 0},     {300, 0}, {600, 0},   {0, 300},  {300, 300},
                                {600, 300}, {0, 600}, {300, 600}, {600, 600}};
    for (int i = 0; i < 9; ++i) {
        const Place p = PlaceOf(atlas, "t" + std::to_string(i));
        EXPECT_EQ(p.x, expected[i][0]) << "picture " << i << ": three to a row";
        EXPECT_EQ(p.y, expected[i][1]) << "picture " << i;
        EXPECT_EQ(p.width, 300);
    }
    EXPECT_EQ(atlas.GetLastError(), CImagePackage::kErrorNone);
    // The third row starts at y = 600 and ends at 900. A fourth would end at 1200, below the
    // bottom of the atlas.
    EXPECT_FALSE(atlas.AddImage("t9", tile.get())) << "no row room at y = 900";
    EXPECT_EQ(atlas.GetLastError(), CImagePackage::kErrorFull);
    EXPECT_FALSE(atlas.IsExist("t9"));

    // A smaller picture still fits in the last row; the old code stays.
    const auto strip = Picture(100, 300, 2);
    // The strip starts where the third row stopped: 900 + 100 = 1000 still fits into 1024. The
    // refused tile therefore did not close that row.
    EXPECT_TRUE(atlas.AddImage("strip", strip.get()));
    EXPECT_EQ(PlaceOf(atlas, "strip").x, 900);
    EXPECT_EQ(atlas.GetLastError(), CImagePackage::kErrorFull) << "a success does not clear the code";

    // The same key again keeps its place and uses no room.
    const auto other = Picture(20, 20, 3);
    EXPECT_TRUE(atlas.AddImage("strip", other.get())) << "placing under a present key is not refused";
    EXPECT_EQ(PlaceOf(atlas, "strip").width, 100) << "the first place of a key stays";
    // Nine tiles and one strip: neither the refused t9 nor the second picture under the key strip
    // is counted.
    EXPECT_EQ(atlas.Size(), 10u);

    // Reset has to clear the entries and also move the cursor back. The place of the next picture
    // proves the second part.
    atlas.Reset();
    EXPECT_TRUE(atlas.IsEmpty());
    EXPECT_EQ(atlas.Size(), 0u);
    EXPECT_EQ(atlas.CreateSprite("t0"), nullptr) << "entries are gone";
    ASSERT_TRUE(atlas.AddImage("again", tile.get()));
    EXPECT_EQ(PlaceOf(atlas, "again").x, 0) << "after a reset the next picture lands at (0, 0)";
    EXPECT_EQ(PlaceOf(atlas, "again").y, 0);
}

TEST_F(ImagePackageTest, PictureTooTallForTheRoomLeftIsFullButTallerThanAnyAtlasIsNot)
{
    CImagePackage atlas(64, 64, true);
    // The sizes are chosen for an atlas of 64 x 64. After a and b the second row starts at y = 40
    // with 24 pixels of x and 24 of height left, which is too low for c (30) but enough for d
    // (20).
    const auto a = Picture(40, 40, 1), b = Picture(40, 20, 2), c = Picture(16, 30, 3), huge = Picture(8, 72, 4);
    ASSERT_TRUE(atlas.AddImage("a", a.get()));
    ASSERT_TRUE(atlas.AddImage("b", b.get()));
    EXPECT_EQ(PlaceOf(atlas, "b").y, 40) << "no room beside a: a new row";
    EXPECT_FALSE(atlas.AddImage("huge", huge.get())) << "taller than the whole atlas";
    // The code must stay unset here, because a set takes "full" as the sign to open a new atlas.
    // For a picture 72 high it would open an empty atlas of 64 that cannot hold it either.
    EXPECT_EQ(atlas.GetLastError(), CImagePackage::kErrorNone) << "no other atlas would take it either";
    // c fits beside b (40 + 16 <= 64) but not below the bottom (40 + 30 > 64).
    EXPECT_FALSE(atlas.AddImage("c", c.get()));
    EXPECT_EQ(atlas.GetLastError(), CImagePackage::kErrorFull) << "out of room below is full, as out of rows is";
    const auto d = Picture(16, 20, 5);
    ASSERT_TRUE(atlas.AddImage("d", d.get()));
    EXPECT_EQ(PlaceOf(atlas, "d").x, 40) << "the refused picture moved no cursor";
    EXPECT_EQ(PlaceOf(atlas, "d").y, 40);

    // In a set the full atlas makes room in a new one.
    ASSERT_TRUE(Write(m_dir.file("a.png"), Encode(40, 40, 4, Flat(1, 2, 3))));
    ASSERT_TRUE(Write(m_dir.file("b.png"), Encode(40, 20, 4, Flat(1, 2, 3))));
    ASSERT_TRUE(Write(m_dir.file("c.png"), Encode(16, 30, 4, Flat(1, 2, 3))));
    ASSERT_TRUE(Write(m_dir.file("huge.png"), Encode(8, 72, 4, Flat(1, 2, 3))));
    // The same order of pictures as above, this time from files and through a set, so that the two
    // kinds of refusal lead to different outcomes.
    CImagePackages set(64, 64, true);
    ASSERT_TRUE(set.Add(m_dir.file("a.png"), ""));
    ASSERT_TRUE(set.Add(m_dir.file("b.png"), ""));
    EXPECT_FALSE(set.Add(m_dir.file("huge.png"), "")) << "refused without a new atlas";
    EXPECT_EQ(set.GetCount(), 1u);
    EXPECT_TRUE(set.Add(m_dir.file("c.png"), "c")) << "the set opens a new atlas";
    ASSERT_EQ(set.GetCount(), 2u);
    EXPECT_EQ(PlaceOf(*set.GetPackage(1), "c").x, 0);
    EXPECT_EQ(PlaceOf(*set.GetPackage(1), "c").y, 0);
}

// The tile is a JPEG and the atlases are RGB, which covers the three-channel buffer as well. As in
// the shelf test, nine tiles of 300 fill an atlas of 1024.
TEST_F(ImagePackageTest, SetOpensASecondAtlasAndFindsSpritesInIt)
{
    ASSERT_TRUE(Write(m_dir.file("tile.jpg"), Encode(300, 300, 3, Flat(200, 10, 10), true)));
    CImagePackages set(1024, 1024, false);
    EXPECT_EQ(set.CreateSprite("k0"), nullptr) << "an empty set has nothing";
    // One file is added under ten keys. The key identifies a picture, not the file it was read
    // from, so each one takes a place of its own.
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(set.Add(m_dir.file("tile.jpg"), "k" + std::to_string(i))) << i;
    ASSERT_EQ(set.GetCount(), 2u) << "the tenth picture opens a second atlas";
    EXPECT_EQ(set.GetPackage(0)->Size(), 9u);
    EXPECT_EQ(PlaceOf(*set.GetPackage(1), "k9").x, 0);
    EXPECT_EQ(PlaceOf(*set.GetPackage(1), "k9").y, 0);
    EXPECT_TRUE(set.IsExist("k9"));
    ve::Sprite* sprite = set.CreateSprite("k9");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize().width, 300.0f);
    EXPECT_EQ(set.GetPackage(0)->CreateSprite("k9"), nullptr) << "it is in the second atlas only";

    // A key present in an earlier atlas is not placed again.
    ASSERT_TRUE(set.Add(m_dir.file("tile.jpg"), "k0"));
    // The size is still 1, so k0 was found in the first atlas. Looking just at the newest atlas
    // would have placed it a second time.
    EXPECT_EQ(set.GetPackage(1)->Size(), 1u);
    // Without a key, the file name is the key.
    ASSERT_TRUE(set.Add(m_dir.file("tile.jpg"), ""));
    EXPECT_TRUE(set.IsExist(m_dir.file("tile.jpg")));
    EXPECT_FALSE(set.Add(m_dir.file("missing.jpg"), "m")) << "a missing picture is no reason for a new atlas";
    EXPECT_EQ(set.GetCount(), 2u);
}

// Covers the sources a picture can come from (a loose file, a .cpt twin, a package entry) and the
// code that each kind of failure leaves behind.
TEST_F(ImagePackageTest, AddPathsFormatsAndErrorCodes)
{
    ASSERT_TRUE(Write(m_dir.file("alpha.png"), Encode(10, 10, 4, Flat(1, 2, 3, 128))));
    ASSERT_TRUE(Write(m_dir.file("photo.jpg"), Encode(16, 8, 3, Flat(240, 20, 20), true)));
    ASSERT_TRUE(PackageWriter::WriteEnciphered(m_dir.file("small.png.cpt"), Encode(10, 10, 4, Flat(9, 9, 9))));
    ASSERT_TRUE(PackageWriter::WritePackage(m_dir.file("p.pkg"), {{"icon.png", Encode(12, 6, 4, Flat(7, 7, 7))}}));
    CFilePackage package;
    ASSERT_TRUE(package.Load(m_dir.file("p.pkg")));

    CImagePackage rgb(64, 64, false);
    EXPECT_FALSE(rgb.Add(m_dir.file("alpha.png"), "")) << "a PNG with alpha is refused by an RGB atlas";
    EXPECT_EQ(rgb.GetLastError(), CImagePackage::kErrorNone) << "a format refusal sets no code";
    EXPECT_FALSE(rgb.Add(m_dir.file("none.png"), ""));
    EXPECT_EQ(rgb.GetLastError(), CImagePackage::kErrorLoad);

    // The three pictures go side by side into the first row: photo takes x 0 to 15, icon.png 16 to
    // 27, and big the next 20. Together they need 48 of the 64 pixels.
    CImagePackage rgba(64, 64, true);
    ASSERT_TRUE(rgba.Add(m_dir.file("photo.jpg"), "photo")) << "a JPEG in an RGBA atlas";
    ASSERT_TRUE(rgba.Add(&package, "icon.png", "")) << "a package entry, stored under its name";
    ASSERT_TRUE(rgba.Add(m_dir.file("small.png"), 20, 24, "big")) << "the .cpt twin, resampled";
    EXPECT_EQ(PlaceOf(rgba, "icon.png").x, 16);
    EXPECT_EQ(PlaceOf(rgba, "big").width, 20) << "resampled to the size asked for";
    EXPECT_EQ(PlaceOf(rgba, "big").height, 24);
    EXPECT_FALSE(rgba.Add(&package, "nothing.png", ""));
    EXPECT_EQ(rgba.GetLastError(), CImagePackage::kErrorLoad);
    EXPECT_FALSE(rgba.Add(m_dir.file("small.png"), 0, 10, "zero"));
    // The code was kErrorLoad from the call before, so a new failure replaces an older code even
    // though a success does not clear it.
    EXPECT_EQ(rgba.GetLastError(), CImagePackage::kErrorScale) << "a size of 0 does not resample";
    // Neither the file nor the new size is used for a present key: photo keeps the place of its
    // first Add.
    EXPECT_TRUE(rgba.Add(m_dir.file("photo.jpg"), 10, 10, "photo")) << "a present key answers at once";

    ve::Sprite* sprite = rgba.CreateSprite("photo");
    ASSERT_NE(sprite, nullptr);
    ve::Texture2D* texture = sprite->getTexture();
    EXPECT_EQ(texture->getPixelsWide(), 64) << "one texture of the whole atlas";
    // JPEG does not keep colours exactly, so this pixel is compared with a tolerance. The PNG from
    // the package is compared exactly.
    EXPECT_TRUE(Near(AtlasPixel(texture, 3, 3), Rgba{240, 20, 20, 255})) << "the JPEG is stored with alpha 255";
    EXPECT_EQ(AtlasPixel(texture, 17, 1), (Rgba{7, 7, 7, 255}));
    EXPECT_EQ(rgba.CreateSprite("icon.png")->getTexture(), texture) << "the texture is made once";
    EXPECT_EQ(rgba.CreateSprite("nothing"), nullptr);
}

// Two pictures of 4 x 4 lie side by side, so (1, 1) is inside the first and (5, 1) inside the
// second.
TEST_F(ImagePackageTest, TextureIsRebuiltAfterAnAddAndRefilledOnEvent256)
{
    CImagePackage atlas(16, 16, true);
    const auto first = Picture(4, 4, 10), second = Picture(4, 4, 20);
    ASSERT_TRUE(atlas.AddImage("first", first.get()));
    ve::Sprite* before = atlas.CreateSprite("first");
    ASSERT_NE(before, nullptr);
    // Keeps the sprite, and with it the old texture, alive until the end of the test. If the
    // texture were freed, the new one could get the same address and the comparison of pointers
    // would mean nothing.
    before->retain();
    ve::Texture2D* old = before->getTexture();

    ASSERT_TRUE(atlas.AddImage("second", second.get()));
    ve::Sprite* after = atlas.CreateSprite("second");
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after->getTexture(), old) << "an added picture makes a new texture";
    EXPECT_EQ(AtlasPixel(after->getTexture(), 5, 1)[0], 20) << "which holds the new picture";
    EXPECT_EQ(before->getTexture(), old) << "a sprite made before keeps its texture";

    ve::Texture2D* texture = after->getTexture();
    // Clear pixels wipe the texture but not the buffer of the atlas. Whatever is found after the
    // event must therefore have been copied from that buffer.
    const Bytes blank = Pixels(16, 16, 4, Flat(0, 0, 0, 0));
    ASSERT_TRUE(texture->updateWithData(blank.data(), blank.size(), ve::PixelFormat::RGBA8888, 16, 16));
    // The texels are checked right after this call, so the refill has to be finished when Dispatch
    // returns. It must also reuse the texture object, because existing sprites point to it.
    Korvo::CEventDispatcher::Instance()->Dispatch(256, 0, nullptr);
    EXPECT_EQ(AtlasPixel(texture, 1, 1)[0], 10) << "event 256 fills the same texture again from the buffer";
    EXPECT_EQ(AtlasPixel(texture, 5, 1)[0], 20);
    // Matches the retain above.
    before->release();
}

}  // namespace
