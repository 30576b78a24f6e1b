// What a cut puts out, held to fixed fingerprints: the four parity copies, the
// share picture's file and the frames its pieces draw (scattered, turned, at the
// opening zoom and near one to one). A faster cut or a trimmed drawing must not
// change one byte of them. Also: the pieces draw exactly as plain sprites of the
// same rectangle do, and they draw the same again after a context loss.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/io/Texture2D.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "framework/events/CEventDispatcher.h"
#include "framework/fund/Singleton.h"
#include "play/jigsaw/JigsawHelper.h"
#include "play/jigsaw/JigsawSprite.h"
#include "play/jigsaw/rules/CRand.h"
#include "tests/play/jigsaw/JigsawAssets.h"
#include "tests/support/TempDir.h"

using Jigsaw::JigsawHelper;
using Jigsaw::JigsawSprite;

namespace {

uint64_t Fnv(const void* data, size_t size, uint64_t h = 1469598103934665603ull)
{
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

// A detailed picture: bands, a gradient and a checker, as a photo tests the bevel.
std::vector<unsigned char> Detailed(int c)
{
    std::vector<unsigned char> px(static_cast<size_t>(c) * c * 4);
    for (int y = 0; y < c; ++y)
        for (int x = 0; x < c; ++x) {
            unsigned char* p = &px[(static_cast<size_t>(y) * c + x) * 4];
            p[0] = static_cast<unsigned char>(x * 255 / c);
            p[1] = static_cast<unsigned char>(y * 255 / c);
            p[2] = static_cast<unsigned char>(((x / 23 + y / 17) % 2) * 140 + 40 + (x ^ y) % 50);
            p[3] = 255;
        }
    return px;
}

struct Case {
    int side;
    bool doubleSize;  // an HD package: the picture at twice the design size
    int style;
    // Fingerprints of today's output.
    uint64_t parity, share, frameFar, frameNear;
};

class CutOutput : public jigsaw_test::AssetsTest {
protected:
    void Cut(JigsawHelper& helper, const Case& c)
    {
        const int size = (600 / c.side) * c.side * (c.doubleSize ? 2 : 1);
        const std::vector<unsigned char> px = Detailed(size);
        ASSERT_TRUE(helper.GetPicture().Load(px.data(), 4, size, size));
        fund::Singleton<Jigsaw::CRand>::Instance()->SetState(23);
        ASSERT_TRUE(helper.Cut(c.doubleSize, c.style));
    }

    // Every piece of the cut (or a plain sprite made like it, when plain) under one
    // node, scattered and turned by a fixed rule, drawn at the zoom; the frame's hash.
    static uint64_t Frame(JigsawHelper& helper, float zoom, bool plain, bool shown = true, bool mirrored = false,
                          std::vector<uint8_t>* pixels = nullptr)
    {
        ve::Renderer r;
        r.setFrameBufferSize(700, 520);
        // y up, as the game draws (mirrored: x runs right to left too)
        r.setDesignToFrame(mirrored ? ve::AffineTransform(-1, 0, 0, -1, 700, 520)
                                    : ve::AffineTransform(1, 0, 0, -1, 0, 520));
        r.clear(ve::Color4B(30, 60, 90, 255));
        ve::Node* root = ve::Node::create();
        root->retain();
        root->setScale(zoom);
        root->setPosition(3.3f, 7.1f);
        const int n = helper.GetSide();
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y) {
                JigsawSprite* p = helper.At(x, y);
                const int k = x * 31 + y * 17;
                ve::Sprite* s = p;
                if (plain) {
                    s = ve::Sprite::createWithTexture(p->getTexture(), p->getTextureRect());
                    s->setAnchorPoint(p->getAnchorPoint());
                    s->setScale(p->getScale());
                }
                root->addChild(s);
                s->setPosition(40.0f + (k * 37 % 1400) * 0.93f, 30.0f + (k * 53 % 1050) * 0.91f);
                s->setRotation(static_cast<float>((k % 4) * 90));
            }
        root->visit(r, ve::AffineTransform::IDENTITY, 255);
        int drawn = 0;
        for (size_t i = 0; i < size_t(700) * 520; ++i) drawn += r.pixels()[i * 4] != 30;
        if (shown) {
            EXPECT_GT(drawn, 700 * 520 / 8) << "the pieces cover a good part of the frame";
        }
        const uint64_t h = Fnv(r.pixels(), size_t(700) * 520 * 4);
        if (pixels) pixels->assign(r.pixels(), r.pixels() + size_t(700) * 520 * 4);
        root->removeAllChildren();
        root->release();
        return h;
    }

    // Full-size sampling everywhere (false) or the cut's half-size levels (true).
    static void HalfSizeLevels(JigsawHelper& helper, bool on)
    {
        for (int e = 0; e < 4; ++e) {
            if (ve::Texture2D* t = helper.GetParityTexture(e)) t->setHalfSizeLevel(on);
        }
    }

    static const CImage& AsImage(const CImage& image) { return image; }
    static const CImage& AsImage(const std::unique_ptr<CImage>& image) { return *image; }

    static uint64_t ParityHash(const JigsawHelper& helper)
    {
        uint64_t h = 1469598103934665603ull;
        for (int e = 0; e < 4; ++e) {
            const auto& image = helper.GetParityImage(e);
            h = Fnv(AsImage(image).getData(), AsImage(image).getDataLen(), h);
        }
        return h;
    }

    static uint64_t FileHash(const std::string& path)
    {
        std::vector<unsigned char> bytes = ve::FileUtils::getInstance()->getDataFromFile(path);
        return Fnv(bytes.data(), bytes.size());
    }
};

const Case kCases[] = {
    {8, false, 1, 0xfbf027d6d4811834ull, 0x5d584b7fef410ff4ull, 0xc464135bc9db07f9ull, 0x4d08007e176f833dull},
    {40, true, 2, 0x273102fb4324df7full, 0x3ce165d11881b53cull, 0x5d6683a10c1ca681ull, 0xda5bafe5a0b529f8ull},
    {13, false, 3, 0xe2eb112d88daff18ull, 0xfdef99cffb63b29ull, 0x762b5785b8720e2eull, 0x2dc18f4a980d53ecull},
};

}  // namespace

TEST_F(CutOutput, ParityCopiesShareFileAndFramesAreAsBefore)
{
    testsupport::TempDir dir;
    for (const Case& c : kCases) {
        JigsawHelper helper(c.side);
        Cut(helper, c);
        HalfSizeLevels(helper, false);  // the frames as full-size sampling draws them
        const uint64_t farFrame = Frame(helper, 0.45f, false);
        const uint64_t nearFrame = Frame(helper, 1.0f, false);
        const uint64_t parity = ParityHash(helper);
        const std::string path = dir.file("share" + std::to_string(c.side) + ".png");
        ASSERT_TRUE(helper.SaveToFile(path));
        const uint64_t share = FileHash(path);
        EXPECT_EQ(parity, c.parity) << "side " << c.side << ": the parity copies as cut";
        EXPECT_EQ(share, c.share) << "side " << c.side << ": the share picture's file";
        EXPECT_EQ(farFrame, c.frameFar) << "side " << c.side << ": a frame at the opening zoom";
        EXPECT_EQ(nearFrame, c.frameNear) << "side " << c.side << ": a frame near one to one";
    }
}

TEST_F(CutOutput, TheOpeningViewSamplesHalfSizeLevelsCloseToFullSize)
{
    const Case& c = kCases[1];  // 40 x 40: a texel covers 0.45 of a pixel at the opening zoom
    JigsawHelper helper(c.side);
    Cut(helper, c);
    for (int e = 0; e < 4; ++e) {
        ASSERT_NE(helper.GetParityTexture(e), nullptr);
        EXPECT_TRUE(helper.GetParityTexture(e)->hasHalfSizeLevel()) << "parity " << e << " keeps a half-size level";
    }
    std::vector<uint8_t> half, full;
    Frame(helper, 0.45f, false, true, false, &half);
    HalfSizeLevels(helper, false);
    Frame(helper, 0.45f, false, true, false, &full);
    ASSERT_EQ(half.size(), full.size());
    uint64_t sum = 0;
    for (size_t i = 0; i < half.size(); ++i) sum += static_cast<uint64_t>(std::abs(int(half[i]) - int(full[i])));
    const double mean = static_cast<double>(sum) / static_cast<double>(half.size());
    EXPECT_LE(mean, 3.0) << "mean difference a channel between half-size and full-size sampling";
    EXPECT_NE(half, full) << "the opening view does sample the half-size level";
}

TEST_F(CutOutput, PiecesDrawAsPlainSpritesOfTheirRectangle)
{
    for (const Case& c : kCases) {
        JigsawHelper helper(c.side);
        Cut(helper, c);
        for (float zoom : {0.45f, 0.7f, 1.3f}) {
            EXPECT_EQ(Frame(helper, zoom, false), Frame(helper, zoom, true))
                << "side " << c.side << " zoom " << zoom << ": trimmed drawing leaves every byte as it was";
            EXPECT_EQ(Frame(helper, zoom, false, true, true), Frame(helper, zoom, true, true, true))
                << "side " << c.side << " zoom " << zoom << ": also in a frame whose rows run the other way";
        }
    }
}

TEST_F(CutOutput, ContextLossRefillsTheCopiesTexturesAndThePiecesDrawTheSame)
{
    const Case& c = kCases[1];
    JigsawHelper helper(c.side);
    Cut(helper, c);
    const uint64_t before = Frame(helper, 0.45f, false);
    // The context is lost: the textures hold nothing of the copies until refilled.
    for (int e = 0; e < 4; ++e) {
        ve::Texture2D* t = helper.GetParityTexture(e);
        ASSERT_NE(t, nullptr);
        const int w = t->getPixelsWide(), h = t->getPixelsHigh();
        std::vector<unsigned char> lost(static_cast<size_t>(w) * h * 4, 0);
        ASSERT_TRUE(t->updateWithData(lost.data(), lost.size(), ve::PixelFormat::RGBA8888, w, h));
    }
    ASSERT_NE(Frame(helper, 0.45f, false, false), before) << "the loss shows";
    ve::Texture2D* first = helper.GetParityTexture(0);
    Korvo::CEventDispatcher::Instance()->Dispatch(256, 0, nullptr);
    EXPECT_EQ(helper.GetParityTexture(0), first) << "the same texture objects, which the pieces show";
    EXPECT_EQ(Frame(helper, 0.45f, false), before) << "the pieces draw as before the loss";
    EXPECT_EQ(helper.At(0, 0)->getTexture()->isOpaque(), false);
}
