// What a frame costs when nothing on screen changed, beside one where a piece
// moved: the director's whole frame (main-thread queue, scheduler, actions,
// drawing when needed) on a running 40 x 40 classic jigsaw at the opening zoom,
// the game's busiest screen. Goal: the unchanged frame under 2 % of the changed.
// The resting board still draws once a second, for its clock: the unchanged
// line's mean includes that; its undrawn_frame_us counter is the frames alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "bench/JigsawBenchStage.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "framework/files/Help.h"
#include "play/jigsaw/CPlayScene.h"
#include "play/jigsaw/JigsawHelper.h"
#include "play/jigsaw/JigsawSprite.h"
#include "shell/CSceneCallBack.h"
#include "tests/play/jigsaw/JigsawStage.h"

namespace {

using bench_stage::kSide;
using bench_stage::NoEnd;

// A running 40 x 40 scene, past the landing and the scatter: the board rests.
Jigsaw::CPlayScene* OpenScene(NoEnd& callback)
{
    static const std::string folder = bench_stage::RunFolder("idle-frame");
    return bench_stage::OpenScene(callback, folder, 600);
}

void Frames(benchmark::State& state, bool moving)
{
    NoEnd callback;
    Jigsaw::CPlayScene* scene = OpenScene(callback);
    if (!scene) {
        state.SkipWithError("the scene did not open (are the made assets there?)");
        return;
    }
    ve::Director* director = ve::Director::getInstance();
    Jigsaw::JigsawSprite* piece = scene->GetCutter().At(kSide / 2, kSide / 2);
    const ve::Vec2 home = piece->getPosition();
    const uint64_t drawnBefore = director->getDrawnFrames();
    int i = 0;
    // The board's clock redraws it once a second; the frames that drew nothing
    // are also timed on their own.
    double undrawnSeconds = 0;
    uint64_t undrawn = 0;
    for (auto _ : state) {
        // One piece one unit to and fro: the smallest change there is.
        if (moving) piece->setPosition(home.x + static_cast<float>(++i & 1), home.y);
        const auto start = std::chrono::steady_clock::now();
        director->mainLoop(1.0f / 60);
        if (!director->frameChanged()) {
            undrawnSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ++undrawn;
        }
    }
    state.counters["drawn_share"] =
        static_cast<double>(director->getDrawnFrames() - drawnBefore) / static_cast<double>(state.iterations());
    if (undrawn > 0) state.counters["undrawn_frame_us"] = undrawnSeconds * 1e6 / static_cast<double>(undrawn);
    director->reset();
}

void BM_Unchanged(benchmark::State& state) { Frames(state, false); }
void BM_Changed(benchmark::State& state) { Frames(state, true); }

}  // namespace

BENCHMARK(BM_Unchanged)->Name("Idle/UnchangedFrame1600Pieces")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Changed)->Name("Idle/ChangedFrame1600Pieces")->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
