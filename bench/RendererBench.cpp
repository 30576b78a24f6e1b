// Frame time of the software renderer: a 960x640 frame with 1600 sprites cut from one
// sheet (40 x 40 frames with soft, partly transparent edges), drawn through the
// director as the game draws them, unscaled, scaled, and turned and scaled. Each has a
// floor beside it: the clear and the same sprites drawn 1:1 (no transform to follow, no
// filtering) over as many pixels, which is what the blending alone costs.
#include <benchmark/benchmark.h>

#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/io/SpriteFrame.h"
#include "engine/io/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace ve;

namespace {

constexpr int kSheet = 512, kFrame = 40, kPerRow = kSheet / kFrame, kSprites = 1600;

// A sheet of round tiles, each a different colour, opaque inside, fading at the rim.
Texture2D* makeSheet() {
    std::vector<unsigned char> px(size_t(kSheet) * kSheet * 4, 0);
    for (int y = 0; y < kSheet; ++y) {
        for (int x = 0; x < kSheet; ++x) {
            const int fx = x % kFrame, fy = y % kFrame, tile = (y / kFrame) * kPerRow + x / kFrame;
            const float dx = fx + 0.5f - kFrame / 2.f, dy = fy + 0.5f - kFrame / 2.f;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = std::fmin(1.f, std::fmax(0.f, (kFrame / 2.f - d) / 3.f));
            unsigned char* p = &px[(size_t(y) * kSheet + x) * 4];
            p[0] = static_cast<unsigned char>(tile * 37);
            p[1] = static_cast<unsigned char>(tile * 91);
            p[2] = static_cast<unsigned char>(255 - fy * 4);
            p[3] = static_cast<unsigned char>(a * 255.f);
        }
    }
    Texture2D* sheet = Texture2D::create();
    sheet->initWithData(px.data(), px.size(), PixelFormat::RGBA8888, kSheet, kSheet);
    return sheet;
}

enum class Layout {
    AxisAligned,      // unscaled (some flipped, some at half opacity)
    Scaled,           // zoomed like a board, not turned
    TurnedAndScaled,  // turned and scaled
};

// Runs a scene of 1600 sprites laid out as asked; for the floor, each sprite is drawn
// 1:1 from a texel square of its size on screen, at the same place.
Scene* makeScene(Layout layout, bool floor) {
    Director* director = Director::getInstance();
    director->reset();
    director->getView()->setFrameSize(960, 640);
    director->getView()->setDesignResolutionSize(960, 640);
    director->onFrameSizeChanged();
    Texture2D* sheet = makeSheet();
    Scene* scene = Scene::create();
    unsigned seed = 12345;
    auto next = [&seed](unsigned mod) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % mod;
    };
    for (int i = 0; i < kSprites; ++i) {
        const int tile = i % (kPerRow * kPerRow);
        const Rect rect(float((tile % kPerRow) * kFrame), float((tile / kPerRow) * kFrame), kFrame, kFrame);
        Sprite* s = Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(sheet, rect));
        s->setPosition(float(next(960)), float(next(640)));
        if (layout != Layout::AxisAligned) {
            const float degrees = layout == Layout::TurnedAndScaled ? float(next(360)) : 0.f;
            const float scale = 0.75f + float(next(100)) / 100.f;
            if (floor) {
                const float side = std::round(kFrame * scale);
                const Rect square(std::min(rect.getMinX(), kSheet - side), std::min(rect.getMinY(), kSheet - side),
                                  side, side);
                s->setSpriteFrame(SpriteFrame::createWithTexture(sheet, square));
            } else {
                s->setRotation(degrees);
                s->setScale(scale);
            }
        } else {
            s->setFlippedX(next(4) == 0);
            if (next(4) == 0) s->setOpacity(128);
        }
        scene->addChild(s);
    }
    director->runWithScene(scene);
    AutoreleasePool::getInstance()->clear();
    return scene;
}

void drawFrames(benchmark::State& state, Layout layout, int bandThreads = 1, bool floor = false) {
    makeScene(layout, floor);
    Director* director = Director::getInstance();
    director->getRenderer()->setBandThreads(bandThreads);
    for (auto _ : state) {
        director->drawScene();
        benchmark::DoNotOptimize(director);
    }
    state.counters["sprites"] = kSprites;
    director->getRenderer()->setBandThreads(1);
    director->reset();
}

void BM_Frame1600SpritesAxisAligned(benchmark::State& state) { drawFrames(state, Layout::AxisAligned); }
void BM_Frame1600SpritesScaled(benchmark::State& state) { drawFrames(state, Layout::Scaled); }
void BM_Frame1600SpritesTurnedAndScaled(benchmark::State& state) { drawFrames(state, Layout::TurnedAndScaled); }
// The frame drawn in bands by four threads (wall time is what counts).
void BM_Frame1600SpritesTurnedAndScaledBands4(benchmark::State& state) {
    drawFrames(state, Layout::TurnedAndScaled, 4);
}

void BM_Floor1600SpritesAxisAligned(benchmark::State& state) { drawFrames(state, Layout::AxisAligned, 1, true); }
void BM_Floor1600SpritesScaled(benchmark::State& state) { drawFrames(state, Layout::Scaled, 1, true); }
void BM_Floor1600SpritesTurnedAndScaled(benchmark::State& state) {
    drawFrames(state, Layout::TurnedAndScaled, 1, true);
}
void BM_Floor1600SpritesTurnedAndScaledBands4(benchmark::State& state) {
    drawFrames(state, Layout::TurnedAndScaled, 4, true);
}

}  // namespace

BENCHMARK(BM_Frame1600SpritesAxisAligned)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame1600SpritesScaled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame1600SpritesTurnedAndScaled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame1600SpritesTurnedAndScaledBands4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Floor1600SpritesAxisAligned)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor1600SpritesScaled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor1600SpritesTurnedAndScaled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor1600SpritesTurnedAndScaledBands4)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
