/*
 * Exercises the texture cache on real files in a temporary folder: loading in place, loading in
 * the background, removal, and the refill after the renderer is re-created. The cache is a global
 * instance that a Director reset clears, so each test starts and ends with one. Background results
 * are delivered only while frames run, so the asynchronous test drives mainLoop itself. Textures
 * come back as raw pointers, and whether one outlives its removal from the cache depends on who
 * else holds a reference.
 */
#include "engine/io/TextureCache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/io/Image.h"
#include "engine/io/Texture2D.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/io/SheetFixtures.h"

using namespace ve;

namespace {

// Gives each test pic.png, 8 x 4 texels of one opaque colour, and damaged.png, which cannot be
// decoded. No test writes missing.png, so that name stands for an absent file.
class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Director::getInstance()->reset();  // also drops the caches: take them afterwards
        cache = TextureCache::getInstance();
        dir.writePng("pic.png", 8, 4, [](int, int) { return Color4B(10, 20, 30, 255); });
        // The PNG signature is intact but no valid chunk follows it, so looking at the first bytes
        // is not enough to refuse this file; decoding has to fail.
        dir.write("damaged.png", "\x89PNG\r\n\x1a\nnot really");
    }
    void TearDown() override { Director::getInstance()->reset(); }

    // Runs frames until `done` holds (the loader thread needs a moment); bounded.
    template <class F>
    static void frameUntil(F done)
    {
        // Giving up takes 5000 rounds of at least 1 ms, so five seconds or more, and is not
        // reported here: the caller's expectations fail instead. The second done() skips the sleep
        // once the frame has brought the answer.
        for (int i = 0; i < 5000 && !done(); ++i) {
            Director::getInstance()->mainLoop(1.f / 60);
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    engine_test::TempFolder dir;
    TextureCache* cache = nullptr;
};

}  // namespace

TEST_F(TextureCacheTest, SynchronousLoadIsSharedAndMissingFilesGiveNull)
{
    Texture2D* t = cache->addImage(dir.file("pic.png"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixelsWide(), 8);
    EXPECT_EQ(t->getPixelsHigh(), 4);
    EXPECT_EQ(cache->addImage(dir.file("pic.png")), t) << "a second load finds the cached texture";
    EXPECT_EQ(cache->getTextureForKey(dir.file("pic.png")), t);
    EXPECT_EQ(cache->addImage(dir.file("missing.png")), nullptr);
    EXPECT_EQ(cache->addImage(dir.file("damaged.png")), nullptr);
    // One entry after five calls: the repeated load added none, and neither did the two that
    // failed.
    EXPECT_EQ(cache->getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, AsyncLoadAnswersOnTheMainThreadAlsoWithNull)
{
    const std::thread::id mainThread = std::this_thread::get_id();
    int calls = 0, missingCalls = 0, damagedCalls = 0;
    Texture2D* got = nullptr;
    Texture2D* second = nullptr;
    bool missingWasNull = false, damagedWasNull = false, onMain = true;
    cache->addImageAsync(dir.file("pic.png"), [&](Texture2D* t) {
        ++calls;
        got = t;
        // Once false, the flag stays false, so one callback on a wrong thread cannot be hidden by
        // a later one on the right thread.
        onMain = onMain && std::this_thread::get_id() == mainThread;
    });
    cache->addImageAsync(dir.file("pic.png"), [&](Texture2D* t) { second = t; });
    cache->addImageAsync(dir.file("missing.png"), [&](Texture2D* t) {
        ++missingCalls;
        missingWasNull = t == nullptr;
        onMain = onMain && std::this_thread::get_id() == mainThread;
    });
    cache->addImageAsync(dir.file("damaged.png"), [&](Texture2D* t) {
        ++damagedCalls;
        damagedWasNull = t == nullptr;
    });
    EXPECT_EQ(calls + missingCalls + damagedCalls, 0) << "nothing is answered before a frame runs";
    frameUntil([&] { return calls && missingCalls && damagedCalls && second; });

    EXPECT_EQ(calls, 1);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(second, got) << "two loads of one file share one texture";
    EXPECT_EQ(cache->getTextureForKey(dir.file("pic.png")), got) << "the texture entered the cache";
    EXPECT_EQ(missingCalls, 1);
    EXPECT_TRUE(missingWasNull) << "a missing picture is reported with null";
    EXPECT_EQ(damagedCalls, 1);
    EXPECT_TRUE(damagedWasNull) << "a damaged picture is reported with null";
    EXPECT_TRUE(onMain) << "callbacks run on the main thread";

    // Already cached: still answered, on a later frame.
    int cachedCalls = 0;
    // The comparison adds 1 only when the very same texture is delivered, so a total of 1 checks
    // the pointer as well as the call.
    cache->addImageAsync(dir.file("pic.png"), [&](Texture2D* t) { cachedCalls += t == got; });
    EXPECT_EQ(cachedCalls, 0);
    Director::getInstance()->mainLoop(1.f / 60);
    EXPECT_EQ(cachedCalls, 1);
}

TEST_F(TextureCacheTest, RemovingTexturesKeepsThoseInUse)
{
    Texture2D* used = cache->addImage(dir.file("pic.png"));
    dir.writePng("other.png", 2, 2, [](int, int) { return Color4B(1, 2, 3, 255); });
    Texture2D* unused = cache->addImage(dir.file("other.png"));
    ASSERT_NE(used, nullptr);
    ASSERT_NE(unused, nullptr);
    Sprite* sprite = Sprite::createWithTexture(used);
    sprite->retain();
    // References still pending in the pool would make both textures look used. The retain above
    // carries the sprite over this clear and is balanced by the release further down.
    AutoreleasePool::getInstance()->clear();  // the end of a frame
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey(dir.file("pic.png")), used) << "a texture a sprite shows stays";
    EXPECT_EQ(cache->getTextureForKey(dir.file("other.png")), nullptr) << "an unused texture goes";

    cache->removeTexture(used);
    EXPECT_EQ(cache->getTextureForKey(dir.file("pic.png")), nullptr);
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 8) << "the sprite keeps its texture alive";
    sprite->release();

    // Both pictures have left the cache by now, so without this load the count would be zero
    // before removeAllTextures did anything.
    cache->addImage(dir.file("pic.png"));
    cache->removeAllTextures();
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, RendererRecreationFillsCachedTexturesAgain)
{
    Texture2D* fromFile = cache->addImage(dir.file("pic.png"));
    ASSERT_NE(fromFile, nullptr);
    std::vector<unsigned char> given(4 * 2 * 4, 0);
    // Four bytes a texel in RGBA order: each of the 4 x 2 texels becomes the opaque red (200, 0,
    // 0, 255).
    for (size_t i = 0; i < given.size(); i += 4) {
        given[i] = 200;
        given[i + 3] = 255;
    }
    Image picture;
    ASSERT_TRUE(picture.initWithPixels(std::vector<unsigned char>(given), 4, 2, PixelFormat::RGBA8888));
    Texture2D* inMemory = cache->addImage(&picture, "given");
    ASSERT_NE(inMemory, nullptr);
    // The context was lost: both hold something else until refilled.
    const unsigned char lost[4] = {0, 0, 0, 0};
    ASSERT_TRUE(fromFile->updateWithData(lost, 4, PixelFormat::RGBA8888, 1, 1));
    ASSERT_TRUE(inMemory->updateWithData(lost, 4, PixelFormat::RGBA8888, 1, 1));
    platform::onRendererRecreated();
    ASSERT_EQ(fromFile->getPixelsWide(), 8) << "the file is read again";
    // Texels are packed with red in the lowest byte: 10, 20, 30, 255 are 0A, 14, 1E, FF, read from
    // the right. Index 31 is the last of 8 x 4.
    EXPECT_EQ(fromFile->texels()[8 * 4 - 1], 0xFF1E140Au) << "its last texel is (10, 20, 30, 255) again";
    ASSERT_EQ(inMemory->getPixelsWide(), 4) << "a picture given in memory comes back from its kept pixels";
    EXPECT_EQ(inMemory->texels()[7], 0xFF0000C8u);
}
