// Frame time of the software renderer: a 960x640 frame with 1600 sprites cut from one
// sheet (40 x 40 frames with soft, partly transparent edges), drawn through the
// director as the game draws them, unscaled, scaled, and turned and scaled. Each has a
// floor beside it, drawn without the renderer: a plain loop clears a frame of its own
// and blends, span by span, a square of sheet texels 1:1 over as many pixels at each
// sprite's place (no transform to follow, no filtering), which is what the clear and
// the blending alone cost.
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
Texture2D* makeSheet()
{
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

// One sprite's place on the frame as the layout gives it.
struct Placement {
    Rect rect;  // its texel rectangle in the sheet
    float x = 0, y = 0, degrees = 0, scale = 1;
    bool flipped = false;
    uint8_t opacity = 255;
};

std::vector<Placement> layoutOf(Layout layout)
{
    unsigned seed = 12345;
    auto next = [&seed](unsigned mod) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % mod;
    };
    std::vector<Placement> out(kSprites);
    for (int i = 0; i < kSprites; ++i) {
        Placement& p = out[size_t(i)];
        const int tile = i % (kPerRow * kPerRow);
        p.rect = Rect(float((tile % kPerRow) * kFrame), float((tile / kPerRow) * kFrame), kFrame, kFrame);
        p.x = float(next(960));
        p.y = float(next(640));
        if (layout != Layout::AxisAligned) {
            p.degrees = layout == Layout::TurnedAndScaled ? float(next(360)) : 0.f;
            p.scale = 0.75f + float(next(100)) / 100.f;
        } else {
            p.flipped = next(4) == 0;
            if (next(4) == 0) p.opacity = 128;
        }
    }
    return out;
}

// Runs a scene of 1600 sprites laid out as asked.
Scene* makeScene(Layout layout)
{
    Director* director = Director::getInstance();
    director->reset();
    director->getView()->setFrameSize(960, 640);
    director->getView()->setDesignResolutionSize(960, 640);
    director->onFrameSizeChanged();
    Texture2D* sheet = makeSheet();
    Scene* scene = Scene::create();
    for (const Placement& p : layoutOf(layout)) {
        Sprite* s = Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(sheet, p.rect));
        s->setPosition(p.x, p.y);
        s->setRotation(p.degrees);
        s->setScale(p.scale);
        s->setFlippedX(p.flipped);
        if (p.opacity != 255) s->setOpacity(p.opacity);
        scene->addChild(s);
    }
    director->runWithScene(scene);
    AutoreleasePool::getInstance()->clear();
    return scene;
}

void drawFrames(benchmark::State& state, Layout layout, int bandThreads = 1)
{
    makeScene(layout);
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

// The floor: each sprite as a square of its side on screen (a turned square covers as
// many pixels), texels read 1:1 from the sheet (premultiplied, as the renderer keeps
// them) and blended over an opaque frame by a plain loop.
void drawFloor(benchmark::State& state, Layout layout)
{
    constexpr int kW = 960, kH = 640;
    Texture2D* sheet = makeSheet();
    sheet->retain();
    const uint32_t* texels = sheet->texels();
    struct Span {
        int x0, y0, side, u0, v0;
        uint8_t opacity;
    };
    std::vector<Span> spans;
    for (const Placement& p : layoutOf(layout)) {
        const int side = int(std::round(kFrame * p.scale));
        const int u0 = std::min(int(p.rect.getMinX()), kSheet - side),
                  v0 = std::min(int(p.rect.getMinY()), kSheet - side);
        spans.push_back({int(p.x) - side / 2, kH - int(p.y) - side / 2, side, u0, v0, p.opacity});
    }
    std::vector<uint32_t> frame(size_t(kW) * kH);
    for (auto _ : state) {
        std::fill(frame.begin(), frame.end(), 0xFF202020u);
        for (const Span& sp : spans) {
            const int x0 = std::max(0, sp.x0), x1 = std::min(kW, sp.x0 + sp.side);
            const int y0 = std::max(0, sp.y0), y1 = std::min(kH, sp.y0 + sp.side);
            const uint32_t o = sp.opacity;
            for (int y = y0; y < y1; ++y) {
                uint32_t* d = &frame[size_t(y) * kW];
                const uint32_t* s = texels + size_t(sp.v0 + y - sp.y0) * kSheet + (sp.u0 - sp.x0);
                for (int x = x0; x < x1; ++x) {
                    uint32_t t = s[x];
                    if (o != 255) {
                        uint32_t rb = (((t & 0x00FF00FFu) * o + 0x00800080u) >> 8) & 0x00FF00FFu;
                        uint32_t ag = ((((t >> 8) & 0x00FF00FFu) * o + 0x00800080u) >> 8) & 0x00FF00FFu;
                        t = rb | (ag << 8);
                    }
                    const uint32_t ia = 255u - (t >> 24), dd = d[x];
                    const uint32_t rb = (((dd & 0x00FF00FFu) * ia + 0x00800080u) >> 8) & 0x00FF00FFu;
                    const uint32_t ag = ((((dd >> 8) & 0x00FF00FFu) * ia + 0x00800080u) >> 8) & 0x00FF00FFu;
                    d[x] = t + (rb | (ag << 8));
                }
            }
        }
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    state.counters["sprites"] = kSprites;
    sheet->release();
}

void BM_Frame1600SpritesAxisAligned(benchmark::State& state) { drawFrames(state, Layout::AxisAligned); }
void BM_Frame1600SpritesScaled(benchmark::State& state) { drawFrames(state, Layout::Scaled); }
void BM_Frame1600SpritesTurnedAndScaled(benchmark::State& state) { drawFrames(state, Layout::TurnedAndScaled); }
// The frame drawn in bands by four threads (wall time is what counts).
void BM_Frame1600SpritesTurnedAndScaledBands4(benchmark::State& state)
{
    drawFrames(state, Layout::TurnedAndScaled, 4);
}

void BM_Floor1600SpritesAxisAligned(benchmark::State& state) { drawFloor(state, Layout::AxisAligned); }
void BM_Floor1600SpritesScaled(benchmark::State& state) { drawFloor(state, Layout::Scaled); }
void BM_Floor1600SpritesTurnedAndScaled(benchmark::State& state) { drawFloor(state, Layout::TurnedAndScaled); }

}  // namespace

BENCHMARK(BM_Frame1600SpritesAxisAligned)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame1600SpritesScaled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame1600SpritesTurnedAndScaled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame1600SpritesTurnedAndScaledBands4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Floor1600SpritesAxisAligned)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor1600SpritesScaled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor1600SpritesTurnedAndScaled)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
