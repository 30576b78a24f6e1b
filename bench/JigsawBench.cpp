// The classic jigsaw's costs at 40 x 40: opening a new and a resumed game to its
// first drawn frame (with the memory it adds), cutting 1600 pieces from a
// 1200 x 1200 picture with the masks (beside its floor, the cut's output bytes
// written into fresh pages; and a warm memcpy of the piece pixels), one frame of
// the scene at the opening zoom with and without a group of 100 pieces being
// dragged, and saving and restoring the game.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sys/mman.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "bench/JigsawBenchStage.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "framework/files/Help.h"
#include "framework/fund/Singleton.h"
#include "play/base/PlaySaveFile.h"
#include "play/jigsaw/CPlayScene.h"
#include "play/jigsaw/JigsawHelper.h"
#include "play/jigsaw/JigsawPayload.h"
#include "play/jigsaw/JigsawSprite.h"
#include "play/jigsaw/rules/CRand.h"
#include "shell/CSceneCallBack.h"
#include "tests/play/jigsaw/JigsawStage.h"

namespace {

using bench_stage::JoinBlock;
using bench_stage::kSide;
using bench_stage::NoEnd;
using bench_stage::OpenScene;
using bench_stage::RunFolder;
using bench_stage::UseAssets;

// A 1200 x 1200 picture of bands and a gradient, as detailed as a photo for the cut.
void Picture(CImage& image)
{
    std::vector<unsigned char> px(1200u * 1200u * 4u);
    for (int y = 0; y < 1200; ++y)
        for (int x = 0; x < 1200; ++x) {
            unsigned char* p = &px[(static_cast<size_t>(y) * 1200 + x) * 4];
            p[0] = static_cast<unsigned char>(x / 5);
            p[1] = static_cast<unsigned char>(y / 5);
            p[2] = static_cast<unsigned char>(((x / 40 + y / 40) % 2) * 120 + 60);
            p[3] = 255;
        }
    image.Load(px.data(), 4, 1200, 1200);
}

void BM_Cut(benchmark::State& state)
{
    if (!UseAssets()) {
        state.SkipWithError("the made assets (x_mo.pkg) are missing");
        return;
    }
    Jigsaw::JigsawHelper helper(kSide);
    Picture(helper.GetPicture());
    for (auto _ : state) {
        fund::Singleton<Jigsaw::CRand>::Instance()->SetState(7);
        if (!helper.Cut(true, 1)) {
            state.SkipWithError("the cut failed");
            return;
        }
    }
    state.counters["pieces"] = kSide * kSide;
}

// The process's peak and current resident memory in MB (VmHWM, VmRSS); 0 when unknown.
void Memory(double& peak, double& resident)
{
    peak = resident = 0;
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return;
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
        long kb = 0;
        if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) peak = kb / 1024.0;
        if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1) resident = kb / 1024.0;
    }
    std::fclose(f);
}

// The cut's own output written into fresh memory: the four parity textures'
// texels and the four alpha planes kept, each in pages newly mapped from the
// system (as a cut of that size gets them) and written once. The floor the cut is
// set beside: nothing can make those bytes faster.
void BM_FreshOutputFloor(benchmark::State& state)
{
    const size_t count = 1200u * 1200u;
    auto fresh = [](size_t bytes, int value) {
        void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) return false;
        std::memset(p, value, bytes);
        benchmark::DoNotOptimize(p);
        benchmark::ClobberMemory();
        munmap(p, bytes);
        return true;
    };
    for (auto _ : state) {
        for (int e = 0; e < 4; ++e) {
            if (!fresh(count * 4, 7) || !fresh(count, 9)) {
                state.SkipWithError("no memory could be mapped");
                return;
            }
        }
    }
    state.counters["MB"] = 4.0 * count * 5 / 1e6;
}

// What the cut's pieces hold, copied with memcpy: the floor of any cut.
void BM_CopyPiecePixels(benchmark::State& state)
{
    UseAssets();
    Jigsaw::JigsawHelper helper(kSide);
    Picture(helper.GetPicture());
    helper.Cut(true, 1);
    size_t bytes = 0;
    for (int x = 0; x < kSide; ++x)
        for (int y = 0; y < kSide; ++y)
            if (Jigsaw::JigsawSprite* p = helper.At(x, y))
                bytes += static_cast<size_t>(p->getTextureRect().size.width * p->getTextureRect().size.height) * 4;
    std::vector<unsigned char> from(bytes, 7), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

void SceneFrame(benchmark::State& state, bool dragging)
{
    NoEnd callback;
    Jigsaw::CPlayScene* scene = OpenScene(callback, RunFolder("jigsaw-frame"));
    if (!scene) {
        state.SkipWithError("the scene did not open");
        return;
    }
    Jigsaw::JigsawSprite* group = dragging ? JoinBlock(scene) : nullptr;
    float t = 0;
    for (auto _ : state) {
        if (group) group->setPosition(100 + 50 * std::sin(t), 200 + 50 * std::cos(t));
        t += 0.05f;
        // Drawn every time, as while anything moves (an unchanged frame draws nothing).
        ve::Director::getInstance()->markFrameChanged();
        ve::Director::getInstance()->mainLoop(1.0f / 60);
    }
    ve::Director::getInstance()->reset();
}

void SaveAndRestore(benchmark::State& state, bool restore)
{
    NoEnd callback;
    Jigsaw::CPlayScene* scene = OpenScene(callback, RunFolder("jigsaw-save"));
    if (!scene) {
        state.SkipWithError("the scene did not open");
        return;
    }
    JoinBlock(scene);  // a join: the game has something to save
    scene->Save();
    for (auto _ : state) {
        if (!restore) {
            // The payload, the cipher and the atomic write of the save file.
            if (!PlaySaveFile::Write(scene->GetSaveFileName(), scene->GetSaveHeader(),
                                     scene->SavePayload().ToBytes())) {
                state.SkipWithError("the save was not written");
                return;
            }
            continue;
        }
        // Read, decipher, check and apply: everything of a restore but the cut.
        SaveHeader file;
        std::vector<uint8_t> bytes;
        Jigsaw::JigsawPayload payload;
        std::string fault;
        if (!scene->ReadSave(file, bytes) ||
            !Jigsaw::JigsawPayload::Parse(bytes.data(), bytes.size(), kSide, payload, fault)) {
            state.SkipWithError("the save did not read back");
            return;
        }
        scene->ApplySave(file, payload);
    }
    ve::Director::getInstance()->reset();
}

// Resets the process's peak resident memory to what it holds now (Linux 4.0 on).
void ResetPeak()
{
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

// From the tap to the first drawn frame of a 40 x 40: the scene built (the cut
// with it, and for a resumed game the save read and applied) and one frame drawn,
// as the level screen's Start and the title's Resume run it. Counters: the peak and
// the resident memory the opening added over the process before it (the staged
// game with its sheets, as on the title).
void Open(benchmark::State& state, bool resumed)
{
    if (!UseAssets()) {
        state.SkipWithError("the made assets (x_mo.pkg) are missing");
        return;
    }
    ve::Director* director = ve::Director::getInstance();
    static NoEnd callback;
    double peakAdded = 0, residentAdded = 0;
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        director->reset();
        const std::string folder = RunFolder(("jigsaw-open" + std::to_string(i++)).c_str());
        ve::FileUtils::getInstance()->createDirectory(folder);
        jigsaw_test::StageLandscape(folder, "bench");
        jigsaw_test::ChooseCountryside(kSide, 0);
        if (resumed) {
            Jigsaw::CPlayScene* first = OpenScene(callback, folder);
            if (!first) {
                state.SkipWithError("the scene did not open");
                return;
            }
            JoinBlock(first);
            first->Save();
            director->reset();
            jigsaw_test::StageLandscape(folder, "bench");
            jigsaw_test::ChooseCountryside(kSide, 0);
        }
        director->mainLoop(1.0f / 60);  // the title's frame: what it holds is the base
#if defined(__GLIBC__)
        // Memory the earlier openings left free goes back to the system, so that this
        // one takes its pages afresh, as the first opening of a process does.
        malloc_trim(0);
#endif
        double peak0 = 0, rss0 = 0;
        Memory(peak0, rss0);
        ResetPeak();
        state.ResumeTiming();
        Jigsaw::CPlayScene* scene = bench_stage::ShowScene(callback);
        director->mainLoop(1.0f / 60);
        state.PauseTiming();
        if (scene->GetPieces().size() != kSide * kSide || (resumed && scene->Progress() == 0)) {
            state.SkipWithError(resumed ? "the game did not resume" : "the scene did not open");
            return;
        }
        double peak1 = 0, rss1 = 0;
        Memory(peak1, rss1);
        peakAdded = std::max(peakAdded, peak1 - rss0);
        residentAdded = std::max(residentAdded, rss1 - rss0);
        state.ResumeTiming();
    }
    director->reset();
    state.counters["peakAddedMB"] = peakAdded;
    state.counters["residentAddedMB"] = residentAdded;
}

void BM_OpenNew(benchmark::State& state) { Open(state, false); }
void BM_OpenResumed(benchmark::State& state) { Open(state, true); }

void BM_Frame(benchmark::State& state) { SceneFrame(state, false); }
void BM_FrameDragging(benchmark::State& state) { SceneFrame(state, true); }
void BM_Save(benchmark::State& state) { SaveAndRestore(state, false); }
void BM_Restore(benchmark::State& state) { SaveAndRestore(state, true); }

}  // namespace

// First: the process has held no cut yet (Open also hands freed memory back).
BENCHMARK(BM_OpenNew)->Name("Jigsaw/OpenNew40x40")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenResumed)->Name("Jigsaw/OpenResumed40x40")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Cut)->Name("Jigsaw/Cut40x40From1200")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreshOutputFloor)->Name("Jigsaw/FreshOutputFloor")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyPiecePixels)->Name("Jigsaw/MemcpyPiecePixels")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame)->Name("Jigsaw/Frame1600Pieces")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameDragging)->Name("Jigsaw/Frame1600PiecesDragging100")->Unit(benchmark::kMillisecond);
// Wall time: the write is atomic (written beside, then renamed).
BENCHMARK(BM_Save)->Name("Jigsaw/Save40x40")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Restore)->Name("Jigsaw/Restore40x40")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
