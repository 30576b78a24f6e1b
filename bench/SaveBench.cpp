// A 40 x 40 jigsaw's save as the game makes it at a pause or an autosave: the
// frame's part (the payload, the cipher, the resume record's and the registry's
// bytes, the hand-over to the save writer) beside the whole save (the same plus
// every file the writer writes: the save, the resume record and the registry,
// each with its file sync, rename and folder sync), and the way to the
// background, which adds the storage file and waits for all of it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "bench/JigsawBenchStage.h"
#include "data/CGStorageData.h"
#include "data/GData.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "framework/events/CEventDispatcher.h"
#include "framework/events/EventTypes.h"
#include "framework/files/Help.h"
#include "framework/files/SaveWriter.h"
#include "play/jigsaw/CPlayScene.h"
#include "play/jigsaw/JigsawSprite.h"
#include "shell/CSceneCallBack.h"
#include "tests/play/jigsaw/JigsawStage.h"

namespace {

using bench_stage::NoEnd;

// A running 40 x 40 game of the shipped package with a 10 x 10 group joined (so
// that it has something to save), its storage record in the run's folder; null
// without the made assets.
Jigsaw::CPlayScene* OpenGame(NoEnd& callback)
{
    const std::string folder = bench_stage::RunFolder("save");
    if (folder.empty()) return nullptr;
    CGStorageData::Instance()->SetFileName((folder + "save.dat").c_str());
    Jigsaw::CPlayScene* scene = bench_stage::OpenScene(callback, folder);
    if (!scene) return nullptr;
    bench_stage::JoinBlock(scene);
    scene->Save();
    SaveWriter::Drain();
    return scene;
}

enum class Part { kFrame, kWhole, kBackground };

void Save(benchmark::State& state, Part part)
{
    NoEnd callback;
    Jigsaw::CPlayScene* scene = OpenGame(callback);
    if (!scene) {
        state.SkipWithError("the game did not open (made assets missing?)");
        return;
    }
    for (auto _ : state) {
        // Every file of a save: the resume record is written, not skipped as unchanged.
        CGData::Instance().forceSave = true;
        switch (part) {
        case Part::kFrame:
            scene->Save();
            state.PauseTiming();
            SaveWriter::Drain();
            state.ResumeTiming();
            break;
        case Part::kWhole:
            scene->Save();
            SaveWriter::Drain();
            break;
        case Part::kBackground:
            // The background handler's saving part: the scene's save on event
            // 257, the play time in the storage file, and the wait for the writer.
            Korvo::CEventDispatcher::Instance()->Dispatch(Korvo::kEventAppState, 1, nullptr);
            {
                SaveWriter::Batch batch;
                CGStorageData::Instance()->Statistics().SetPlayTime(CGStorageData::Instance()->Statistics().PlayTime() +
                                                                    1);
                CGStorageData::Instance()->SetDirty(true);
            }
            SaveWriter::Drain();
            break;
        }
    }
    if (!std::filesystem::exists(scene->GetSaveFileName())) state.SkipWithError("the save was not written");
    ve::Director::getInstance()->reset();
}

void BM_Frame(benchmark::State& state) { Save(state, Part::kFrame); }
void BM_Whole(benchmark::State& state) { Save(state, Part::kWhole); }
void BM_Background(benchmark::State& state) { Save(state, Part::kBackground); }

}  // namespace

// Wall time throughout: the syncs wait for the disk, not the processor. A fixed
// count of saves: the frame line pays a whole save per timed one.
BENCHMARK(BM_Frame)->Name("Save/FramePart40x40")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(60);
BENCHMARK(BM_Whole)->Name("Save/Whole40x40")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);
BENCHMARK(BM_Background)->Name("Save/Background40x40")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);
BENCHMARK_MAIN();
