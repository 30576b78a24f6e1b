/*
 * Checks how named frames get from a property list into the shared frame cache, which texture they
 * receive, how bad lists are handled and when frames leave again. The fixture writes a 64 x 32
 * picture and prepares two frame entries; the cases wrap entries in a list, load it and ask for
 * frames by name. Whether a frame counts as used depends on references held outside the cache, so
 * the last case controls these with care.
 */
#include "engine/io/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/io/SpriteFrame.h"
#include "engine/io/Texture2D.h"
#include "engine/io/TextureCache.h"
#include "tests/engine/io/SheetFixtures.h"

using namespace ve;

namespace {

class SpriteFrameCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Director::getInstance()->reset();  // also drops the caches: take them afterwards
        cache = SpriteFrameCache::getInstance();
        // The red channel rises by 4 for each column and ends at 63 * 4 = 252, so it fits in a
        // byte.
        dir.writePng("sheet.png", 64, 32, [](int x, int) { return Color4B(uint8_t(x * 4), 0, 0, 255); });
        // The two entries differ on purpose: b.png is rotated, has an offset, has a source size
        // larger than its rectangle, and uses the older keys. One list therefore mixes both key
        // layouts.
        frames = engine_test::frameEntry("a.png", "{{0,0},{16,16}}", "{0,0}", false, "{16,16}") +
                 engine_test::frameEntry("b.png", "{{16,0},{8,12}}", "{1,-2}", true, "{20,20}", true);
    }
    void TearDown() override { Director::getInstance()->reset(); }

    engine_test::TempFolder dir;
    std::string frames;
    SpriteFrameCache* cache = nullptr;
};

}  // namespace

TEST_F(SpriteFrameCacheTest, SheetFramesAreFoundByNameWithTheirRectangles)
{
    dir.write("sheet.plist", engine_test::sheetPlist(frames, "sheet.png"));
    ASSERT_TRUE(cache->addSpriteFramesWithFile(dir.file("sheet.plist")));
    EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded(dir.file("sheet.plist")));

    SpriteFrame* a = cache->getSpriteFrameByName("a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getRect(), Rect(0, 0, 16, 16));
    EXPECT_FALSE(a->isRotated());
    EXPECT_EQ(a->getOriginalSize(), Size(16, 16));
    ASSERT_NE(a->getTexture(), nullptr) << "the texture named in the metadata is loaded";
    EXPECT_EQ(a->getTexture()->getPixelsWide(), 64);

    SpriteFrame* b = cache->getSpriteFrameByName("b.png");
    ASSERT_NE(b, nullptr) << "the older key names are read too";
    // Being rotated, the frame covers 12 x 8 texels of the sheet, yet its rectangle stays 8 x 12
    // as the list gives it.
    EXPECT_EQ(b->getRect(), Rect(16, 0, 8, 12)) << "the rectangle's size is the unrotated frame size";
    EXPECT_TRUE(b->isRotated());
    EXPECT_EQ(b->getOffset(), Vec2(1, -2));
    EXPECT_EQ(b->getOriginalSize(), Size(20, 20));
    EXPECT_EQ(b->getTexture(), a->getTexture()) << "one texture for the sheet";
    EXPECT_EQ(cache->getSpriteFrameByName("c.png"), nullptr);

    // The test never retained a or b, so neither pointer may be used after this call.
    cache->removeSpriteFramesFromFile(dir.file("sheet.plist"));
    EXPECT_EQ(cache->getSpriteFrameByName("a.png"), nullptr) << "the sheet's frames go with it";
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded(dir.file("sheet.plist")));
}

TEST_F(SpriteFrameCacheTest, TextureComesFromTheListNameOrTheCaller)
{
    // The texture name is derived from the list's own: sheet.plist leads to sheet.png in the same
    // folder.
    dir.write("sheet.plist", engine_test::sheetPlist(frames, ""));  // no metadata: sheet.png
    ASSERT_TRUE(cache->addSpriteFramesWithFile(dir.file("sheet.plist")));
    EXPECT_NE(cache->getSpriteFrameByName("a.png"), nullptr);

    dir.write("other.plist",
              engine_test::sheetPlist(engine_test::frameEntry("o.png", "{{0,0},{4,4}}", "{0,0}", false, "{4,4}"),
                                      "missing.png"));
    EXPECT_FALSE(cache->addSpriteFramesWithFile(dir.file("other.plist"))) << "the named texture is missing";
    EXPECT_EQ(cache->getSpriteFrameByName("o.png"), nullptr);

    Texture2D* given = TextureCache::getInstance()->addImage(dir.file("sheet.png"));
    ASSERT_NE(given, nullptr);
    // The same list now loads: the given texture takes the place of the missing one, and the
    // failed attempt above does not stand in the way.
    ASSERT_TRUE(cache->addSpriteFramesWithFile(dir.file("other.plist"), given));
    ASSERT_NE(cache->getSpriteFrameByName("o.png"), nullptr);
    EXPECT_EQ(cache->getSpriteFrameByName("o.png")->getTexture(), given);
}

TEST_F(SpriteFrameCacheTest, BrokenListsFailWithoutFrames)
{
    dir.write("broken.plist", "<plist><dict><key>frames</key><dict><key>x.png");
    EXPECT_FALSE(cache->addSpriteFramesWithFile(dir.file("broken.plist")));
    EXPECT_FALSE(cache->addSpriteFramesWithFile(dir.file("absent.plist")));
    Texture2D* t = TextureCache::getInstance()->addImage(dir.file("sheet.png"));
    // This text is well formed and a texture is supplied, so the missing frames dict is the only
    // reason left for the failure.
    EXPECT_FALSE(cache->addSpriteFramesWithFileContent("<plist><dict/></plist>", t)) << "no frames dict";
    // A frame without a usable rectangle is skipped; the others are kept.
    const std::string mixed = engine_test::frameEntry("bad.png", "{{0,0}}", "{0,0}", false, "{1,1}") +
                              engine_test::frameEntry("good.png", "{{1,1},{2,2}}", "{0,0}", false, "{2,2}");
    // "{{0,0}}" has an origin but no size. One such entry does not fail the whole list, and the
    // count below shows that only good.png was added.
    EXPECT_TRUE(cache->addSpriteFramesWithFileContent(engine_test::sheetPlist(mixed, ""), t));
    EXPECT_EQ(cache->getSpriteFrameByName("bad.png"), nullptr);
    EXPECT_NE(cache->getSpriteFrameByName("good.png"), nullptr);
    EXPECT_EQ(cache->getSpriteFrameCount(), 1u);
}

TEST_F(SpriteFrameCacheTest, UnusedFramesAreDroppedAndUsedOnesKept)
{
    dir.write("sheet.plist", engine_test::sheetPlist(frames, "sheet.png"));
    ASSERT_TRUE(cache->addSpriteFramesWithFile(dir.file("sheet.plist")));
    // References still waiting in the pool would count as holders and could keep b.png from being
    // dropped.
    AutoreleasePool::getInstance()->clear();  // the end of a frame
    SpriteFrame* held = cache->getSpriteFrameByName("a.png");
    // Looking a frame up does not make the test an owner; this reference is what marks a.png as
    // used during the sweep.
    held->retain();
    cache->removeUnusedSpriteFrames();
    EXPECT_EQ(cache->getSpriteFrameByName("a.png"), held) << "a frame someone holds stays";
    EXPECT_EQ(cache->getSpriteFrameByName("b.png"), nullptr) << "a frame nobody holds goes";
    // Gives back the test's reference, so the next sweep finds a.png unused and drops the sheet's
    // last frame.
    held->release();
    cache->removeUnusedSpriteFrames();
    EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded(dir.file("sheet.plist")))
        << "a sheet with no frames left can be added again";
}
