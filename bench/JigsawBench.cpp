// The classic jigsaw's costs at 40 x 40: cutting 1600 pieces from a 1200 x 1200
// picture with the masks (beside a plain memcpy of the same piece pixels, the
// floor), one frame of the scene at the opening zoom with and without a group of
// 100 pieces being dragged, and saving and restoring the game.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "framework/files/Help.h"
#include "play/base/PlaySaveFile.h"
#include "play/jigsaw/CPlayScene.h"
#include "play/jigsaw/CRand.h"
#include "play/jigsaw/JigsawHelper.h"
#include "play/jigsaw/JigsawPayload.h"
#include "play/jigsaw/JigsawSprite.h"
#include "shell/CSceneCallBack.h"
#include "tests/play/jigsaw/JigsawStage.h"

namespace {

constexpr int kSide = 40;

// The engine's files on the made assets, as the game sees them; false without them.
bool UseAssets()
{
    auto* files = ve::FileUtils::getInstance();
    files->setAssetsRoot(BuildSettings::kAssetsDir);
    files->setSearchPaths({"Resources/"});
    Help::InstallResourceReadHook();
    return files->isFileExist("x_mo.pkg");
}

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

class NoEnd : public CSceneCallBack {
public:
    void OnSceneEnd(ve::Scene*, int32_t, int32_t) override {}
};

// A running 40 x 40 scene of picture 1 of the shipped package, landed and
// scattered, the board at the opening zoom; null without the assets.
// A temporary folder of this run's own for the scene's writable files, removed at exit.
std::string RunFolder(const char* what)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string("vestro-") + what + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return {};
    static std::vector<std::string> made;
    if (made.empty()) std::atexit([] {
            for (const std::string& f : made) std::filesystem::remove_all(f);
        });
    made.push_back(pattern);
    return pattern + "/";
}

Jigsaw::CPlayScene* OpenScene(NoEnd& callback, const std::string& folder)
{
    if (!UseAssets() || folder.empty()) return nullptr;
    ve::FileUtils::getInstance()->createDirectory(folder);
    jigsawtest::StageLandscape(folder, "bench");
    jigsawtest::ChooseCountryside(kSide, 0);
    ve::Director* director = ve::Director::getInstance();
    auto* scene = new Jigsaw::CPlayScene(&callback);
    scene->autorelease();
    if (director->getRunningScene()) director->replaceScene(scene);
    else director->runWithScene(scene);
    for (int i = 0; i < 60; ++i) director->mainLoop(1.0f / 60);
    return scene->GetPieces().size() == kSide * kSide ? scene : nullptr;
}

// Joins the 10 x 10 block at the lower-left corner into one group.
Jigsaw::JigsawSprite* JoinBlock(Jigsaw::CPlayScene* scene)
{
    Jigsaw::JigsawSprite* father = scene->GetCutter().At(0, 0);
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y) {
            Jigsaw::JigsawSprite* p = scene->GetCutter().At(x, y);
            if (p != father) {
                p->setPosition(father->getPosition() + ve::Vec2(15.0f * x, 15.0f * y));
                scene->Connect(p, false);
            }
        }
    return father;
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
            if (!PlaySaveFile::Write(scene->GetSaveFileName(), scene->GetSaveHeader(), scene->SavePayload().ToBytes())) {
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
        if (!scene->ReadSave(file, bytes) || !Jigsaw::JigsawPayload::Parse(bytes.data(), bytes.size(), kSide, payload, fault)) {
            state.SkipWithError("the save did not read back");
            return;
        }
        scene->ApplySave(file, payload);
    }
    ve::Director::getInstance()->reset();
}

void BM_Frame(benchmark::State& state) { SceneFrame(state, false); }
void BM_FrameDragging(benchmark::State& state) { SceneFrame(state, true); }
void BM_Save(benchmark::State& state) { SaveAndRestore(state, false); }
void BM_Restore(benchmark::State& state) { SaveAndRestore(state, true); }

}  // namespace

BENCHMARK(BM_Cut)->Name("Jigsaw/Cut40x40From1200")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyPiecePixels)->Name("Jigsaw/MemcpyPiecePixels")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame)->Name("Jigsaw/Frame1600Pieces")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameDragging)->Name("Jigsaw/Frame1600PiecesDragging100")->Unit(benchmark::kMillisecond);
// Wall time: the write is atomic (written beside, then renamed).
BENCHMARK(BM_Save)->Name("Jigsaw/Save40x40")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Restore)->Name("Jigsaw/Restore40x40")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
